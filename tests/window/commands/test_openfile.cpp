// Layouts opened from outside the file panel: by name (the command line),
// dropped onto the window, and from File › Open Recent.
#include "WindowFixture.h"

#include "files/EditorSettings.h"
#include "files/RecentLayouts.h"
#include "support/FileBytes.h"
#include "support/ScriptedBoxes.h"
#include "window/commands/EditorActions.h"
#include "window/filebrowser/DirectoryList.h"
#include "window/filebrowser/FileList.h"

#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray layoutWithCell(int index, CellCode code)
{
    Layout layout;
    layout.cells[index] = code;
    return layoutFileBytes(layout);
}

// The entries of File › Open Recent as the File menu shows them.
QStringList recentEntries(const EditorActions &actions)
{
    emit actions.fileMenu->aboutToShow();
    QStringList texts;
    for (QAction *action : actions.recentMenu->actions())
        texts << action->text();
    return texts;
}

} // namespace

class TestOpenFile : public ScriptedWindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openLoadsWithThePanelOnTheFile();
    void openOfAMissingOrUnreadableFileIsReported_data();
    void openOfAMissingOrUnreadableFileIsReported();
    void openAsksAsLoadDoes();
    void nameThatIsNotUtf8();
    void dropLoadsOneFile();
    void dropOfSeveralOrNoFileIsRefused_data();
    void dropOfSeveralOrNoFileIsRefused();
    void recentMenuKeepsTheLastTen();

private:
    QString path(const QString &name) const { return mFixture->folder.filePath(name); }
    QString makeFolder(const QString &name) const
    {
        QDir(mFixture->folder.path()).mkpath(name);
        return path(name);
    }
    bool drop(const QList<QUrl> &urls);

};

void TestOpenFile::init()
{
    openWindow();
}

void TestOpenFile::cleanup()
{
    mFixture.reset();
}

// The panel opens the file's folder with the file chosen, as if the user
// had chosen it there and pressed Load: one undo step, and the next Save
// goes back to it without a question.
void TestOpenFile::openLoadsWithThePanelOnTheFile()
{
    const QString folder = makeFolder("stages/bonus");
    writeFile(folder + "/stage.lay", layoutWithCell(40, 2));
    mWindow->document().setCell(0, 5);
    mWindow->document().recordStep();

    // Relative to the current folder, as a shell gives it.
    mWindow->fileCommands().openFile(QStringLiteral("stages/bonus/stage.lay"));
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(mUi->folderList->path(), folder);
    QCOMPARE(mUi->nameEdit->text(), QStringLiteral("stage.lay"));
    QVERIFY(mUi->fileList->selectedIndex() != -1);
    QCOMPARE(mUi->fileList->selectedName(), QStringLiteral("stage.lay"));
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), layoutWithCell(40, 2));
    QVERIFY(mUi->loadButton->isEnabled());
    mWindow->document().undo();
    QCOMPARE(mWindow->document().layout().cells[0], CellCode(5));
    mWindow->document().redo();

    mWindow->document().setCell(41, 3);
    mWindow->fileCommands().saveLayout();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(fileBytes(folder + "/stage.lay"), layoutFileBytes(mWindow->document().layout()));
    QVERIFY(mBoxLog.isEmpty());
    QVERIFY(mFixture->reports.isEmpty());

    // Opened again from the folder shown, the file is read again and chosen.
    writeFile(folder + "/stage.lay", layoutWithCell(7, 1));
    mUi->fileList->clearSelection();
    mWindow->fileCommands().openFile(folder + "/stage.lay");
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(mUi->fileList->selectedName(), QStringLiteral("stage.lay"));
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), layoutWithCell(7, 1));

    // A file new to the folder shown: the list is read again to show it.
    writeFile(folder + "/new.lay", layoutWithCell(8, 2));
    mWindow->fileCommands().openFile(folder + "/new.lay");
    QVERIFY(commandEnded(*mWindow));
    QTRY_COMPARE(mUi->fileList->selectedName(), QStringLiteral("new.lay"));
}

void TestOpenFile::openOfAMissingOrUnreadableFileIsReported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("said");
    QTest::newRow("missing") << "gone.lay" << "gone.lay cannot be opened: No such file or directory.";
    QTest::newRow("folder") << "stages" << "stages is a folder, not a layout file.";
}

// Said in a box; nothing is made, the layout and the panel stay as they were.
void TestOpenFile::openOfAMissingOrUnreadableFileIsReported()
{
    QFETCH(QString, name);
    QFETCH(QString, said);
    makeFolder("stages");
    mWindow->document().setCell(0, 5);
    mUi->nameEdit->setText(QStringLiteral("mine"));
    const Layout before = mWindow->document().layout();
    const QString shown = mUi->folderList->path();

    mWindow->fileCommands().openFile(path(name));
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(mFixture->reports, QStringList({"The layout was not loaded.\n\n" + path(said)}));
    QVERIFY(mWindow->document().layout() == before);
    QCOMPARE(mUi->folderList->path(), shown);
    QCOMPARE(mUi->nameEdit->text(), QStringLiteral("mine"));
    QVERIFY(!QFile::exists(path("gone.lay")));
}

// The boxes of a Load come as they would: a file of another length is
// asked about first, and No leaves the layout as it was.
void TestOpenFile::openAsksAsLoadDoes()
{
    writeFile(path("notes.txt"), "eggs\n");
    mBoxes = std::make_unique<ScriptedBoxes>(mBoxLog, QList<bool>({false}));
    mWindow->fileCommands().setMessageBoxes(mBoxes.get());
    mWindow->document().setCell(0, 5);
    const Layout before = mWindow->document().layout();
    mWindow->fileCommands().openFile(path("notes.txt"));
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(mBoxLog, QStringList({"question Tessary: " + path("notes.txt")
                                   + " is 5 bytes, not 1032: it may not be a layout. Load it anyway? -> No"}));
    QVERIFY(mWindow->document().layout() == before);
    // Not a layout loaded: not offered again.
    QVERIFY(!recentEntries(mWindow->actions()).join(u'\n').contains(QStringLiteral("notes.txt")));
}

