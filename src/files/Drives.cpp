/*
 * Turns the kernel's mount table into a list of drives and matches paths against such a list. The
 * table is parsed line by line into mount points and types, each pair passes through the drive
 * filter, and the survivors are sorted with duplicates removed. The root is put in before the
 * table is opened, so the list holds it even when the table cannot be read. Matching a path to its
 * drive is pure text work on the list the caller hands in.
 */
#include "files/Drives.h"

#include "files/DirectoryReader.h"

#include <QFile>
#include <QSet>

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
    // The character after the prefix must be a slash, so "/home2" is not under "/home". Equality
    // is tested first, so that index is always inside path.
    return path == folder || (path.startsWith(folder) && path.at(folder.size()) == u'/');
}

bool contains(const QString &drive, const QString &path)
{
    return drive == Root || isUnder(path, drive);
}

bool isOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// The kernel writes a space, a tab, a line feed and a backslash in a mount
// point as \040, \011, \012 and \134.
QByteArray unescaped(const QByteArray &field)
{
    QByteArray text;
    text.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // All three digits must be present, or the backslash is kept as it stands. "\040" is octal
        // 40, which is 32, a space; the loop then skips the three digits.
        const bool escape = field[i] == '\\' && i + 3 < field.size() && isOctalDigit(field[i + 1])
            && isOctalDigit(field[i + 2]) && isOctalDigit(field[i + 3]);
        if (!escape) {
            text.append(field[i]);
            continue;
        }
        text.append(char(field.mid(i + 1, 3).toInt(nullptr, 8)));
        i += 3;
    }
    return text;
}

} // namespace

QList<Mount> parseMountTable(const QByteArray &table)
{
    QList<Mount> mounts;
    for (const QByteArray &line : table.split('\n')) {
        // ID, parent, device, root, mount point, options, optional fields,
        // "-", then the file system type, the source and its options.
        const QList<QByteArray> fields = line.split(' ');
        // The search starts after the six fixed fields, so a mount point named "-" is not taken
        // for the separator.
        const qsizetype separator = fields.indexOf("-", 6);
        if (fields.size() < 7 || separator < 0 || separator + 1 >= fields.size())
            continue;
        mounts.append({QFile::decodeName(unescaped(fields[4])), fields[separator + 1]});
    }
    return mounts;
}

QStringList mountedDrives()
{
    QStringList found {Root};
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (table.open(QIODevice::ReadOnly)) {
        for (const Mount &mount : parseMountTable(table.readAll())) {
            if (isDrive(mount.mountPoint, mount.fileSystemType))
                found << mount.mountPoint;
        }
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
    // This must come before the loop below, whose "/run" would refuse removable media too.
    if (mountPoint.startsWith(u"/run/media/"))
        return true;
    for (QStringView system : {u"/dev", u"/proc", u"/sys", u"/run", u"/var/run", u"/var/lock", u"/snap", u"/etc"}) {
        if (isUnder(mountPoint, system))
            return false;
    }
    return true;
}

QString driveOf(const QString &path, const QStringList &drives)
{
    const QString where = DirectoryReader::absolutePath(path);
    QString best = Root;
    for (const QString &drive : drives) {
        // Only a longer match replaces the best one, so the order of drives does not matter:
        // "/home/a" gives "/home", not "/".
        if (drive.size() > best.size() && contains(drive, where))
            best = drive;
    }
    return best;
}
