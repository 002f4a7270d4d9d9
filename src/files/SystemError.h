#pragma once

#include <QString>

// The system's own words for an errno value ("No such file or directory"),
// for the reason part of a message to the user.
QString systemErrorText(int error);
