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
#include "window/FittedCaption.h"
#include "window/GridView.h"
#include "window/PictureReports.h"
#include "window/Placed.h"
#include "window/QtMessageBoxes.h"
#include "window/StartSettings.h"
#include "window/ToolPalette.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>
#include <QToolButton>

// The icons are compiled into this static library; without a reference the
// linker would leave their resources out.
static void initResources()
{
    Q_INIT_RESOURCE(icon);
    Q_INIT_RESOURCE(icons);
}

namespace {

const QString WarningsCaption = QStringLiteral("Show warnings on weird values");
const QString NotLoaded = QStringLiteral("The layout was not loaded.\n\n%1");
const QString NotSaved = QStringLiteral("The layout was not saved.\n\n%1");

} // namespace

EditorWindow::EditorWindow(QWidget *parent)
    : QWidget(parent)
    , mDocument(new LayoutDocument(this))
    , mPictures(new PictureSet(DirectoryReader::currentFolder(), this))
    , mPictureReports(new PictureReports(mPictures, this))
    , mTools(*mDocument)
    , mOwnBoxes(std::make_unique<QtMessageBoxes>(this))
    , mBoxes(mOwnBoxes.get())
{
    initResources();
    setReporter({});
    setWindowTitle(QStringLiteral("Tessary 1.02"));
    setWindowIcon(QIcon(QPixmap::fromImage(readBuiltInPng(QStringLiteral(":/tessary.png")))));
    setFixedSize(ClientWidth, ClientHeight);
    createControls();
    setTabOrder();
    connectDocument();
    connectGrid();
    connectPalettes();
    connectStartSettings();
    connectCommands();
    createHistoryActions();
    mStartupMessages << mFilePanel->start();
    connectFilePanel();

    connect(mPictureReports, &PictureReports::report, this, [this](const QString &text) { mReport(text); });
    showStartPictures();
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

void EditorWindow::createControls()
{
    mGrid = new GridView(this);
    mGrid->setObjectName(QStringLiteral("Grid"));
    mGrid->setFocusPolicy(Qt::NoFocus);
    mFilePanel = placed(new FilePanel(this), "FilePanel", QRect(772, 4, 345, 257));
    createButtons();
    createCheckBoxes();
    mPalettes = {
        placed(new ToolPalette(QStringLiteral("Left Button"), QStringLiteral("Option1"), this), "Frame1",
               QRect(772, 308, 341, 65)),
        placed(new ToolPalette(QStringLiteral("Wheel"), QStringLiteral("Option2"), this), "Frame2",
               QRect(772, 376, 341, 65)),
        placed(new ToolPalette(QStringLiteral("Right Button"), QStringLiteral("Option3"), this), "Frame3",
               QRect(772, 444, 341, 65)),
    };
    mStartSettings = placed(new StartSettings(this), "StartSettings", QRect(772, 512, 341, 145));
}

void EditorWindow::createButtons()
{
    auto button = [this](const QString &caption, const QRect &geometry, const char *name) {
        auto *created = placed(new QPushButton(caption, this), name, geometry);
        created->setAutoDefault(false);
        return created;
    };
    mClearButton = button(QStringLiteral("&Clear layout"), QRect(772, 268, 81, 37), "Command5");
    mLoadButton = button(QStringLiteral("&Load"), QRect(856, 268, 81, 37), "Command1");
    mSaveButton = button(QStringLiteral("&Save"), QRect(940, 268, 81, 37), "Command2");
    mExitButton = button(QStringLiteral("&Exit"), QRect(772, 660, 45, 109), "Command3");
    mLoadButton->setEnabled(false);
    mSaveButton->setEnabled(false);
}

void EditorWindow::createCheckBoxes()
{
    auto checkBox = [this](const QString &caption, const QRect &geometry, const char *name, bool checked) {
        auto *created = placed(new QCheckBox(caption, this), name, geometry);
        created->setChecked(checked);
        return created;
    };
    mWarningsCheck = checkBox(QString(), QRect(1024, 268, 89, 37), "Check1", true);
    setFittedCaption(mWarningsCheck, WarningsCaption);
    mGridLinesCheck = checkBox(QStringLiteral("Show &Grid"), QRect(820, 660, 137, 29), "Check2", false);
    mClickAndDrawCheck = checkBox(QStringLiteral("Allow Click && &Draw"), QRect(820, 692, 137, 29), "Check3", true);
}

void EditorWindow::setTabOrder()
{
    // The form's tab indexes, rising; frames and the label hold places but
    // take no focus.
    const auto [left, wheel, right] = mPalettes;
    QList<QWidget *> order {mLoadButton};
    for (int k = 5; k >= 0; --k)
        order << left->option(k);
    for (int k = 0; k < 6; ++k)
        order << wheel->option(k);
    for (int k = 0; k < 6; ++k)
        order << right->option(k);
    order << left->option(StartPositionTool) << wheel->option(StartPositionTool) << right->option(StartPositionTool)
          << mStartSettings->tabOrder() << mSaveButton << mExitButton << mClearButton << mFilePanel->tabOrder()
          << mWarningsCheck << mGridLinesCheck << mClickAndDrawCheck;
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void EditorWindow::connectDocument()
{
    connect(mDocument, &LayoutDocument::cellChanged, this, &EditorWindow::showCell);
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
    connect(mGrid, &GridView::pressed, this, [this](QPoint cell, Qt::MouseButton button, QPointF position) {
        mTools.press(cell, button, position);
    });
    connect(mGrid, &GridView::moved, this, [this](QPointF position) { mTools.move(position); });
    connect(mGrid, &GridView::released, this, [this](Qt::MouseButton button) { mTools.release(button); });
    // A stroke, from the first button down to the last one up, is one step.
    connect(mGrid, &GridView::captureStarted, this, [this] {
        mDocument->beginStroke();
        mPictureReports->setHolding(true);
    });
    connect(mGrid, &GridView::captureEnded, this, [this] {
        mDocument->endStroke();
        mPictureReports->setHolding(false);
    });
    connect(mGridLinesCheck, &QCheckBox::toggled, this, [this](bool visible) {
        for (int k = 0; k < GridLineCount; ++k)
            mGrid->setLineVisible(k, visible);
    });
}

void EditorWindow::connectPalettes()
{
    connect(mPalettes[0], &ToolPalette::toolChosen, this, [this](int tool) { mTools.setLeftTool(tool); });
    connect(mPalettes[1], &ToolPalette::toolChosen, this, [this](int tool) { mTools.setWheelTool(tool); });
    connect(mPalettes[2], &ToolPalette::toolChosen, this, [this](int tool) { mTools.setRightTool(tool); });
    connect(mClickAndDrawCheck, &QCheckBox::toggled, this, [this](bool on) { mTools.setClickAndDraw(on); });
    mTools.setClickAndDraw(mClickAndDrawCheck->isChecked());
}

// A key press, a click or a drag through a list is one step; so is a click
// on an orientation.
void EditorWindow::connectStartSettings()
{
    connect(mStartSettings, &StartSettings::orientationChosen, mDocument, &LayoutDocument::setOrientation);
    connect(mStartSettings, &StartSettings::columnChosen, mDocument, &LayoutDocument::setColumn);
    connect(mStartSettings, &StartSettings::rowChosen, mDocument, &LayoutDocument::setRow);
    connect(mStartSettings, &StartSettings::perfectCountChosen, mDocument, &LayoutDocument::setPerfectCount);
    connect(mStartSettings, &StartSettings::changeEnded, mDocument, &LayoutDocument::recordStep);
}

void EditorWindow::connectCommands()
{
    // A button's access key clicks it a moment later, and Qt clicks it even
    // if it was disabled in that moment (by a Clear that came first): a
    // disabled button must not run its command.
    const std::array<std::pair<QPushButton *, void (EditorWindow::*)()>, 3> commands {{
        {mLoadButton, &EditorWindow::loadLayout},
        {mSaveButton, &EditorWindow::saveLayout},
        {mClearButton, &EditorWindow::clearLayout},
    }};
    for (const auto &[button, command] : commands) {
        connect(button, &QPushButton::clicked, this, [this, button = button, command = command] {
            if (button->isEnabled())
                (this->*command)();
        });
    }
    connect(mExitButton, &QPushButton::clicked, this, &QWidget::close);
}

// Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y redo. The name box, a line edit,
// claims these keys for its own text before any shortcut sees them.
void EditorWindow::createHistoryActions()
{
    QAction *undo = mDocument->createUndoAction(this);
    undo->setShortcuts(QKeySequence::Undo);
    QAction *redo = mDocument->createRedoAction(this);
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    const QKeySequence ctrlY(Qt::CTRL | Qt::Key_Y);
    if (!redoKeys.contains(ctrlY))
        redoKeys << ctrlY;
    redo->setShortcuts(redoKeys);
    addActions({undo, redo});
}

void EditorWindow::showStartPictures()
{
    for (ToolPalette *palette : mPalettes) {
        for (int code = 0; code <= MaxCellCode; ++code)
            palette->setOptionPicture(code, mPictures->cellPicture(CellCode(code)));
    }
    for (ToolPalette *palette : mPalettes)
        palette->setOptionPicture(StartPositionTool, mPictures->startToolPicture());
    for (int k = 0; k < OrientationCount; ++k)
        mStartSettings->setOrientationPicture(k, mPictures->orientationPicture(k));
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
    const ReadResult result = mDocument->read(file, mWarningsCheck->isChecked(), *mBoxes);
    if (result == ReadResult::Failed) {
        // Half a layout must not be saved over the file by accident: the
        // clear below also empties the name box.
        mReport(QStringLiteral("The layout could not be read to its end and has been cleared.\n\n%1")
                    .arg(file.errorString()));
        clearLayout();
    } else if (result == ReadResult::Aborted) {
        clearLayout();
    }
    mDocument->recordStep();
}

// The layout is written as it stands at the click.
void EditorWindow::saveLayout()
{
    if (mCommandWaiting)
        return;
    const QString path = layoutPath();
    const QByteArray nativePath = mFilePanel->nativePath();
    const QByteArray bytes = layoutFileBytes(mDocument->layout());
    mSavingTo = path;
    runFileWork<LayoutFileSave>(this, [path, nativePath, bytes] { return saveLayoutFileContent(path, nativePath, bytes); },
                                [this](bool waiting) { setCommandWaiting(waiting); },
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
    mDocument->clear();
    mLoadButton->setEnabled(false);
    mFilePanel->clearChoice();
}

// A save that has not finished is no save: the user decides whether to wait.
void EditorWindow::closeEvent(QCloseEvent *event)
{
    // The save may end while the box is open; then there is nothing to wait for.
    if (!mSavingTo.isEmpty() && QtMessageBoxes::askToKeepWaiting(this, mSavingTo) && !mSavingTo.isEmpty())
        event->ignore();
    else
        event->accept();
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

void EditorWindow::reportStartupProblems()
{
    while (!mStartupMessages.isEmpty())
        mReport(mStartupMessages.takeFirst());
    mPictureReports->reportStartupFailures();
}
