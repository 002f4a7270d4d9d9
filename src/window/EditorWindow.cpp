// The window: its parts put together, the document shown through them, and
// the commands.
#include "window/EditorWindow.h"

#include "editor/GridGeometry.h"
#include "editor/LayoutDocument.h"
#include "files/DirectoryReader.h"
#include "layout/LayoutFileContent.h"
#include "pictures/BuiltInPictures.h"
#include "pictures/PictureSet.h"
#include "window/filebrowser/FilePanel.h"
#include "window/FileWork.h"
#include "window/EditCommands.h"
#include "window/EditorArea.h"
#include "window/GridAnnouncer.h"
#include "window/GridKeys.h"
#include "window/HelpWindows.h"
#include "window/GridView.h"
#include "window/PictureReports.h"
#include "window/Placed.h"
#include "window/QtMessageBoxes.h"
#include "window/RecoveryKeeper.h"
#include "window/StartSettings.h"
#include "window/ToolPalette.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

// The icons are compiled into this static library; without a reference the
// linker would leave their resources out.
static void initResources()
{
    Q_INIT_RESOURCE(icon);
    Q_INIT_RESOURCE(icons);
}

namespace {

const QString NotLoaded = QStringLiteral("The layout was not loaded.\n\n%1");
const QString NotSaved = QStringLiteral("The layout was not saved.\n\n%1");

} // namespace

