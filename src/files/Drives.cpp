#include "files/Drives.h"

#include "files/DirectoryReader.h"

#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>

namespace {

const QString Root = QStringLiteral("/");

// File systems that the kernel and the system keep for themselves.
bool isPseudoFileSystem(const QByteArray &type)
{
    static const QSet<QByteArray> pseudo {
        "autofs", "binfmt_misc", "bpf", "cgroup", "cgroup2", "configfs", "debugfs", "devpts",
        "devtmpfs", "efivarfs", "fusectl", "hugetlbfs", "mqueue", "nfsd", "nsfs", "pipefs",
        "proc", "pstore", "rootfs", "rpc_pipefs", "securityfs", "selinuxfs", "sockfs", "sysfs",
        "tracefs"};
    return pseudo.contains(type);
}

bool isUnder(const QString &path, QStringView folder)
{
    return path == folder || (path.startsWith(folder) && path.at(folder.size()) == u'/');
}

bool contains(const QString &drive, const QString &path)
{
    return drive == Root || isUnder(path, drive);
}

} // namespace

QStringList mountedDrives()
{
    QStringList found {Root};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString mountPoint = volume.rootPath();
        // A file bind-mounted over a file (a container's /etc/hosts) is no drive.
        if (isDrive(mountPoint, volume.fileSystemType()) && QFileInfo(mountPoint).isDir())
            found << mountPoint;
    }
    found.removeDuplicates();
    std::sort(found.begin(), found.end());
    return found;
}

bool isDrive(const QString &mountPoint, const QByteArray &fileSystemType)
{
    if (mountPoint == Root)
        return true;
    if (isPseudoFileSystem(fileSystemType))
        return false;
    // Container engines stack an overlay for every image they hold.
    if (fileSystemType == "overlay")
        return false;
    if (mountPoint.startsWith(u"/run/media/"))
        return true;
    for (QStringView system : {u"/dev", u"/proc", u"/sys", u"/run", u"/var/run", u"/var/lock", u"/snap"}) {
        if (isUnder(mountPoint, system))
            return false;
    }
    return true;
}

QString driveOf(const QString &path, const QStringList &drives)
{
    const QString absolute = DirectoryReader::absolutePath(path);
    const QString canonical = QFileInfo(absolute).canonicalFilePath();
    const QString where = canonical.isEmpty() ? absolute : canonical;
    QString best = Root;
    for (const QString &drive : drives) {
        if (drive.size() > best.size() && contains(drive, where))
            best = drive;
    }
    return best;
}
