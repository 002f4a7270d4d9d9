// The window: its parts put together.
#include "window/EditorWindow.h"

#include "editor/LayoutComparison.h"
#include "editor/LayoutDocument.h"
#include "editor/PointerTools.h"
#include "editor/RecoveryKeeper.h"
#include "files/DirectoryReader.h"
#include "files/RecoveryFolder.h"
#include "files/TerminationSignals.h"
#include "pictures/BuiltInPictures.h"
#include "pictures/PictureSet.h"
#include "window/EditorArea.h"
#include "window/commands/CommandBoxes.h"
#include "window/commands/CompareCommands.h"
#include "window/commands/CountCommands.h"
#include "window/commands/EditCommands.h"
#include "window/commands/FileCommands.h"
#include "window/commands/FileDrops.h"
#include "window/commands/PictureReports.h"
#include "window/commands/ViewCommands.h"
#include "window/filebrowser/FilePanel.h"
#include "window/ScreenFit.h"
#include "window/controls/FittedCaption.h"
#include "window/grid/GridPlace.h"
#include "window/grid/GridView.h"
#include "window/status/EditorStatusBar.h"
#include "window/status/LayoutFacts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>
#include <QTimer>
#include <QVBoxLayout>

#include <csignal>

// The icons are compiled into this static library; without a reference the
// linker would leave their resources out.
static void initResources()
{
    Q_INIT_RESOURCE(icon);
    Q_INIT_RESOURCE(icons);
}

EditorWindow::EditorWindow(QWidget *parent)
    : QMainWindow(parent)
    , mDocument(new LayoutDocument(this))
    , mPictures(new PictureSet(DirectoryReader::currentFolder(), this))
    , mPictureReports(new PictureReports(mPictures, *mDocument, this))
    , mTools(new PointerTools(*mDocument, this))
    , mComparison(new LayoutComparison(*mDocument, this))
{
    initResources();
    setReporter({});
    setWindowTitle(QStringLiteral("Tessary " TESSARY_VERSION));
    setWindowIcon(QIcon(QPixmap::fromImage(readBuiltInPng(QStringLiteral(":/tessary.png")))));
    connect(mPictureReports, &PictureReports::report, this, [this](const QString &text) { mReport(text); });

    mArea = new EditorArea(*mDocument, *mTools, *mPictures);
    mArea->setObjectName(QStringLiteral("editorArea"));
    auto *client = new QScrollArea(this);
    client->setObjectName(QStringLiteral("clientArea"));
    client->setFrameShape(QFrame::NoFrame);
    client->setFocusPolicy(Qt::NoFocus);
    client->setWidgetResizable(true);
    client->setWidget(mArea);
    // Below the client area, the status bar's two rows: the layout's facts,
    // then the cell, the results and the file.
    auto *central = new QWidget(this);
    auto *rows = new QVBoxLayout(central);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(client, 1);
    mFacts = new LayoutFacts(*mDocument, *mComparison, *mPictures, central);
    rows->addWidget(mFacts);
    setCentralWidget(central);
    mStatusBar = new EditorStatusBar(*mDocument, *mComparison, mArea->grid(), this);
    setStatusBar(mStatusBar);
    mArea->grid()->setComparison(mComparison);

    const auto report = [this](const QString &text) { mReport(text); };
    mActions = createEditorActions(this, *mDocument);
    fitToScreen();
    auto *editCommands =
        new EditCommands(this, mActions, *mDocument, *mTools, mArea->grid(), mArea->filePanel(), *mPictures, report);
    connect(editCommands, &EditCommands::done, mStatusBar, &EditorStatusBar::showResult);
    mRecovery = std::make_unique<RecoveryKeeper>(*mDocument, RecoveryFolder::defaultPath());
    connect(mRecovery.get(), &RecoveryKeeper::failed, this, &EditorWindow::reportWhenIdle);
    mFileCommands = new FileCommands(this, mActions, *mDocument, mArea->filePanel(), mArea->warningsCheck(),
                                     *mRecovery, report);
    new FileDrops(this, *mFileCommands, report);
    mCompareCommands = new CompareCommands(this, mActions, *mComparison, mArea->grid(), mArea->filePanel(), report);
    connectButtons();
    connectStatus();
    // With every caption in place, the larger fonts of some desktops.
    fitCaptions(mArea);
    new ViewCommands(this, mActions, mArea->gridPlace(), mArea->gridLinesCheck(), mArea->filePanel());
    mStartupMessages << mArea->filePanel()->start();
    connect(mArea->filePanel(), &FilePanel::failed, this, report);
    mPictureReports->endStartup();
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::setReporter(std::function<void(const QString &text)> reporter)
{
    if (reporter)
        mReport = std::move(reporter);
    else
        mReport = [this](const QString &text) { reportProblem(this, text); };
}

QString EditorWindow::pictureFolder() const
{
    return mPictures->folder();
}

// Each button is its command's action: captioned, enabled with it, and
// running it. A button's access key clicks it a moment later, even if it was
// disabled in that moment (by a Clear that came first); a disabled action
// runs nothing.
void EditorWindow::connectButtons()
{
    const std::array<std::pair<QAction *, QPushButton *>, 3> commands {{
        {mActions.load, mArea->loadButton()},
        {mActions.save, mArea->saveButton()},
        {mActions.clear, mArea->clearButton()},
    }};
    for (const auto &[action, button] : commands) {
        button->setText(action->text());
        button->setEnabled(action->isEnabled());
        connect(action, &QAction::enabledChanged, button, &QPushButton::setEnabled);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
    }
    connect(mActions.exit, &QAction::triggered, this, &QWidget::close);
    connect(mArea->exitButton(), &QPushButton::clicked, mActions.exit, &QAction::trigger);
}

// What the status bar says of the file, the perfect count and the commands.
void EditorWindow::connectStatus()
{
    connect(mFileCommands, &FileCommands::layoutFileChanged, mStatusBar, [this](const QString &path) {
        mStatusBar->setFileName(DirectoryReader::nameOf(path));
    });
    connect(mFileCommands, &FileCommands::done, mStatusBar, &EditorStatusBar::showResult);
    connect(mCompareCommands, &CompareCommands::done, mStatusBar, &EditorStatusBar::showResult);
    auto *counts = new CountCommands(mActions, *mDocument, this);
    connect(counts, &CountCommands::countCodeChanged, mFacts, &LayoutFacts::setPerfectCountCode);
    mFacts->setPerfectCountCode(counts->countCode());
}

// The menu's status tips say what a command does for the Keys and Mouse
// window; the status bar keeps to the layout.
bool EditorWindow::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip)
        return true;
    return fitOnceFramed(event);
}

