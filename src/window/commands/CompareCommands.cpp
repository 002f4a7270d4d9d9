/*
 * Carries out the commands that compare the layout with a file and step through the differences. A
 * path from the chooser goes to compareWithFile, which has the file read through runFileWork,
 * checks and decodes the result, and hands the layout to LayoutComparison. The comparison's
 * changed signal and the waiting callback both lead to updateActions, which keeps the actions in
 * step. mWaiting turns away a second file while one is being read.
 */
#include "window/commands/CompareCommands.h"

#include "editor/LayoutComparison.h"
#include "files/DirectoryReader.h"
#include "layout/LayoutFileContent.h"
#include "window/commands/EditorActions.h"
#include "window/commands/FileWork.h"
#include "window/filebrowser/FilePanel.h"
#include "window/grid/GridView.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>

namespace {

// A file compared with is read as it is, its values out of range taken as
// 0, as a Load answering Yes to each question takes them; nothing is asked.
class SilentReading : public LayoutReadDialogue
{
public:
    void notice(const QString &, const QString &) override {}
    bool question(const QString &, const QString &) override { return true; }
};

QString chooseByDialog(QWidget *window, const QString &startPath)
{
    return QFileDialog::getOpenFileName(window, QStringLiteral("Compare With"), startPath,
                                        QStringLiteral("Layouts (*.lay);;All files (*)"));
}

} // namespace

CompareCommands::CompareCommands(QWidget *window, const EditorActions &actions, LayoutComparison &comparison,
                                 GridView *grid, FilePanel *panel, std::function<void(const QString &text)> report)
    : QObject(window)
    , mWindow(window)
    , mActions(actions)
    , mComparison(comparison)
    , mGrid(grid)
    , mPanel(panel)
    , mReport(std::move(report))
{
    // An empty chooser installs the file dialog, so mChooser can be called from here on without
    // testing it.
    setFileChooser({});
    connect(actions.compareWith, &QAction::triggered, this, &CompareCommands::compareWith);
    connect(actions.stopComparing, &QAction::triggered, &comparison, &LayoutComparison::stop);
    connect(actions.nextDifference, &QAction::triggered, this, [this] { goToDifference(false); });
    connect(actions.previousDifference, &QAction::triggered, this, [this] { goToDifference(true); });
    connect(&comparison, &LayoutComparison::changed, this, &CompareCommands::updateActions);
}

// Replaces the way a file is picked; passing an empty function brings the dialog back. A chooser
// returns an empty path to say that nothing was picked.
void CompareCommands::setFileChooser(FileChooser chooser)
{
    if (chooser)
        mChooser = std::move(chooser);
    else
        mChooser = [this](const QString &startPath) { return chooseByDialog(mWindow, startPath); };
}

// Compare With depends on mWaiting and the other three on an active comparison. The two change
// independently, so each change calls this.
void CompareCommands::updateActions()
{
    mActions.compareWith->setEnabled(!mWaiting);
    for (QAction *action : {mActions.stopComparing, mActions.nextDifference, mActions.previousDifference})
        action->setEnabled(mComparison.isActive());
}

// The dialog opens on the file the panel has chosen, or in its folder.
void CompareCommands::compareWith()
{
    const QString name = mPanel->name();
    const QString startPath = name.isEmpty() ? mPanel->folder() : mPanel->path();
    const QString path = mChooser(startPath);
    // A cancelled dialog gives an empty path, and the comparison stays as it was.
    if (!path.isEmpty())
        compareWithFile(path);
}

void CompareCommands::compareWithFile(const QString &path)
{
    // The disabled action stops only the command; a direct call during a read is dropped here
    // without a report.
    if (mWaiting)
        return;
    // The reading function captures the path by value and nothing of this object, so it touches no
    // widget or member. Members are used only in the two callbacks that follow.
    runFileWork<LayoutFileContent>(
            this, [path] { return readLayoutFileContent(path, QByteArray(), LayoutFileHandle::Purpose::Inspect); },
            [this](bool waiting) {
                mWaiting = waiting;
                updateActions();
            },
            [this, path](LayoutFileContent &content) {
                // Opening, size and decoding are checked in that order, and each failure reports
                // and returns before mComparison is touched, so a comparison already active
                // survives a file that cannot be used.
                if (!content.opened) {
                    mReport(QStringLiteral("The layout was not compared.\n\n%1").arg(content.error));
                    return;
                }
                if (content.size != LayoutFileSize) {
                    mReport(QStringLiteral("The layout was not compared.\n\n%1 is %2 bytes, not %3: it is not a "
                                           "layout.")
                                    .arg(path)
                                    .arg(content.size)
                                    .arg(LayoutFileSize));
                    return;
                }
                Layout other;
                LayoutContentSource source(content);
                SilentReading silent;
                // Anything but Completed leaves without using other, which may then be filled only
                // in part.
                if (decodeLayout(source, false, silent, other) != ReadResult::Completed) {
                    mReport(QStringLiteral("The layout was not compared.\n\n%1").arg(source.errorString()));
                    return;
                }
                mComparison.compareWith(other, DirectoryReader::nameOf(path));
            });
}

void CompareCommands::goToDifference(bool backwards)
{
    if (!mComparison.isActive())
        return;
    // The search sets out from the cursor's cell, so repeated commands walk from one difference to
    // the next.
    const std::optional<QPoint> cell = mComparison.nextDifference(mGrid->cursorCell(), backwards);
    // A comparison can be active with no cell differing; the beep and the message then answer the
    // command, and focus and cursor stay where they are.
    if (!cell) {
        QApplication::beep();
        emit done(QStringLiteral("No cell differs"));
        return;
    }
    // Focus comes first: the grid's first focus puts the cursor at the start position, which would
    // override a cell set before it.
    mGrid->setFocus(Qt::ShortcutFocusReason);
    mGrid->setCursorCell(*cell);
}
