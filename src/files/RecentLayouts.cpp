/*
 * Keeps a list of paths under one settings key, cut to its limit on reading and on writing. Adding
 * reads the stored list inside the queued edit, so it builds on changes asked earlier.
 */
#include "files/RecentLayouts.h"

#include "files/EditorSettings.h"

#include <QSettings>

namespace {

const QString Key = QStringLiteral("recent/layouts");

QStringList pathsIn(const QSettings &settings)
{
    QStringList paths = settings.value(Key).toStringList();
    // A list edited by hand may hold empty entries or too many.
    paths.removeAll(QString());
    return paths.mid(0, RecentLayouts::Count);
}

} // namespace

QStringList RecentLayouts::read()
{
    EditorSettings::waitForChanges();
    return pathsIn(QSettings(EditorSettings::path(), QSettings::IniFormat));
}

void RecentLayouts::add(const QString &path)
{
    EditorSettings::change([path](QSettings &settings) {
        QStringList paths = pathsIn(settings);
        // Removing before prepending moves a known path to the front: adding B to A, B gives B, A.
        paths.removeAll(path);
        paths.prepend(path);
        settings.setValue(Key, paths.mid(0, Count));
    });
}

void RecentLayouts::clear()
{
    EditorSettings::change([](QSettings &settings) { settings.remove(Key); });
}
