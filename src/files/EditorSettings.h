#pragma once

#include <QString>

#include <functional>

class QSettings;

// The editor's settings file, shared by every editor of the user: each call
// reads or writes it there and then, so that editors running side by side
// agree. A write locks the file and syncs it to the disk, which a slow disk
// makes last: writes run away from the caller, one at a time in the order
// asked, and a read first waits for the writes asked before it.
namespace EditorSettings {

// $XDG_CONFIG_HOME/tessary/tessary.conf, or ~/.config/tessary/tessary.conf
// when the variable is unset, empty or relative.
QString path();

// Runs edit on the settings file away from the caller, after the edits
// asked before it.
void change(std::function<void(QSettings &settings)> edit);
// Returns once every change asked so far is written.
void waitForChanges();

// The code whose cells a layout's perfect count should equal, or -1 for
// none, which is also what a missing or unreadable setting gives.
int perfectCountCode();
void setPerfectCountCode(int code);

} // namespace EditorSettings
