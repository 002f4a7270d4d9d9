#include "files/RecentLayouts.h"

#include "files/EditorSettings.h"

#include <QSettings>

namespace {

const QString Key = QStringLiteral("recent/layouts");

QSettings settings()
{
    return QSettings(EditorSettings::path(), QSettings::IniFormat);
}

} // namespace

QStringList RecentLayouts::read()
{
    QStringList paths = settings().value(Key).toStringList();
    // A list edited by hand may hold empty entries or too many.
    paths.removeAll(QString());
    return paths.mid(0, Count);
}

void RecentLayouts::add(const QString &path)
{
    QStringList paths = read();
    paths.removeAll(path);
    paths.prepend(path);
    settings().setValue(Key, paths.mid(0, Count));
}

void RecentLayouts::clear()
{
    settings().remove(Key);
}
