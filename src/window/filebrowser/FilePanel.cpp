#include "window/filebrowser/FilePanel.h"

#include "files/DirectoryReader.h"
#include "window/filebrowser/DirectoryList.h"
#include "window/filebrowser/DriveList.h"
#include "window/filebrowser/FileList.h"
#include "window/filebrowser/FileNameEdit.h"
#include "window/filebrowser/FolderLabel.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <tuple>
#include <utility>

FilePanel::FilePanel(QWidget *parent)
    : QWidget(parent)
    , mStartFolders(std::in_place, DirectoryReader::absolutePath(DirectoryReader::currentFolder()),
                    DirectoryReader::Content::Directories)
    , mStartFiles(std::in_place, mStartFolders->path(), DirectoryReader::Content::Files)
    , mFolderList(new DirectoryList(this))
    , mFileList(new FileList(this))
    , mDriveList(new DriveList(this))
    , mFolderLabel(new FolderLabel(this))
    , mNameEdit(new FileNameEdit(this))
{
    // What a screen reader calls each control, and its tooltip, for those
    // who see it but not what it is for; the label says its folder itself.
    const std::array<std::tuple<QWidget *, const char *, QRect, QString>, 5> places {{
        {mFolderList, "folderList", QRect(0, 0, 169, 171), QStringLiteral("Folders")},
        {mFileList, "fileList", QRect(176, 0, 169, 201), QStringLiteral("Files")},
        {mDriveList, "driveList", QRect(0, 180, 169, 21), QStringLiteral("Drives")},
        {mFolderLabel, "folderLabel", QRect(0, 204, 345, 25), QString()},
        {mNameEdit, "nameEdit", QRect(0, 232, 345, 25), QStringLiteral("File name")},
    }};
    for (const auto &[control, name, geometry, accessibleName] : places) {
        control->setObjectName(QLatin1String(name));
        control->setGeometry(geometry);
        if (accessibleName.isEmpty())
            continue;
        control->setToolTip(accessibleName);
        // On Linux Qt gives a combo box its current entry as its name, the
        // value a screen reader says after the label it is the buddy of.
        if (control != mDriveList)
            control->setAccessibleName(accessibleName);
    }
    // A file dropped on the name box is for the window to load, not a text.
    mNameEdit->setAcceptDrops(false);
    // The form shows no label for the drive list: this one stays hidden.
    auto *driveListName = new QLabel(mDriveList->toolTip(), this);
    driveListName->setObjectName(QStringLiteral("driveListName"));
    driveListName->setBuddy(mDriveList);
    driveListName->hide();
}

QList<QWidget *> FilePanel::tabOrder() const
{
    return {mDriveList, mFolderList, mNameEdit, mFileList};
}

QStringList FilePanel::start()
{
    QStringList problems;
    QString error;
    if (!mFolderList->setPath(*std::exchange(mStartFolders, std::nullopt), &error)) {
        problems << error;
        mFolderList->setPath(QStringLiteral("/"));
    }
    FolderRead files = *std::exchange(mStartFiles, std::nullopt);
    const bool filesRead = files.path() == mFolderList->path() ? mFileList->setPath(std::move(files), &error)
                                                               : mFileList->setPath(mFolderList->path(), &error);
    if (!filesRead)
        problems << error;
    showDriveOfFolder();
    mFolderLabel->setFullText(mFolderList->path());

    connect(mDriveList, &DriveList::drivePicked, this, &FilePanel::driveChanged);
    connect(mFolderList, &DirectoryList::pathChanged, this, &FilePanel::folderChanged);
    connect(mFolderList, &DirectoryList::openFailed, this, &FilePanel::folderReadFailed);
    connect(mFolderList, &DirectoryList::readingChanged, this, &FilePanel::folderReadingChanged);
    connect(mFolderList, &DirectoryList::currentFolderOpened, this, &FilePanel::refreshFiles);
    connect(mFileList, &FileList::readFailed, this, &FilePanel::failed);
    connect(mFileList, &FileList::fileChosen, this, &FilePanel::fileChosen);
    connect(mFileList, &FileList::fileDoubleClicked, this, &FilePanel::fileDoubleClicked);
    connect(mFileList, &FileList::filesShown, this, &FilePanel::chooseNamedFile);
    connect(mNameEdit, &QLineEdit::textChanged, this, &FilePanel::readinessChanged);
    connect(mNameEdit, &QLineEdit::textChanged, this, &FilePanel::pathChanged);
    mNameEdit->installEventFilter(this);
    return problems;
}

bool FilePanel::eventFilter(QObject *watched, QEvent *event)
{
    // A name typed is no longer the file chosen.
    if (watched == mNameEdit && event->type() == QEvent::FocusIn)
        mFileList->clearSelection();
    return QWidget::eventFilter(watched, event);
}

void FilePanel::showDriveOfFolder()
{
    mDriveList->showPath(mFolderList->path(), mFolderList->resolvedPath());
}

