#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// Pictures compiled into the program as PNG files. They are read as PNG
// straight away: left to detect the format, Qt's image reader asks, and so
// loads, every image plugin installed.

// The PNG picture at a resource path such as ":/tessary.png".
QImage readBuiltInPng(const QString &path);

// The icon ":/icons/<name>.png", with ":/icons/<name>@2x.png" for screens of
// twice the density.
QIcon builtInIcon(const QString &name);
