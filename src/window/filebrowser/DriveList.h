#pragma once

#include <QComboBox>
#include <QHash>
#include <QIcon>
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
    // Shows the drive holding resolvedPath, path with its links resolved, and
    // makes path that drive's current directory. Asks nothing of the disk,
    // which may not answer. Emits nothing: only the user's pick is reported.
    void showPath(const QString &path, const QString &resolvedPath);
    // The drive's current directory: the last path shown on it, else its root.
    QString directoryOf(const QString &drive) const;

    // Replaces where the list of drives comes from (mountedDrives() at first), so
    // that tests mount and unmount at will; the list is read from it at once.
    void setDriveSource(std::function<QStringList()> source);

    void showPopup() override;

signals:
    // The user picked another drive than the one shown, from the open list or
    // with the keys or the wheel on the closed one.
    void drivePicked(const QString &drive);

private:
    void reread();
    void showDrive(const QString &drive);

    std::function<QStringList()> mSource;
    QIcon mDriveIcon;
    QString mDrive;
    QString mResolvedPath;   // the path last shown, resolved, which decides the drive shown
    QHash<QString, QString> mDirectories;
};