// A name whose bytes are not UTF-8 is opened by its bytes, chosen in the
// list by them, and saved back to the same file.
void TestOpenFile::nameThatIsNotUtf8()
{
    const QByteArray raw = QFile::encodeName(mFixture->folder.path()) + "/bad\xff.lay";
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    const QByteArray bytes = layoutWithCell(3, 4);
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
    auto removeIt = qScopeGuard([&raw] { ::unlink(raw.constData()); });

    mWindow->fileCommands().openFile(QFile::decodeName(raw), raw);
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), bytes);
    QCOMPARE(mUi->fileList->selectedName(), QStringLiteral("bad\uFFFD.lay"));
    mWindow->document().setCell(3, 1);
    mWindow->fileCommands().saveLayout();
    QVERIFY(commandEnded(*mWindow));
    QFile saved;
    QVERIFY(saved.open(::open(raw.constData(), O_RDONLY), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    QCOMPARE(saved.readAll(), layoutFileBytes(mWindow->document().layout()));
    QVERIFY(mBoxLog.isEmpty());
    QVERIFY(mFixture->reports.isEmpty());
}

bool TestOpenFile::drop(const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = mUi->grid->mapTo(mWindow, QPoint(100, 100));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(mWindow, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(mWindow, &dropped);
    QTest::qWait(10);
    return commandEnded(*mWindow);
}

void TestOpenFile::dropLoadsOneFile()
{
    const QString folder = makeFolder("elsewhere");
    writeFile(folder + "/dropped.lay", layoutWithCell(100, 3));
    QVERIFY(drop({QUrl::fromLocalFile(folder + "/dropped.lay")}));
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), layoutWithCell(100, 3));
    QCOMPARE(mUi->folderList->path(), folder);
    QCOMPARE(mUi->nameEdit->text(), QStringLiteral("dropped.lay"));
    QVERIFY(mFixture->reports.isEmpty());
}

void TestOpenFile::dropOfSeveralOrNoFileIsRefused_data()
{
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<QString>("said");
    QTest::newRow("two files") << QStringList({"file:///tmp/a.lay", "file:///tmp/b.lay"})
                               << "Drop one layout file at a time.";
    QTest::newRow("a web page") << QStringList({"https://example.org/a.lay"})
                                << "https://example.org/a.lay is not a file on this computer.";
}

void TestOpenFile::dropOfSeveralOrNoFileIsRefused()
{
    QFETCH(QStringList, urls);
    QFETCH(QString, said);
    mWindow->document().setCell(0, 5);
    const Layout before = mWindow->document().layout();
    QList<QUrl> dropped;
    for (const QString &url : urls)
        dropped << QUrl(url);
    QVERIFY(drop(dropped));
    QCOMPARE(mFixture->reports, QStringList({said}));
    QVERIFY(mWindow->document().layout() == before);
}

// Loaded and saved layouts, newest first, each once, ten at the most; an
// entry loads its file; Clear Menu empties the list, which the next run
// finds as this one left it.
void TestOpenFile::recentMenuKeepsTheLastTen()
{
    const EditorActions &actions = mWindow->actions();
    QCOMPARE(recentEntries(actions), QStringList({QString(), "&Clear Menu"}));
    QVERIFY(!actions.recentMenu->menuAction()->isEnabled());

    for (int k = 0; k < 12; ++k)
        writeFile(path(QStringLiteral("s%1 & co.lay").arg(k)), layoutWithCell(k, 1));
    for (int k = 0; k < 11; ++k) {
        mWindow->fileCommands().openFile(path(QStringLiteral("s%1 & co.lay").arg(k)));
        QVERIFY(commandEnded(*mWindow));
    }
    mUi->nameEdit->setText(QStringLiteral("s5 & co.lay"));
    {
        QuestionAnswerer replace(Qt::Key_Y);
        mWindow->fileCommands().saveLayout();
        QVERIFY(commandEnded(*mWindow));
    }
    QVERIFY(mFixture->reports.isEmpty());

    QStringList expected;
    for (int k : {5, 10, 9, 8, 7, 6, 4, 3, 2, 1})
        expected << QStringLiteral("%1 %2").arg(expected.size() + 1).arg(path(QStringLiteral("s%1 && co.lay").arg(k)));
    expected[9].replace(0, 2, QStringLiteral("1&0"));
    for (qsizetype k = 0; k < 9; ++k)
        expected[k].prepend(u'&');
    expected << QString() << QStringLiteral("&Clear Menu");
    QCOMPARE(recentEntries(actions), expected);
    QVERIFY(actions.recentMenu->menuAction()->isEnabled());

    actions.recentMenu->actions().at(2)->trigger();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), layoutWithCell(9, 1));
    QCOMPARE(RecentLayouts::read().first(), path(QStringLiteral("s9 & co.lay")));

    actions.recentMenu->actions().last()->trigger();
    QCOMPARE(recentEntries(actions), QStringList({QString(), "&Clear Menu"}));
    QVERIFY(!actions.recentMenu->menuAction()->isEnabled());
    QVERIFY(EditorSettings::path().startsWith(mFixture->folder.path() + "/config/"));
}

QTEST_MAIN(TestOpenFile)
#include "test_openfile.moc"
