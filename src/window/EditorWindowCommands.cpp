// The Load, Save and Clear commands.
#include "window/EditorWindow.h"

#include "layout/LayoutFileHandle.h"
#include "window/FileList.h"
#include "window/GridView.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString NotLoaded = QStringLiteral("The layout was not loaded.\n\n%1");
const QString NotSaved = QStringLiteral("The layout was not saved.\n\n%1");

} // namespace

bool EditorWindow::openLayoutFile(LayoutFileHandle &file, LayoutFileHandle::Purpose purpose)
{
    QString error;
    if (file.open(layoutPath(), nativeLayoutPath(), purpose, &error))
        return true;
    mReport((purpose == LayoutFileHandle::Purpose::Load ? NotLoaded : NotSaved).arg(error));
    return false;
}

void EditorWindow::loadLayout()
{
    LayoutFileHandle file;
    if (!openLayoutFile(file, LayoutFileHandle::Purpose::Load))
        return;
    // A file that the open has just made shows in the list.
    if (file.size() == 0)
        mFileList->refresh();

    LayoutApplier applier(*this);
    const ReadResult result = readLayoutFile(file, mWarningsCheck->isChecked(), *mBoxes, applier);
    file.close();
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

void EditorWindow::saveLayout()
{
    LayoutFileHandle file;
    if (!openLayoutFile(file, LayoutFileHandle::Purpose::Save))
        return;
    if (!writeLayoutFile(file, *this) || !file.close()) {
        const QString reason = file.errorString();
        file.discard();
        mReport(NotSaved.arg(reason));
        return;
    }
    // A file that the save has just made shows in the list; a file chosen
    // from the list is there already.
    if (mFileList->selectedIndex() == -1)
        mFileList->refresh();
}

void EditorWindow::clearLayout()
{
    clearLayoutRecord(*this);
    mLoadButton->setEnabled(false);
    mFileList->clearSelection();
    mNameEdit->setText(QString());
    mHistory.recordStep();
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
