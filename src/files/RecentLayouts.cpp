#include "files/RecentLayouts.h"

#include "files/BaseDirectories.h"

#include <QSettings>

namespace {

const QString Key = QStringLiteral("recent/layouts");

QSettings settings()
{
    return QSettings(RecentLayouts::settingsPath(), QSettings::IniFormat);
}

} // namespace

QString RecentLayouts::settingsPath()
{
    return userBaseDirectory("XDG_CONFIG_HOME", QStringLiteral(".config")) + QStringLiteral("/tessary/tessary.conf");
}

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