void EditorWindow::fitToScreen()
{
    const QRect available = screen()->availableGeometry();
    const QMargins frame = mFrameKnown ? windowHandle()->frameMargins() : QMargins();
    const int bars = menuBar()->sizeHint().height() + mFacts->sizeHint().height() + mStatusBar->sizeHint().height();
    const ScreenFit fit = ::fitToScreen(QSize(EditorArea::Width, EditorArea::Height), bars,
                                      available.size().shrunkBy(frame),
                                      style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    resize(fit.windowSize);
    if (fit.designed)
        return;
    move(available.topLeft());
    mArea->gridPlace()->zoomTo(fit.cellSide, QPoint());
}

// Once a window manager has framed the window, the window is fitted again
// with its frame, unless the user has already moved or sized it.
bool EditorWindow::fitOnceFramed(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    // (Events come while the window's members are being made: the type is
    // looked at first.)
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && !mFrameKnown && isVisible()
        && frameGeometry() != geometry()) {
        mFrameKnown = true;
        if (!screen()->availableGeometry().contains(frameGeometry()))
            fitToScreen();
    }
    return handled;
}

void EditorWindow::openFile(const QByteArray &path)
{
    mFileCommands->openFileBytes(path);
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    if (mFileCommands->mayClose())
        event->accept();
    else
        event->ignore();
}

void EditorWindow::reportStartupProblems()
{
    while (!mStartupMessages.isEmpty())
        mReport(mStartupMessages.takeFirst());
    mPictureReports->reportStartupFailures();
}

void EditorWindow::endOnTerminationSignals()
{
    auto *termination = new TerminationSignals({SIGTERM, SIGHUP, SIGINT}, this);
    connect(termination, &TerminationSignals::received, this, [this](int signalNumber) {
        mRecovery.reset();
        TerminationSignals::endBy(signalNumber);
    });
}

void EditorWindow::reportWhenIdle(const QString &message)
{
    if (mDocument->isInStroke() || mFileCommands->isWaiting() || QApplication::activeModalWidget()) {
        QTimer::singleShot(250, this, [this, message] { reportWhenIdle(message); });
        return;
    }
    mReport(message);
}
