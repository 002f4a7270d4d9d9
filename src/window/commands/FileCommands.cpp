#include "window/commands/FileCommands.h"

#include "editor/LayoutDocument.h"
#include "editor/RecoveryKeeper.h"
#include "files/DirectoryReader.h"
#include "files/RecentLayouts.h"
#include "files/RecoveryFolder.h"
#include "layout/LayoutFileContent.h"
#include "window/commands/CommandBoxes.h"
#include "window/commands/EditorActions.h"
#include "window/commands/FileWork.h"
#include "window/filebrowser/FilePanel.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QWidget>

#include <utility>

// What a Load read, and where the layout belongs when it is a recovered one.
struct LoadedFile
{
    LayoutFileContent content;
    std::optional<LayoutHome> home;
};

namespace {

LoadedFile readForLoad(const QString &path, const QByteArray &nativePath, LayoutFileHandle::Purpose purpose,
                       bool recovered)
{
    LoadedFile loaded {readLayoutFileContent(path, nativePath, purpose), std::nullopt};
    if (recovered && loaded.content.opened) {
        const qsizetype slash = path.lastIndexOf(u'/');
        loaded.home = RecoveryFolder::homeOf(path.left(slash), path.mid(slash + 1));
    }
    return loaded;
}

const QString NotLoaded = QStringLiteral("The layout was not loaded.\n\n%1");
const QString NotSaved = QStringLiteral("The layout was not saved.\n\n%1");

} // namespace

FileCommands::FileCommands(QWidget *window, const EditorActions &actions, LayoutDocument &document,
                           FilePanel *panel, QCheckBox *warnings, RecoveryKeeper &recovery,
                           std::function<void(const QString &text)> report)
    : QObject(window)
    , mWindow(window)
    , mActions(actions)
    , mDocument(document)
    , mPanel(panel)
    , mWarnings(warnings)
    , mRecovery(recovery)
    , mReport(std::move(report))
    , mOwnBoxes(std::make_unique<LoadDialogue>(window))
    , mBoxes(mOwnBoxes.get())
{
    connect(actions.load, &QAction::triggered, this, &FileCommands::loadLayout);
    connect(actions.save, &QAction::triggered, this, &FileCommands::saveLayout);
    connect(actions.clear, &QAction::triggered, this, &FileCommands::clearLayout);
    connect(panel, &FilePanel::readinessChanged, this, &FileCommands::updateCommands);
    connect(panel, &FilePanel::loadRequested, this, &FileCommands::loadLayout);
    connect(actions.fileMenu, &QMenu::aboutToShow, this, &FileCommands::fillRecentMenu);
    connectRecovery(actions);
}

// The list is read each time the File menu opens: another editor may have
// loaded or saved a layout since.
void FileCommands::fillRecentMenu()
{
    QMenu *menu = mActions.recentMenu;
    menu->clear();
    const QStringList paths = RecentLayouts::read();
    for (qsizetype k = 0; k < paths.size(); ++k) {
        // 1 to 9, then 10, each with its digit as the access key.
        QString number = QString::number(k + 1);
        number.insert(number.size() - 1, u'&');
        QString path = paths[k];
        const QString text = number + u' ' + path.replace(u'&', QStringLiteral("&&"));
        connect(menu->addAction(text), &QAction::triggered, this, [this, path = paths[k]] { openFile(path); });
    }
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("&Clear Menu")), &QAction::triggered, this, [] { RecentLayouts::clear(); });
    menu->menuAction()->setEnabled(!paths.isEmpty() && !mWaiting);
}

FileCommands::~FileCommands() = default;

// Unsaved layouts are kept in the recovery folder, under the name in the
// name box; File › Recovered Layouts opens the folder, and says how many
// layouts of ended runs it holds.
void FileCommands::connectRecovery(const EditorActions &actions)
{
    tellRecoveryHome();
    connect(mPanel, &FilePanel::pathChanged, this, &FileCommands::tellRecoveryHome);
    connect(&mRecovery, &RecoveryKeeper::endedRunsCounted, this, [this](int files) {
        mActions.recovered->setText(files > 0 ? QStringLiteral("&Recovered Layouts (%1)").arg(files)
                                              : QStringLiteral("&Recovered Layouts"));
    });
    connect(actions.fileMenu, &QMenu::aboutToShow, &mRecovery, &RecoveryKeeper::countEndedRuns);
    connect(actions.recovered, &QAction::triggered, this, [this] { mPanel->showFolder(mRecovery.folder()); });
}

