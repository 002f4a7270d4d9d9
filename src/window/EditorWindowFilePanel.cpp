// The file panel: the drive, folder and file lists, the folder label and the
// name box, kept in step with one another.
#include "window/EditorWindow.h"

#include "files/DirectoryReader.h"
#include "window/DirectoryList.h"
#include "window/DriveList.h"
#include "window/FileList.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The lists start at the current folder, as they would by themselves.
void EditorWindow::startFilePanel()
{
    QString error;
    if (!mFolderList->setPath(DirectoryReader::currentFolder(), &error)) {
        mStartupMessages << error;
        mFolderList->setPath(QStringLiteral("/"));
    }
    if (!mFileList->setPath(mFolderList->path(), &error))
        mStartupMessages << error;
    mDriveList->showPath(mFolderList->path(), mFolderList->resolvedPath());
}

void EditorWindow::connectFilePanel()
{
    connect(mDriveList, &DriveList::drivePicked, this, &EditorWindow::driveChanged);
    connect(mFolderList, &DirectoryList::pathChanged, this, &EditorWindow::folderChanged);
    connect(mFolderList, &DirectoryList::openFailed, this, &EditorWindow::folderReadFailed);
    connect(mFolderList, &DirectoryList::readingChanged, this, &EditorWindow::folderReadingChanged);
    connect(mFileList, &FileList::readFailed, this, [this](const QString &message) { mReport(message); });
    connect(mFileList, &FileList::fileChosen, this, &EditorWindow::fileChosen);
    connect(mFileList, &FileList::fileDoubleClicked, this, &EditorWindow::fileDoubleClicked);
    connect(mNameEdit, &QLineEdit::textChanged, this, &EditorWindow::updateCommands);
    mNameEdit->installEventFilter(this);
}

bool EditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mNameEdit && event->type() == QEvent::FocusIn)
        nameFocused();
    return QWidget::eventFilter(watched, event);
}

// A drive that cannot be read leaves the panel as it was, with the drive list
// back on the drive of the folder shown. A drive whose remembered folder has
// gone opens at its root.
void EditorWindow::driveChanged()
{
    const QString drive = mDriveList->drive();
    QString error;
    if (mFolderList->setPath(mDriveList->directoryOf(drive), &error))
        return;
    if (mDriveList->directoryOf(drive) != drive && mFolderList->setPath(drive))
        return;
    mDriveList->showPath(mFolderList->path(), mFolderList->resolvedPath());
    mReport(error);
}

// A folder that did not answer within a moment: the label says it is being
// read, and Load and Save, which would not know the folder, wait for it.
void EditorWindow::folderReadingChanged(bool reading)
{
    if (reading)
        mFolderLabel->setText(QStringLiteral("Reading %1\u2026").arg(mFolderList->readingPath()));
    else
        mFolderLabel->setText(mFolderList->path());
    updateCommands();
}

// A folder the user opened could not be read: the drive list goes back to
// the folder shown.
void EditorWindow::folderReadFailed(const QString &message)
{
    mDriveList->showPath(mFolderList->path(), mFolderList->resolvedPath());
    mReport(message);
}

void EditorWindow::folderChanged()
{
    QString error;
    if (!mFileList->setPath(mFolderList->path(), &error))
        mReport(error);
    mFolderLabel->setText(mFolderList->path());
    mDriveList->showPath(mFolderList->path(), mFolderList->resolvedPath());
}

void EditorWindow::fileChosen()
{
    if (mFileList->selectedIndex() != -1)
        mNameEdit->setText(mFileList->selectedName());
}

void EditorWindow::fileDoubleClicked()
{
    if (mFileList->selectedIndex() != -1 && !mFolderList->isReading() && !mCommandWaiting)
        loadLayout();
}

// Load and Save need a name, and any name will do, spaces alone included;
// and a folder, which a folder still being read is not yet.
void EditorWindow::updateCommands()
{
    const bool ready = !mNameEdit->text().isEmpty() && !mFolderList->isReading() && !mCommandWaiting;
    mLoadButton->setEnabled(ready);
    mSaveButton->setEnabled(ready);
}

void EditorWindow::nameFocused()
{
    mFileList->clearSelection();
}

QString EditorWindow::layoutPath() const
{
    return mFolderLabel->text() + u'/' + mNameEdit->text();
}

QByteArray EditorWindow::nativeLayoutPath() const
{
    const int selected = mFileList->selectedIndex();
    if (selected != -1 && mFileList->name(selected) == mNameEdit->text())
        return DirectoryReader::nativeFilePath(mFolderLabel->text(), mFileList->nameBytes(selected));
    return QByteArray();
}
