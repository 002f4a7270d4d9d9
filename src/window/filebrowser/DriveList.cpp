#include "window/filebrowser/DriveList.h"

#include "files/DirectoryReader.h"
#include "files/Drives.h"
#include "pictures/BuiltInPictures.h"

namespace {

const QString Root = QStringLiteral("/");

} // namespace

DriveList::DriveList(QWidget *parent)
    : QComboBox(parent)
    , mSource(&mountedDrives)
    , mDriveIcon(builtInIcon(QStringLiteral("drive")))
{
    reread();
    // Qt 6.4 tells a screen reader no current entry of a combo box; what
    // the list holds is read as its description, after its label.
    setAccessibleDescription(currentText());
    connect(this, &QComboBox::currentTextChanged, this, &QWidget::setAccessibleDescription);
    // activated comes from the user alone, and also when the drive shown is
    // picked again, which changes nothing.
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QString picked = itemText(index);
        if (picked == mDrive)
            return;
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

void DriveList::showPath(const QString &path, const QString &resolvedPath)
{
    QStringList shown;
    for (int i = 0; i < count(); ++i)
        shown << itemText(i);
    mResolvedPath = resolvedPath;
    const QString holder = driveOf(resolvedPath, shown);
    mDirectories.insert(holder, DirectoryReader::absolutePath(path));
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


void DriveList::reread()
{
    const QStringList found = mSource();
    clear();
    for (const QString &drive : found)
        addItem(mDriveIcon, drive);
    // A volume mounted or gone since may hold the path shown now.
    showDrive(mResolvedPath.isEmpty() ? Root : driveOf(mResolvedPath, found));
}

void DriveList::showDrive(const QString &drive)
{
    int index = findText(drive);
    // Only "/" can be missing, from a source that leaves it out.
    if (index < 0) {
        addItem(mDriveIcon, drive);
        index = count() - 1;
    }
    setCurrentIndex(index);
    mDrive = drive;
}