// Where a Save would put the layout, and what is known of the file there.
void FileCommands::tellRecoveryHome()
{
    LayoutHome home;
    home.folder = mPanel->folder();
    home.name = mPanel->name();
    if (!home.name.isEmpty() && layoutPath() == mKnownFile.path) {
        home.known = true;
        home.size = mKnownFile.size;
        home.bytes = mKnownFile.bytes;
    }
    mRecovery.setLayoutHome(home);
}

bool FileCommands::isRecoveryFolder(const QString &path) const
{
    return path.left(path.lastIndexOf(u'/')) == mRecovery.folder();
}

void FileCommands::setMessageBoxes(LayoutReadDialogue *boxes)
{
    mBoxes = boxes ? boxes : mOwnBoxes.get();
}

QString FileCommands::layoutPath() const
{
    return mPanel->path();
}

// While a command waits for its file: no other command, and no other file.
void FileCommands::setWaiting(bool waiting)
{
    mWaiting = waiting;
    mActions.clear->setEnabled(!waiting);
    mActions.recovered->setEnabled(!waiting);
    mPanel->setBusy(waiting);
    if (waiting)
        mWindow->setCursor(Qt::BusyCursor);
    else
        mWindow->unsetCursor();
    updateCommands();
}

void FileCommands::updateCommands()
{
    const bool ready = mPanel->isReady() && !mWaiting;
    mActions.load->setEnabled(ready);
    mActions.save->setEnabled(ready);
}

void FileCommands::loadLayout()
{
    if (mWaiting)
        return;
    const QString path = layoutPath();
    const QByteArray nativePath = mPanel->nativePath();
    const bool recovered = isRecoveryFolder(path);
    runFileWork<LoadedFile>(
            this, [=] { return readForLoad(path, nativePath, LayoutFileHandle::Purpose::Load, recovered); },
            [this](bool waiting) { setWaiting(waiting); },
            [this, path](LoadedFile &loaded) { applyLoaded(path, loaded); });
}

void FileCommands::openFile(const QString &path, const QByteArray &nativePath)
{
    if (mWaiting)
        return;
    const QString absolute = DirectoryReader::absolutePath(path);
    const bool recovered = isRecoveryFolder(absolute);
    runFileWork<LoadedFile>(
            this,
            [=] { return readForLoad(absolute, nativePath, LayoutFileHandle::Purpose::Inspect, recovered); },
            [this](bool waiting) { setWaiting(waiting); },
            [this, absolute, nativePath](LoadedFile &loaded) {
                if (loaded.content.opened) {
                    const qsizetype slash = absolute.lastIndexOf(u'/');
                    const QByteArray nameBytes =
                        nativePath.isEmpty() ? QByteArray() : nativePath.mid(nativePath.lastIndexOf('/') + 1);
                    mPanel->showFile(slash == 0 ? QStringLiteral("/") : absolute.left(slash), absolute.mid(slash + 1),
                                     nameBytes);
                }
                applyLoaded(absolute, loaded);
            });
}

void FileCommands::openFileBytes(const QByteArray &path)
{
    QByteArray nativePath;
    const QString text = DirectoryReader::pathOfBytes(path, &nativePath);
    openFile(text, nativePath);
}

void FileCommands::applyLoaded(const QString &path, const LoadedFile &loaded)
{
    const LayoutFileContent &content = loaded.content;
    if (!content.opened) {
        mReport(NotLoaded.arg(content.error));
        return;
    }

    // A file that the open has just made shows in the list.
    if (content.size == 0)
        mPanel->refreshFiles();
    // A file of another length is most likely no layout: the user says
    // first whether to read it as one, and No leaves everything as it was.
    if (content.size != 0 && content.size != LayoutFileSize
        && !mBoxes->question(QStringLiteral("Tessary"),
                             QStringLiteral("%1 is %2 bytes, not %3: it may not be a layout. Load it anyway?")
                                 .arg(path)
                                 .arg(content.size)
                                 .arg(LayoutFileSize)))
        return;
    mKnownFile = {path, content.size, content.bytes};

    LayoutContentSource file(content);
    mOwnBoxes->startFile();
    const ReadResult result = mDocument.load(file, mWarnings->isChecked(), *mBoxes, mActions.load->iconText());
    if (result == ReadResult::Completed) {
        RecentLayouts::add(path);
        emit layoutFileChanged(path);
        emit done(QStringLiteral("Loaded %1").arg(DirectoryReader::nameOf(path)));
        if (loaded.home)
            offerHome(*loaded.home);
    } else {
        forgetFile();
    }
    if (result == ReadResult::Failed) {
        mReport(QStringLiteral("The layout could not be read to its end and has been cleared.\n\n%1")
                    .arg(file.errorString()));
    }
    // Whatever the Load left, read, repaired or cleared, replaced what was
    // there before: nothing of it is unsaved.
    mDocument.setSavedLayout(mDocument.recordedLayout());
    tellRecoveryHome();
}