EditorWindow::EditorWindow(QWidget *parent)
    : QMainWindow(parent)
    , mDocument(new LayoutDocument(this))
    , mPictures(new PictureSet(DirectoryReader::currentFolder(), this))
    , mPictureReports(new PictureReports(mPictures, this))
    , mTools(*mDocument)
    , mOwnBoxes(std::make_unique<QtMessageBoxes>(this))
    , mBoxes(mOwnBoxes.get())
{
    initResources();
    setReporter({});
    setWindowTitle(QStringLiteral("Tessary " TESSARY_VERSION));
    setWindowIcon(QIcon(QPixmap::fromImage(readBuiltInPng(QStringLiteral(":/tessary.png")))));
    mArea = new EditorArea(this);
    mArea->setObjectName(QStringLiteral("EditorArea"));
    setCentralWidget(mArea);
    mGrid = mArea->grid();
    mStartSettings = mArea->startSettings();
    mFilePanel = mArea->filePanel();
    mActions = createEditorActions(this, *mDocument);
    // The window grows by the menu bar alone.
    setFixedSize(EditorArea::Width, EditorArea::Height + menuBar()->sizeHint().height());
    connectDocument();
    connectGrid();
    connectPalettes();
    connectStartSettings();
    connectCommands();
    mEditCommands = new EditCommands(mActions, *mDocument, mTools, mGrid, *mPictures,
                                     [this](const QString &text) { mReport(text); }, this);
    connectViewAndHelp();
    mStartupMessages << mFilePanel->start();
    connectFilePanel();
    connectRecovery();

    connect(mPictureReports, &PictureReports::report, this, [this](const QString &text) { mReport(text); });
    mArea->showToolPictures(*mPictures);
    mStartSettings->fillLists();
    // The cells show no pictures until they first change.
    showColumn(mDocument->column());
    showRow(mDocument->row());
    showOrientation(mDocument->orientation());
    mStartSettings->showPerfectCount(mDocument->perfectCount());
    mPictureReports->endStartup();
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::setMessageBoxes(LayoutReadDialogue *boxes)
{
    mBoxes = boxes ? boxes : mOwnBoxes.get();
}

void EditorWindow::setReporter(std::function<void(const QString &text)> reporter)
{
    if (reporter)
        mReport = std::move(reporter);
    else
        mReport = [this](const QString &text) { QtMessageBoxes::report(this, text); };
}

QString EditorWindow::pictureFolder() const
{
    return mPictures->folder();
}

QString EditorWindow::layoutPath() const
{
    return mFilePanel->path();
}

void EditorWindow::connectDocument()
{
    connect(mDocument, &LayoutDocument::cellChanged, this, &EditorWindow::showCell);
    connect(mDocument, &LayoutDocument::cellsChanged, this, [this](const QList<int> &indexes, CellCode code) {
        const QImage picture = mPictures->cellPicture(code);
        for (int index : indexes)
            mGrid->setCellPicture(index, picture);
    });
    connect(mDocument, &LayoutDocument::orientationChanged, this, &EditorWindow::showOrientation);
    connect(mDocument, &LayoutDocument::columnChanged, this, &EditorWindow::showColumn);
    connect(mDocument, &LayoutDocument::rowChanged, this, &EditorWindow::showRow);
    connect(mDocument, &LayoutDocument::perfectCountChanged, mStartSettings, &StartSettings::showPerfectCount);
}

// Each change shows as it comes: a cell's picture is read anew, even for the
// code it had, and so is the marker's.
void EditorWindow::showCell(int index, CellCode code)
{
    mGrid->setCellPicture(index, mPictures->cellPicture(code));
}

void EditorWindow::showOrientation(int index)
{
    mStartSettings->showOrientation(index);
    mGrid->setMarkerPicture(mPictures->orientationPicture(index));
}

void EditorWindow::showColumn(int column)
{
    mStartSettings->showColumn(column);
    mGrid->setMarkerLeft(column * CellPixels);
}

void EditorWindow::showRow(int row)
{
    mStartSettings->showRow(row);
    mGrid->setMarkerTop(row * CellPixels);
}

void EditorWindow::connectGrid()
{
    // The rectangle of a drag shows as it follows the pointer.
    connect(mGrid, &GridView::pressed, this,
            [this](QPoint cell, Qt::MouseButton button, QPointF position, Qt::KeyboardModifiers modifiers) {
                mTools.press(cell, button, position, modifiers);
                mGrid->setDraggedRectangle(mTools.draggedRectangle());
            });
    connect(mGrid, &GridView::moved, this, [this](QPointF position) {
        mTools.move(position);
        mGrid->setDraggedRectangle(mTools.draggedRectangle());
    });
    connect(mGrid, &GridView::released, this, [this](Qt::MouseButton button) {
        mTools.release(button);
        mGrid->setDraggedRectangle(mTools.draggedRectangle());
    });
    // A stroke, from the first button down to the last one up, or from
    // Space down to Space up, is one step.
    auto *keys = new GridKeys(mGrid, mTools, *mDocument, this);
    const auto beginStroke = [this] {
        mDocument->beginStroke();
        mPictureReports->setHolding(true);
    };
    const auto endStroke = [this] {
        mDocument->endStroke();
        mPictureReports->setHolding(false);
    };
    connect(mGrid, &GridView::captureStarted, this, beginStroke);
    connect(keys, &GridKeys::strokeStarted, this, beginStroke);
    connect(mGrid, &GridView::captureEnded, this, endStroke);
    connect(keys, &GridKeys::strokeEnded, this, endStroke);
    // To a screen reader the grid is a table of the document's cells.
    mGrid->setLayoutSource(mDocument);
    new GridAnnouncer(mGrid, *mDocument, this);
}

void EditorWindow::connectPalettes()
{
    connect(mArea->palette(0), &ToolPalette::toolChosen, this, [this](int tool) { mTools.setLeftTool(tool); });
    connect(mArea->palette(1), &ToolPalette::toolChosen, this, [this](int tool) { mTools.setWheelTool(tool); });
    connect(mArea->palette(2), &ToolPalette::toolChosen, this, [this](int tool) { mTools.setRightTool(tool); });
    QCheckBox *clickAndDraw = mArea->clickAndDrawCheck();
    connect(clickAndDraw, &QCheckBox::toggled, this, [this](bool on) { mTools.setClickAndDraw(on); });
    mTools.setClickAndDraw(clickAndDraw->isChecked());
}

// A key press, a click or a drag through a list is one step; so is a click
// on an orientation.
void EditorWindow::connectStartSettings()
{
    connect(mStartSettings, &StartSettings::orientationChosen, mDocument, &LayoutDocument::setOrientation);
    connect(mStartSettings, &StartSettings::columnChosen, mDocument, &LayoutDocument::setColumn);
    connect(mStartSettings, &StartSettings::rowChosen, mDocument, &LayoutDocument::setRow);
    connect(mStartSettings, &StartSettings::perfectCountChosen, mDocument, &LayoutDocument::setPerfectCount);
    connect(mStartSettings, &StartSettings::changeEnded, mDocument, [this] { mDocument->recordStep(); });
}

// Each button is its command's action: enabled with it, and running it. A
// button's access key clicks it a moment later, even if it was disabled in
// that moment (by a Clear that came first); a disabled action runs nothing.
void EditorWindow::connectCommands()
{
    const std::array<std::tuple<QAction *, QPushButton *, void (EditorWindow::*)()>, 3> commands {{
        {mActions.load, mArea->loadButton(), &EditorWindow::loadLayout},
        {mActions.save, mArea->saveButton(), &EditorWindow::saveLayout},
        {mActions.clear, mArea->clearButton(), &EditorWindow::clearLayout},
    }};
    for (const auto &[action, button, command] : commands) {
        connect(action, &QAction::triggered, this, command);
        connect(action, &QAction::enabledChanged, button, &QPushButton::setEnabled);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
    }
    connect(mActions.exit, &QAction::triggered, this, &QWidget::close);
    connect(mArea->exitButton(), &QPushButton::clicked, mActions.exit, &QAction::trigger);
}

// The menu's Show Grid and the check box change each other. Esc drops a
// drag in progress, or else the selection, unless the file panel has the
// keyboard.
void EditorWindow::connectViewAndHelp()
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setWhatsThis(QStringLiteral("drops a rectangle or selection being dragged, or else Select None"));
    connect(escape, &QShortcut::activated, this, [this] {
        if (!mTools.draggedRectangle().isEmpty()) {
            mTools.cancelDrag();
            mGrid->setDraggedRectangle(QRect());
        } else if (!mFilePanel->isAncestorOf(QApplication::focusWidget())) {
            mEditCommands->selectNone();
        }
    });
    connect(mActions.keysAndMouse, &QAction::triggered, this, [this] { showKeysAndMouse(this); });
    connect(mActions.refresh, &QAction::triggered, mFilePanel, &FilePanel::refresh);
    connect(mActions.about, &QAction::triggered, this, [this] { showAbout(this); });
    QCheckBox *gridLines = mArea->gridLinesCheck();
    connect(gridLines, &QCheckBox::toggled, this, [this](bool visible) {
        for (int k = 0; k < GridLineCount; ++k)
            mGrid->setLineVisible(k, visible);
    });
    connect(gridLines, &QCheckBox::toggled, mActions.showGrid, &QAction::setChecked);
    connect(mActions.showGrid, &QAction::toggled, gridLines, &QCheckBox::setChecked);
    mActions.showGrid->setChecked(gridLines->isChecked());
}

