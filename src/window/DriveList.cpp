/*
 * Fills a combo box with mount points and keeps the entry shown in step with a path. showPath()
 * and reread() both find the holding drive with driveOf() and pass it to showDrive(), which sets
 * the entry and mDrive together. mDirectories is filled by showPath() alone and outlives rereads,
 * so a drive that is unmounted and mounted again still has its directory.
 */
#include "window/DriveList.h"

#include "window/DirectoryReader.h"
#include "window/PanelIcons.h"

#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <QStyle>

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
    // The slash test keeps "/mnt/usb2" from counting as under "/mnt/usb". The index is in range,
    // since a path that starts with folder but differs from it is longer.
    return path == folder || (path.startsWith(folder) && path.at(folder.size()) == u'/');
}

bool contains(const QString &drive, const QString &path)
{
    // "/" needs its own case: isUnder() would look for a second slash after it, and "/home" has
    // none.
    return drive == Root || isUnder(path, drive);
}

} // namespace

DriveList::DriveList(QWidget *parent)
    : QComboBox(parent)
{
    reread();
    // activated comes from the user alone, and also when the drive shown is
    // picked again, which changes nothing.
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QString picked = itemText(index);
        if (picked == mDrive)
            return;
        // A pick leaves mPath alone, so until showPath() is called, the next reread returns to the
        // drive that holds mPath.
        mDrive = picked;
        emit drivePicked(picked);
    });
}

QString DriveList::drive() const
{
    return mDrive;
}

QString DriveList::directoryOf(const QString &drive) const
{
    return mDirectories.value(drive, drive);
}

void DriveList::showPath(const QString &path)
{
    QStringList shown;
    for (int i = 0; i < count(); ++i)
        shown << itemText(i);
    mPath = DirectoryReader::absolutePath(path);
    // Chosen among the entries already in the box, so showing a path doesn't read the mounted
    // volumes again.
    const QString holder = driveOf(mPath, shown);
    mDirectories.insert(holder, mPath);
    showDrive(holder);
}

void DriveList::setDriveSource(std::function<QStringList()> source)
{
    mSource = std::move(source);
    reread();
}

void DriveList::showPopup()
{
    reread();
    QComboBox::showPopup();
}

QIcon DriveList::driveIcon() const
{
    return PanelIcons::drive(style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this), devicePixelRatioF());
}

void DriveList::reread()
{
    const QStringList found = mSource();
    const QIcon icon = driveIcon();
    clear();
    for (const QString &drive : found)
        addItem(icon, drive);
    // A volume mounted or gone since may hold the path shown now.
    showDrive(mPath.isEmpty() ? Root : driveOf(mPath, found));
}

void DriveList::showDrive(const QString &drive)
{
    int index = findText(drive);
    // Only "/" can be missing, from a source that leaves it out.
    if (index < 0) {
        addItem(driveIcon(), drive);
        index = count() - 1;
    }
    setCurrentIndex(index);
    mDrive = drive;
}

QStringList DriveList::drives()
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
    // The list starts with "/", and the root volume adds it again.
    found.removeDuplicates();
    std::sort(found.begin(), found.end());
    return found;
}

bool DriveList::isDrive(const QString &mountPoint, const QByteArray &fileSystemType)
{
    // Comes before the file system tests, because a container's root is often an overlay itself.
    if (mountPoint == Root)
        return true;
    if (isPseudoFileSystem(fileSystemType))
        return false;
    // Container engines stack an overlay for every image they hold.
    if (fileSystemType == "overlay")
        return false;
    // Has to come before the loop, where "/run" would turn these away.
    if (mountPoint.startsWith(u"/run/media/"))
        return true;
    for (QStringView system : {u"/dev", u"/proc", u"/sys", u"/run", u"/var/run", u"/var/lock", u"/snap"}) {
        if (isUnder(mountPoint, system))
            return false;
    }
    return true;
}

QString DriveList::driveOf(const QString &path, const QStringList &drives)
{
    const QString absolute = DirectoryReader::absolutePath(path);
    const QString canonical = QFileInfo(absolute).canonicalFilePath();
    // canonicalFilePath() is empty for a path that doesn't exist; the absolute path then stands
    // in.
    const QString where = canonical.isEmpty() ? absolute : canonical;
    QString best = Root;
    for (const QString &drive : drives) {
        // With "/", "/mnt" and "/mnt/data", the path "/mnt/data/x" ends at "/mnt/data", in
        // whatever order the drives come.
        if (drive.size() > best.size() && contains(drive, where))
            best = drive;
    }
    return best;
}