// A recovered layout goes home: the panel offers the place it was kept for,
// and a Save there asks only if the file changed since the lost run last
// loaded or saved it.
void FileCommands::offerHome(const LayoutHome &home)
{
    if (!mPanel->showFile(home.folder, home.name))
        return;
    mKnownFile = home.known ? KnownFile {layoutPath(), home.size, home.bytes} : KnownFile {};
    emit layoutFileChanged(layoutPath());
}

// The layout is written as it stands at the click, once the file it would
// replace, if any, has been looked at.
void FileCommands::saveLayout()
{
    if (mWaiting)
        return;
    const QString path = layoutPath();
    const QByteArray nativePath = mPanel->nativePath();
    const Layout layout = mDocument.layout();
    if (isRecoveryFolder(path)
        && !askBeforeChange(mWindow, QStringLiteral("%1 is in the folder of recovered layouts, whose oldest "
                                                    "layouts are removed. Save it there anyway?")
                                         .arg(path)))
        return;
    // From the look at the file on, the save is under way: an exit asks.
    mSavingTo = path;
    runFileWork<LayoutFileContent>(
            this,
            [path, nativePath] {
                return readLayoutFileContent(path, nativePath, LayoutFileHandle::Purpose::Inspect);
            },
            [this](bool waiting) { setWaiting(waiting); },
            [this, path, nativePath, layout](LayoutFileContent &existing) {
                // A file that cannot be looked at is the save's to report.
                if (existing.opened && !mayReplace(path, existing)) {
                    // Nothing was saved: an exit that waited for it does not happen.
                    mSavingTo.clear();
                    mCloseWhenSaved = false;
                    return;
                }
                writeLayout(path, nativePath, layout);
            });
}

bool FileCommands::mayReplace(const QString &path, const LayoutFileContent &existing)
{
    const bool layoutLength = existing.size == LayoutFileSize || existing.size == 0;
    if (layoutLength && path == mKnownFile.path && existing.size == mKnownFile.size
        && existing.bytes == mKnownFile.bytes)
        return true;
    const QString question = layoutLength
        ? QStringLiteral("%1 already exists. Replace it?").arg(path)
        : QStringLiteral("%1 is %2 bytes and is not a layout. Replace it?").arg(path).arg(existing.size);
    return askBeforeChange(mWindow, question);
}

void FileCommands::writeLayout(const QString &path, const QByteArray &nativePath, const Layout &layout)
{
    const QByteArray bytes = layoutFileBytes(layout);
    runFileWork<LayoutFileSave>(this, [path, nativePath, bytes] { return saveLayoutFileContent(path, nativePath, bytes); },
                                [this](bool waiting) { setWaiting(waiting); },
                                [this, path, layout, bytes](LayoutFileSave &save) {
                                    mSavingTo.clear();
                                    const bool closing = std::exchange(mCloseWhenSaved, false);
                                    if (!save.saved) {
                                        mReport(NotSaved.arg(save.error));
                                        return;
                                    }
                                    mKnownFile = {path, LayoutFileSize, bytes};
                                    RecentLayouts::add(path);
                                    emit layoutFileChanged(path);
                                    emit done(QStringLiteral("Saved %1").arg(DirectoryReader::nameOf(path)));
                                    tellRecoveryHome();
                                    mDocument.setSavedLayout(layout);
                                    // A file that the save has just made shows in the
                                    // list; a file chosen from the list is there already.
                                    mPanel->showNewFile();
                                    // The user chose to wait for this save before the exit.
                                    if (closing)
                                        mWindow->close();
                                });
}

void FileCommands::clearLayout()
{
    mDocument.clear(mActions.clear->iconText());
    forgetFile();
}

void FileCommands::forgetFile()
{
    emit layoutFileChanged(QString());
    mActions.load->setEnabled(false);
    mPanel->clearChoice();
}

bool FileCommands::mayClose()
{
    // The save may end while the box is open; then there is nothing to wait
    // for. Otherwise the exit goes on once the save has ended well.
    if (!mSavingTo.isEmpty() && askToKeepWaiting(mWindow, mSavingTo) && !mSavingTo.isEmpty()) {
        mCloseWhenSaved = true;
        return false;
    }
    return true;
}
