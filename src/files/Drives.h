#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Drives as this system has them: the mounted volumes a user would browse,
// each named by its mount point, "/" always among them.

// The mounted volumes that count as drives, sorted.
QStringList mountedDrives();

// Whether a volume of this file system type mounted there is a drive. "/"
// always is; the system's pseudo file systems and container overlays are not,
// nor anything under /dev, /proc, /sys, /run, /var/run, /var/lock or /snap,
// except removable media under /run/media. A tmpfs elsewhere is.
bool isDrive(const QString &mountPoint, const QByteArray &fileSystemType);

// The drive holding path: the longest of drives that contains it, "/" if none
// does. Symbolic links in path are followed when it exists.
QString driveOf(const QString &path, const QStringList &drives);
