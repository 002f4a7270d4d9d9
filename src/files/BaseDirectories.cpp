/*
 * One test for a leading slash covers unset, empty and relative values alike.
 */
#include "files/BaseDirectories.h"

#include <QDir>

QString userBaseDirectory(const char *variable, const QString &defaultInHome)
{
    const QString named = qEnvironmentVariable(variable);
    return named.startsWith(u'/') ? named : QDir::homePath() + u'/' + defaultInHome;
}
