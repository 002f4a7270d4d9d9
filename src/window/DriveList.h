#pragma once

#include <QComboBox>
#include <QHash>
#include <QStringList>

#include <functional>

// The drive list: the mounted volumes a user would browse, each named by its
// mount point, read anew each time the user opens the list. Each drive keeps
// its own current directory while the program runs, at first its root.
class DriveList : public QComboBox
{
    Q_OBJECT

public:
    explicit DriveList(QWidget *parent = nullptr);

    // The drive shown: "/" at first, then the drive of the path last shown or
    // the one the user picked.
    QString drive() const;
    // Shows the drive holding path and makes path that drive's current
    // directory. Emits nothing: only the user's pick is reported.
    void showPath(const QString &path);
    // The drive's current directory: the last path shown on it, else its root.
    QString directoryOf(const QString &drive) const;

    // The mounted volumes that count as drives, sorted, "/" always among them.
    static QStringList drives();
    // Whether a volume of this file system type mounted there is a drive. "/"
    // always is; the system's pseudo file systems and container overlays are
    // not, nor anything under /dev, /proc, /sys, /run, /var/run, /var/lock or
    // /snap, except removable media under /run/media. A tmpfs elsewhere is.
    static bool isDrive(const QString &mountPoint, const QByteArray &fileSystemType);
    // The drive holding path: the longest of drives that contains it, "/" if
    // none does. Symbolic links in path are followed when it exists.
    static QString driveOf(const QString &path, const QStringList &drives);

    // Replaces where the list of drives comes from (drives() at first), so
    // that tests mount and unmount at will; the list is read from it at once.
    void setDriveSource(std::function<QStringList()> source);

    void showPopup() override;

signals:
    // The user picked another drive than the one shown, from the open list or
    // with the keys or the wheel on the closed one.
    void drivePicked(const QString &drive);

private:
    void reread();
    QIcon driveIcon() const;
    void showDrive(const QString &drive);

    std::function<QStringList()> mSource = &DriveList::drives;
    QString mDrive;
    QString mPath;   // the path last shown, which decides the drive shown
    QHash<QString, QString> mDirectories;
};
