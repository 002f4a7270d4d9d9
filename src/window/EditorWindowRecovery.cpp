// The window's part in keeping unsaved work: the recovery keeper wired to
// the document, the name box and File › Recovered Layouts, and the end of
// the program on a termination signal.
#include "window/EditorWindow.h"

#include "editor/LayoutDocument.h"
#include "files/RecoveryFolder.h"
#include "files/TerminationSignals.h"
#include "window/RecoveryKeeper.h"
#include "window/filebrowser/FilePanel.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <csignal>

// Unsaved layouts are kept in the recovery folder, under the name in the
// name box; File › Recovered Layouts opens the folder, and says how many
// layouts of ended runs it holds.
void EditorWindow::connectRecovery()
{
    mRecovery = std::make_unique<RecoveryKeeper>(*mDocument, RecoveryFolder::defaultPath());
    mRecovery->setLayoutName(mFilePanel->name());
    connect(mFilePanel, &FilePanel::nameChanged, mRecovery.get(), &RecoveryKeeper::setLayoutName);
    connect(mRecovery.get(), &RecoveryKeeper::failed, this, &EditorWindow::reportWhenIdle);
    connect(mRecovery.get(), &RecoveryKeeper::endedRunsCounted, this, [this](int files) {
        mActions.recovered->setText(files > 0 ? QStringLiteral("&Recovered Layouts (%1)").arg(files)
                                              : QStringLiteral("&Recovered Layouts"));
    });
    connect(mActions.fileMenu, &QMenu::aboutToShow, mRecovery.get(), &RecoveryKeeper::countEndedRuns);
    connect(mActions.recovered, &QAction::triggered, this,
            [this] { mFilePanel->showFolder(mRecovery->folder()); });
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
    if (mDocument->isInStroke() || mCommandWaiting || QApplication::activeModalWidget()) {
        QTimer::singleShot(250, this, [this, message] { reportWhenIdle(message); });
        return;
    }
    mReport(message);
}
