#pragma once

#include <QString>
#include <QStringList>

// The layouts last loaded or saved, newest first, kept in the settings file
// (EditorSettings::path()) so that the next run offers them too. Each call
// reads or writes the file there and then (a write away from the caller,
// see EditorSettings), so that editors running side by side share one list.
namespace RecentLayouts {

constexpr int Count = 10;

QStringList read();
// Puts path first, once, and drops what falls beyond Count.
void add(const QString &path);
void clear();

} // namespace RecentLayouts
