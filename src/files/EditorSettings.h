#pragma once

#include <QString>

// The editor's settings file, shared by every editor of the user: each call
// reads or writes it there and then, so that editors running side by side
// agree.
namespace EditorSettings {

// $XDG_CONFIG_HOME/tessary/tessary.conf, or ~/.config/tessary/tessary.conf
// when the variable is unset, empty or relative.
QString path();

// The code whose cells a layout's perfect count should equal, or -1 for
// none, which is also what a missing or unreadable setting gives.
int perfectCountCode();
void setPerfectCountCode(int code);

} // namespace EditorSettings