// A drive that cannot be read leaves the panel as it was, with the drive list
// back on the drive of the folder shown. A drive whose remembered folder has
// gone opens at its root.
void FilePanel::driveChanged()
{
    const QString drive = mDriveList->drive();
    QString error;
    if (mFolderList->setPath(mDriveList->directoryOf(drive), &error))
        return;
    if (mDriveList->directoryOf(drive) != drive && mFolderList->setPath(drive))
        return;
    showDriveOfFolder();
    emit failed(error);
}

// A folder that did not answer within a moment: the label says it is being
// read, and Load and Save, which would not know the folder, wait for it.
void FilePanel::folderReadingChanged(bool reading)
{
    mFileList->setFolderPending(reading);
    if (reading)
        mFolderLabel->setFullText(QStringLiteral("Reading %1\u2026").arg(mFolderList->readingPath()));
    else
        mFolderLabel->setFullText(mFolderList->path());
    emit readinessChanged();
}

// A folder the user opened could not be read: the drive list goes back to
// the folder shown.
void FilePanel::folderReadFailed(const QString &message)
{
    showDriveOfFolder();
    emit failed(message);
}

void FilePanel::folderChanged()
{
    QString error;
    if (!mFileList->setPath(mFolderList->path(), &error))
        emit failed(error);
    mFolderLabel->setFullText(mFolderList->path());
    showDriveOfFolder();
    emit pathChanged();
}

void FilePanel::fileChosen()
{
    if (mFileList->selectedIndex() != -1)
        mNameEdit->setText(mFileList->selectedName());
}

void FilePanel::fileDoubleClicked()
{
    if (mFileList->selectedIndex() != -1 && !mFolderList->isReading() && !mBusy)
        emit loadRequested();
}

bool FilePanel::isReady() const
{
    return !mNameEdit->text().isEmpty() && !mFolderList->isReading() && !mBusy;
}

void FilePanel::setBusy(bool busy)
{
    mBusy = busy;
    // Each on its own: the label stays as it is.
    for (QWidget *control : tabOrder())
        control->setEnabled(!busy);
}

void FilePanel::clearChoice()
{
    mFileList->clearSelection();
    mNameEdit->setText(QString());
}

void FilePanel::showNewFile()
{
    if (mFileList->selectedIndex() == -1)
        mFileList->refresh();
}

void FilePanel::refreshFiles()
{
    mFileList->refresh();
}

void FilePanel::refresh()
{
    // A folder being read is read anew already.
    if (mBusy || mFolderList->isReading())
        return;
    QString error;
    if (!mFolderList->refresh(&error)) {
        emit failed(error);
        return;
    }
    if (!mFileList->refresh(&error))
        emit failed(error);
}

void FilePanel::showFolder(const QString &folder)
{
    if (mBusy)
        return;
    // Shown already: the files may have changed since.
    if (folder == mFolderList->path()) {
        mFileList->refresh();
        return;
    }
    QString error;
    if (!mFolderList->setPath(folder, &error))
        emit failed(error);
}

bool FilePanel::showFile(const QString &folder, const QString &name, const QByteArray &nameBytes)
{
    if (mBusy)
        return false;
    const bool shown = folder == mFolderList->path() && !mFolderList->isReading();
    if (!shown) {
        QString error;
        if (!mFolderList->setPath(folder, &error)) {
            emit failed(error);
            return false;
        }
    }
    mFileList->clearSelection();
    mNameEdit->setText(name);
    if (!mFileList->isReading() && chooseFile({name, nameBytes}))
        return true;
    // Chosen once the list shows the folder: a folder just opened may still
    // be on its way, and one shown already is read again, for the file is
    // new to it.
    mFileToChoose = {name, nameBytes};
    if (shown)
        mFileList->refresh();
    return true;
}

void FilePanel::chooseNamedFile()
{
    chooseFile(std::exchange(mFileToChoose, {}));
}

// Chooses file in the list, if the list shows the folder shown and no file
// is chosen, and the name box still names it; whether it did.
bool FilePanel::chooseFile(const NamedFile &file)
{
    if (file.name.isEmpty() || file.name != mNameEdit->text() || mFileList->path() != mFolderList->path()
        || mFileList->selectedIndex() != -1)
        return false;
    for (int index = 0; index < mFileList->count(); ++index) {
        if (mFileList->name(index) == file.name && (file.bytes.isEmpty() || mFileList->nameBytes(index) == file.bytes)) {
            mFileList->setSelectedIndex(index);
            mFileList->scrollTo(mFileList->model()->index(index, 0));
            return true;
        }
    }
    return false;
}

QString FilePanel::name() const
{
    return mNameEdit->text();
}

QString FilePanel::folder() const
{
    return mFolderList->path();
}

QString FilePanel::path() const
{
    return mFolderList->path() + u'/' + mNameEdit->text();
}

QByteArray FilePanel::nativePath() const
{
    const int selected = mFileList->selectedIndex();
    if (selected != -1 && mFileList->name(selected) == mNameEdit->text())
        return DirectoryReader::nativeFilePath(mFolderList->path(), mFileList->nameBytes(selected));
    return QByteArray();
}
