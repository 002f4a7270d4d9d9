// The Load, Save and Clear commands.
#include "window/EditorWindow.h"

#include "files/BackgroundTask.h"
#include "layout/LayoutFileContent.h"
#include "window/filebrowser/FilePanel.h"
#include "window/filebrowser/FolderReadWaiter.h"
#include "window/GridView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFutureWatcher>
#include <QMessageBox>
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
    mClearButton->setEnabled(!waiting);
    mFilePanel->setBusy(waiting);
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
    const QByteArray nativePath = mFilePanel->nativePath();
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
        mFilePanel->refreshFiles();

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
    const QByteArray nativePath = mFilePanel->nativePath();
    const QByteArray bytes = layoutFileBytes(*this);
    mSavingTo = path;
    runFileWork<LayoutFileSave>([path, nativePath, bytes] { return saveLayoutFileContent(path, nativePath, bytes); },
                                [this](LayoutFileSave &save) {
                                    mSavingTo.clear();
                                    if (!save.saved)
                                        mReport(NotSaved.arg(save.error));
                                    // A file that the save has just made shows in the
                                    // list; a file chosen from the list is there already.
                                    else
                                        mFilePanel->showNewFile();
                                });
}

void EditorWindow::clearLayout()
{
    clearLayoutRecord(*this);
    mLoadButton->setEnabled(false);
    mFilePanel->clearChoice();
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
    if (!mFilePanel->isEditingName() && !mGrid->hasCapture())
        mHistory.undo();
}

void EditorWindow::redo()
{
    if (!mFilePanel->isEditingName() && !mGrid->hasCapture())
        mHistory.redo();
}

// Load and Save need a name, and a folder, which a folder still being read
// is not yet; and neither runs while a command waits.
void EditorWindow::updateCommands()
{
    const bool ready = mFilePanel->isReady() && !mCommandWaiting;
    mLoadButton->setEnabled(ready);
    mSaveButton->setEnabled(ready);
}

void EditorWindow::connectFilePanel()
{
    connect(mFilePanel, &FilePanel::readinessChanged, this, &EditorWindow::updateCommands);
    connect(mFilePanel, &FilePanel::loadRequested, this, &EditorWindow::loadLayout);
    connect(mFilePanel, &FilePanel::failed, this, [this](const QString &message) { mReport(message); });
}

QString EditorWindow::layoutPath() const
{
    return mFilePanel->path();
}
