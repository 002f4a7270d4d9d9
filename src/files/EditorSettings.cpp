#include "files/EditorSettings.h"

#include "files/BaseDirectories.h"

#include <QSettings>

namespace {

const QString PerfectCountCodeKey = QStringLiteral("perfect/countCode");

} // namespace

QString EditorSettings::path()
{
    return userBaseDirectory("XDG_CONFIG_HOME", QStringLiteral(".config")) + QStringLiteral("/tessary/tessary.conf");
}

int EditorSettings::perfectCountCode()
{
    bool ok = false;
    const int code = QSettings(path(), QSettings::IniFormat).value(PerfectCountCodeKey).toInt(&ok);
    // Codes are 0 to 5; a value edited by hand to anything else is none.
    return ok && code >= 0 && code <= 5 ? code : -1;
}

void EditorSettings::setPerfectCountCode(int code)
{
    QSettings(path(), QSettings::IniFormat).setValue(PerfectCountCodeKey, code);
}
