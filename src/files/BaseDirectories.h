#pragma once

#include <QString>

// The user's folder that an XDG base directory variable names
// ("XDG_CONFIG_HOME"), or defaultInHome below the home folder (".config")
// when the variable is unset, empty or relative: the base directory rules
// ignore a relative one.
QString userBaseDirectory(const char *variable, const QString &defaultInHome);
