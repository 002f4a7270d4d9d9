#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Drives as this system has them: the mounted volumes a user would browse,
// each named by its mount point, "/" always among them.

// The mounted volumes that count as drives, sorted. They come from the
// kernel's mount table alone: no mounted file system is asked anything, so a
// mount that does not answer cannot hold up the list.
QStringList mountedDrives();

struct Mount
{
    QString mountPoint;
    QByteArray fileSystemType;
};

// The mounts of a table in the form of /proc/self/mountinfo, with the
// octal escapes of their mount points undone; a line that is not of that
// form is passed over.
QList<Mount> parseMountTable(const QByteArray &table);

// Whether a volume of this file system type mounted there is a drive. "/"
// always is; the system's pseudo file systems and container overlays are not,
// nor anything under /dev, /proc, /sys, /run, /var/run, /var/lock, /snap or
// /etc (where containers mount single files), except removable media under
// /run/media. A tmpfs elsewhere is.
bool isDrive(const QString &mountPoint, const QByteArray &fileSystemType);

// The drive holding path: the longest of drives that contains it, "/" if none
// does. path is taken as written, made absolute and clean: nothing on the
// disk is asked, so links must be resolved already (a folder read gives its
// DirectoryReader::resolvedPath()).
QString driveOf(const QString &path, const QStringList &drives);
