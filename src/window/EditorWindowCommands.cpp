// The Load, Save and Clear commands.
#include "window/EditorWindow.h"

#include "files/BackgroundTask.h"
#include "layout/LayoutFileContent.h"
#include "window/DirectoryList.h"
#include "window/DriveList.h"
#include "window/FileList.h"
#include "window/FolderReadWaiter.h"
#include "window/GridView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QFutureWatcher>
#include <QPushButton>

namespace {

const QString NotLoaded = QStringLiteral("The layout was not loaded.\n\n%1");
const QString NotSaved = QStringLiteral("The layout was not saved.\n\n%1");

} // namespace

// Runs a command's file work away from the window. An answer within a
// moment is handled at once, as if the work had been done here; a later one
// when it comes, with the window busy meanwhile.
template <typename Result>
void EditorWindow::runFileWork(std::function<Result()> work, std::function<void(Result &)> then)
{
    BackgroundTask<Result> task(std::move(work));
    if (task.wait(FolderReadWaiter::Moment)) {
        then(task.result());
        return;
    }
    setCommandWaiting(true);
    auto *watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, task, then, watcher] {
        watcher->deleteLater();
        setCommandWaiting(false);
        then(task.result());
    });
    watcher->setFuture(task.done());
}

// While a command waits for its file: no other command, and no other file.
void EditorWindow::setCommandWaiting(bool waiting)
{
    mCommandWaiting = waiting;
    for (QWidget *control : {static_cast<QWidget *>(mClearButton), static_cast<QWidget *>(mDriveList),
                             static_cast<QWidget *>(mFolderList), static_cast<QWidget *>(mFileList),
                             static_cast<QWidget *>(mNameEdit)})
        control->setEnabled(!waiting);
    if (waiting)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
    updateCommands();
}

void EditorWindow::loadLayout()
{
    if (mCommandWaiting)
        return;
    const QString path = layoutPath();
    const QByteArray nativePath = nativeLayoutPath();
    runFileWork<LayoutFileContent>([path, nativePath] { return readLayoutFileContent(path, nativePath); },
                                   [this](LayoutFileContent &content) { applyLoaded(content); });
}

void EditorWindow::applyLoaded(const LayoutFileContent &content)
{
    if (!content.opened) {
        mReport(NotLoaded.arg(content.error));
        return;
    }
    // A file that the open has just made shows in the list.
    if (content.size == 0)
        mFileList->refresh();

    LayoutContentSource file(content);
    LayoutApplier applier(*this);
    const ReadResult result = decodeLayout(file, mWarningsCheck->isChecked(), *mBoxes, applier);
    if (result == ReadResult::Failed) {
        // Half a layout must not be saved over the file by accident: the
        // clear below also empties the name box.
        mReport(QStringLiteral("The layout could not be read to its end and has been cleared.\n\n%1")
                    .arg(file.errorString()));
        clearLayout();
    } else if (result == ReadResult::Aborted) {
        clearLayout();
    }
    mHistory.recordStep();
}

// The layout is written as it stands at the click.
void EditorWindow::saveLayout()
{
    if (mCommandWaiting)
        return;
    const QString path = layoutPath();
    const QByteArray nativePath = nativeLayoutPath();
    const QByteArray bytes = layoutFileBytes(*this);
    mSavingTo = path;
    runFileWork<LayoutFileSave>([path, nativePath, bytes] { return saveLayoutFileContent(path, nativePath, bytes); },
                                [this](LayoutFileSave &save) {
                                    mSavingTo.clear();
                                    if (!save.saved)
                                        mReport(NotSaved.arg(save.error));
                                    // A file that the save has just made shows in the
                                    // list; a file chosen from the list is there already.
                                    else if (mFileList->selectedIndex() == -1)
                                        mFileList->refresh();
                                });
}

void EditorWindow::clearLayout()
{
    clearLayoutRecord(*this);
    mLoadButton->setEnabled(false);
    mFileList->clearSelection();
    mNameEdit->setText(QString());
    mHistory.recordStep();
}

// A save that has not finished is no save: the user decides whether to wait.
void EditorWindow::closeEvent(QCloseEvent *event)
{
    if (mSavingTo.isEmpty()) {
        event->accept();
        return;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tessary"),
                    QStringLiteral("The layout is still being saved to %1, and the save has not finished.\n\n"
                                   "If you quit now, it may not be saved.")
                        .arg(mSavingTo),
                    QMessageBox::NoButton, this);
    box.setTextFormat(Qt::PlainText);
    QPushButton *wait = box.addButton(QStringLiteral("Keep &Waiting"), QMessageBox::RejectRole);
    box.addButton(QStringLiteral("&Quit Anyway"), QMessageBox::AcceptRole);
    box.setDefaultButton(wait);
    box.exec();
    // The save may have ended while the box was open; then there is nothing to wait for.
    if (box.clickedButton() == wait && !mSavingTo.isEmpty())
        event->ignore();
    else
        event->accept();
}

// Neither acts while the name box has the keys' own meaning, nor in the
// middle of a stroke.
void EditorWindow::undo()
{
    if (focusWidget() != mNameEdit && !mGrid->hasCapture())
        mHistory.undo();
}

void EditorWindow::redo()
{
    if (focusWidget() != mNameEdit && !mGrid->hasCapture())
        mHistory.redo();
}