// While a command waits for its file: no other command, and no other file.
void EditorWindow::setCommandWaiting(bool waiting)
{
    mCommandWaiting = waiting;
    mActions.clear->setEnabled(!waiting);
    mActions.recovered->setEnabled(!waiting);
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
    runFileWork<LayoutFileContent>(this, [path, nativePath] { return readLayoutFileContent(path, nativePath); },
                                   [this](bool waiting) { setCommandWaiting(waiting); },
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
    mOwnBoxes->startFile();
    const ReadResult result = mDocument->read(file, mArea->warningsCheck()->isChecked(), *mBoxes);
    if (result == ReadResult::Failed) {
        mReport(QStringLiteral("The layout could not be read to its end and has been cleared.\n\n%1")
                    .arg(file.errorString()));
    }
    // The document clears what an abandoned or failed read left; the name
    // box is emptied too, so that nothing is saved over the file by accident.
    mDocument->endLoad(result, mActions.load->iconText());
    if (result != ReadResult::Completed)
        forgetFile();
    // Whatever the Load left, read, repaired or cleared, replaced what was
    // there before: nothing of it is unsaved.
    mRecovery->setSavedLayout(mDocument->recordedLayout());
}

// The layout is written as it stands at the click.
void EditorWindow::saveLayout()
{
    if (mCommandWaiting)
        return;
    const QString path = layoutPath();
    const QByteArray nativePath = mFilePanel->nativePath();
    const Layout layout = mDocument->layout();
    const QByteArray bytes = layoutFileBytes(layout);
    mSavingTo = path;
    runFileWork<LayoutFileSave>(this, [path, nativePath, bytes] { return saveLayoutFileContent(path, nativePath, bytes); },
                                [this](bool waiting) { setCommandWaiting(waiting); },
                                [this, layout](LayoutFileSave &save) {
                                    mSavingTo.clear();
                                    const bool exiting = std::exchange(mExitWhenSaved, false);
                                    if (!save.saved) {
                                        mReport(NotSaved.arg(save.error));
                                        return;
                                    }
                                    mRecovery->setSavedLayout(layout);
                                    // A file that the save has just made shows in the
                                    // list; a file chosen from the list is there already.
                                    mFilePanel->showNewFile();
                                    // The user chose to wait for this save before the exit.
                                    if (exiting)
                                        close();
                                });
}

void EditorWindow::clearLayout()
{
    mDocument->clear(mActions.clear->iconText());
    forgetFile();
}

void EditorWindow::forgetFile()
{
    mActions.load->setEnabled(false);
    mFilePanel->clearChoice();
}

// A save that has not finished is no save: the user decides whether to wait.
void EditorWindow::closeEvent(QCloseEvent *event)
{
    // The save may end while the box is open; then there is nothing to wait
    // for. Otherwise the exit goes on once the save has ended well.
    if (!mSavingTo.isEmpty() && QtMessageBoxes::askToKeepWaiting(this, mSavingTo) && !mSavingTo.isEmpty()) {
        mExitWhenSaved = true;
        event->ignore();
    } else {
        event->accept();
    }
}

// Load and Save need a name, and a folder, which a folder still being read
// is not yet; and neither runs while a command waits.
void EditorWindow::updateCommands()
{
    const bool ready = mFilePanel->isReady() && !mCommandWaiting;
    mActions.load->setEnabled(ready);
    mActions.save->setEnabled(ready);
}

void EditorWindow::connectFilePanel()
{
    connect(mFilePanel, &FilePanel::readinessChanged, this, &EditorWindow::updateCommands);
    connect(mFilePanel, &FilePanel::loadRequested, this, &EditorWindow::loadLayout);
    connect(mFilePanel, &FilePanel::failed, this, [this](const QString &message) { mReport(message); });
}

void EditorWindow::reportStartupProblems()
{
    while (!mStartupMessages.isEmpty())
        mReport(mStartupMessages.takeFirst());
    mPictureReports->reportStartupFailures();
}
