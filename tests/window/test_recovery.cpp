// Unsaved layouts kept for recovery: what the recovery folder holds through a
// layout's life, how often it is written, the files of other runs, a folder
// that cannot be written, File › Recovered Layouts, and a recovered layout
// saved back where it belongs.
#include "GridInput.h"
#include "WindowFixture.h"

#include "editor/LayoutDocument.h"
#include "files/RecoveryFolder.h"
#include "layout/LayoutCodec.h"
#include "support/FileBytes.h"
#include "support/ScriptedBoxes.h"
#include "window/filebrowser/FileList.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The run files in folder, name to bytes; the user's own files and the
// writer's temporary files are not run files.
QMap<QString, QByteArray> runFiles(const QString &folder)
{
    static const QRegularExpression runFile(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d(-\\d+)?( |\\.lay$)"));
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (runFile.match(name).hasMatch())
            files.insert(name, fileBytes(folder + u'/' + name));
    }
    return files;
}

// The one run file's name without its stamp ("stage.lay", or ".lay" when
// the layout has no name) and its bytes, or "none" when there is none.
QString keptName(const QMap<QString, QByteArray> &files)
{
    if (files.isEmpty())
        return QStringLiteral("none");
    if (files.size() > 1)
        return QStringLiteral("%1 files").arg(files.size());
    const QString name = files.firstKey();
    return name.mid(name.indexOf(u' ', 11) == -1 ? 19 : name.indexOf(u' ', 11) + 1);
}

QAction *recoveredAction(EditorWindow &window)
{
    return window.actions().recovered;
}

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void livesOfALayout_data();
    void livesOfALayout();
    void writesAtMostOnceInTheInterval();
    void waitsForTheStrokeToEnd();
    void oldFilesGoAndRunningOnesStay();
    void twoWindowsKeepTwoFiles();
    void aFolderThatCannotBeWrittenIsToldOnce();
    void recoveredLayoutsOpensTheFolder();
    void recoveredLayoutGoesHome();
    void saveIntoTheRecoveryFolderAsks();

private:
    void paint(int column, int row) { stroke(mUi->grid, {QPoint(column, row)}); }
    void name(const QString &text) { mUi->nameEdit->setText(text); }
    QString folder() const { return mFixture->recoveryFolder(); }
    // Waits until the folder holds exactly the run file named and the
    // window's layout as it stands.
    void waitUntilKept(const QString &name);
    void waitUntilNoneKept();

    std::unique_ptr<WindowFixture> mFixture;
    EditorWindow *mWindow = nullptr;
    WindowControls *mUi = nullptr;
    QStringList mBoxLog;
    std::unique_ptr<ScriptedBoxes> mBoxes;
};

void TestRecovery::init()
{
    mFixture = std::make_unique<WindowFixture>();
    mWindow = mFixture->window.get();
    mUi = mFixture->ui.get();
    // The left button paints code 1.
    QTest::mouseClick(mUi->leftPalette[1], Qt::LeftButton);
    // Any box a Load would show fails the test.
    mBoxes = std::make_unique<ScriptedBoxes>(mBoxLog);
    mWindow->fileCommands().setMessageBoxes(mBoxes.get());
}

void TestRecovery::cleanup()
{
    mFixture.reset();
    QCOMPARE(mBoxLog, QStringList());
    mBoxLog.clear();
}

void TestRecovery::waitUntilKept(const QString &name)
{
    const QByteArray bytes = layoutFileBytes(mWindow->document().layout());
    QTRY_COMPARE_WITH_TIMEOUT(keptName(runFiles(folder())), name, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(runFiles(folder()).first(), bytes, 3000);
}

void TestRecovery::waitUntilNoneKept()
{
    QTRY_COMPARE_WITH_TIMEOUT(keptName(runFiles(folder())), QStringLiteral("none"), 3000);
}

// Each life is a few steps with the window; then the folder holds the layout
// of the window as it stood (under the name given) or nothing.
void TestRecovery::livesOfALayout_data()
{
    QTest::addColumn<std::function<void(TestRecovery &)>>("steps");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("exit");

    auto row = [](const char *name, std::function<void(TestRecovery &)> steps, const char *kept, bool exit = false) {
        QTest::newRow(name) << steps << QString::fromLatin1(kept) << exit;
    };
    row("paint and wait", [](TestRecovery &t) { t.paint(3, 4); }, ".lay");
    row("paint, name and wait", [](TestRecovery &t) { t.paint(3, 4); t.name("my stage/1.lay"); }, "my stage_1.lay");
    // The second change comes within the interval, so only the end keeps it.
    row("paint, wait, paint and Exit", [](TestRecovery &t) {
        t.paint(3, 4);
        t.waitUntilKept(QStringLiteral(".lay"));
        t.paint(5, 6);
    }, ".lay", true);
    row("paint, Save and wait", [](TestRecovery &t) {
        t.name(QStringLiteral("stage.lay"));
        t.paint(3, 4);
        t.waitUntilKept(QStringLiteral("stage.lay"));
        t.mWindow->fileCommands().saveLayout();
        QVERIFY(commandEnded(*t.mWindow));
    }, "none");
    row("paint, Save and Exit", [](TestRecovery &t) {
        t.name(QStringLiteral("stage.lay"));
        t.paint(3, 4);
        t.mWindow->fileCommands().saveLayout();
        QVERIFY(commandEnded(*t.mWindow));
    }, "none", true);
    row("Load and paint", [](TestRecovery &t) {
        QByteArray file(LayoutFileSize, '\0');
        file[7] = 4;
        writeFile(t.mFixture->folder.filePath(QStringLiteral("stage.lay")), file);
        t.name(QStringLiteral("stage.lay"));
        t.mWindow->fileCommands().loadLayout();
        QVERIFY(commandEnded(*t.mWindow));
        QCOMPARE(t.mWindow->document().cell(7), CellCode(4));
        t.paint(3, 4);
    }, "stage.lay");
    row("Load, paint and undo", [](TestRecovery &t) {
        writeFile(t.mFixture->folder.filePath(QStringLiteral("stage.lay")), QByteArray(CellCount, '\2') + QByteArray(8, '\0'));
        t.name(QStringLiteral("stage.lay"));
        t.mWindow->fileCommands().loadLayout();
        QVERIFY(commandEnded(*t.mWindow));
        t.paint(3, 4);
        t.waitUntilKept(QStringLiteral("stage.lay"));
        t.mWindow->document().undo();
    }, "none");
    row("paint and Clear from an empty start", [](TestRecovery &t) {
        t.paint(3, 4);
        t.waitUntilKept(QStringLiteral(".lay"));
        t.mUi->clearButton->click();
    }, "none");
    row("paint and paint back", [](TestRecovery &t) {
        t.paint(3, 4);
        t.waitUntilKept(QStringLiteral(".lay"));
        t.mWindow->document().setCell(4 * 32 + 3, CellCode(0));
        t.mWindow->document().recordStep();
    }, "none");
}

void TestRecovery::livesOfALayout()
{
    QFETCH(std::function<void(TestRecovery &)>, steps);
    QFETCH(QString, kept);
    QFETCH(bool, exit);

    steps(*this);
    if (QTest::currentTestFailed())
        return;
    const QByteArray bytes = layoutFileBytes(mWindow->document().layout());
    if (exit) {
        mUi->exitButton->click();
        mFixture->window.reset();
        const QMap<QString, QByteArray> files = runFiles(folder());
        QCOMPARE(keptName(files), kept);
        if (!files.isEmpty())
            QCOMPARE(files.first(), bytes);
        return;
    }
    if (kept == QLatin1String("none")) {
        waitUntilNoneKept();
        // And it stays so past the interval.
        QTest::qWait(2200);
        QCOMPARE(keptName(runFiles(folder())), kept);
    } else {
        waitUntilKept(kept);
    }
}

// The first change is kept at once; the next waits out the interval, and
// then comes without another change.
void TestRecovery::writesAtMostOnceInTheInterval()
{
    paint(3, 4);
    waitUntilKept(QStringLiteral(".lay"));
    QElapsedTimer since;
    since.start();
    const QByteArray first = runFiles(folder()).first();
    paint(5, 6);
    while (runFiles(folder()).first() == first && since.elapsed() < 5000)
        QTest::qWait(10);
    QVERIFY2(since.elapsed() >= 1500 && since.elapsed() <= 2600, qPrintable(QString::number(since.elapsed())));
    QCOMPARE(runFiles(folder()).first(), layoutFileBytes(mWindow->document().layout()));
}

// A write that falls due in a stroke waits for its end, and then keeps the
// stroke too.
void TestRecovery::waitsForTheStrokeToEnd()
{
    paint(3, 4);
    waitUntilKept(QStringLiteral(".lay"));
    const QByteArray first = runFiles(folder()).first();
    paint(5, 6);
    press(mUi->grid, cellCentre(7, 8), Qt::LeftButton);
    move(mUi->grid, cellCentre(8, 8), Qt::LeftButton);
    QTest::qWait(2500);
    QCOMPARE(runFiles(folder()).first(), first);
    release(mUi->grid, cellCentre(8, 8), Qt::LeftButton);
    QCOMPARE(mWindow->document().cell(8 * 32 + 8), CellCode(1));
    waitUntilKept(QStringLiteral(".lay"));
}

// At start-up the files beyond the 20 newest go, but not a running editor's,
// nor a file of the user's; the entry counts the ended runs' layouts.
void TestRecovery::oldFilesGoAndRunningOnesStay()
{
    mFixture->ui.reset();
    mFixture->window.reset();
    QVERIFY(QDir().mkpath(folder()));
    QVERIFY(QDir().mkpath(folder() + QStringLiteral("/../runs")));
    const QDateTime base = QDateTime::currentDateTime().addDays(-10);
    auto stamp = [](int i) { return QStringLiteral("2026-01-01 00-00-%1").arg(i, 2, 10, QLatin1Char('0')); };
    auto age = [](const QString &path, const QDateTime &time) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    };
    for (int i = 0; i < 23; ++i) {
        const QString path = folder() + u'/' + stamp(i) + QStringLiteral(" stage.lay");
        writeFile(path, QByteArray(LayoutFileSize, char(i % 6)));
        age(path, base.addSecs(60 * i));
    }
    writeFile(folder() + QStringLiteral("/mine.lay"), "x");
    // Locks left by ended runs: one whose file is kept, one whose files are gone.
    const QString runs = folder() + QStringLiteral("/../runs/");
    writeFile(runs + stamp(22) + QStringLiteral(".lock"), QByteArray());
    writeFile(runs + QStringLiteral("2025-01-01 00-00-00.lock"), QByteArray());
    age(folder() + QStringLiteral("/mine.lay"), base.addDays(-100));
    // Run 1, among the oldest, still goes: it holds its lock.
    const int lock = ::open(QFile::encodeName(folder() + QStringLiteral("/../runs/") + stamp(1) + QStringLiteral(".lock")),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0);

    mFixture->window = std::make_unique<EditorWindow>();
    mWindow = mFixture->window.get();
    QTRY_COMPARE(runFiles(folder()).size(), 21);
    QTRY_COMPARE(recoveredAction(*mWindow)->text(), QStringLiteral("&Recovered Layouts (20)"));
    ::close(lock);
    const QMap<QString, QByteArray> files = runFiles(folder());
    QVERIFY(!files.contains(stamp(0) + QStringLiteral(" stage.lay")));
    QVERIFY(files.contains(stamp(1) + QStringLiteral(" stage.lay")));
    QVERIFY(!files.contains(stamp(2) + QStringLiteral(" stage.lay")));
    QCOMPARE(fileBytes(folder() + QStringLiteral("/mine.lay")), QByteArray("x"));
    QVERIFY(QFile::exists(runs + stamp(22) + QStringLiteral(".lock")));
    QVERIFY(QFile::exists(runs + stamp(1) + QStringLiteral(".lock")));
    QVERIFY(!QFile::exists(runs + QStringLiteral("2025-01-01 00-00-00.lock")));
}

// Two editors started in the same second keep a file each.
void TestRecovery::twoWindowsKeepTwoFiles()
{
    EditorWindow second;
    paint(3, 4);
    second.document().setCell(0, CellCode(5));
    second.document().recordStep();
    QTRY_COMPARE(runFiles(folder()).size(), 2);
    QList<QByteArray> kept = runFiles(folder()).values();
    QList<QByteArray> shown {layoutFileBytes(mWindow->document().layout()), layoutFileBytes(second.document().layout())};
    std::sort(kept.begin(), kept.end());
    std::sort(shown.begin(), shown.end());
    QCOMPARE(kept, shown);
}

// A file in the way of the folder: one report, however often the keeper
// tries, and painting goes on.
void TestRecovery::aFolderThatCannotBeWrittenIsToldOnce()
{
    QVERIFY(QDir().mkpath(mFixture->folder.filePath(QStringLiteral("state"))));
    writeFile(mFixture->folder.filePath(QStringLiteral("state/tessary")), "in the way");
    paint(3, 4);
    QTRY_COMPARE(mFixture->reports.size(), 1);
    QVERIFY2(mFixture->reports[0].contains(folder()) && mFixture->reports[0].contains(QStringLiteral("Not a directory")),
             qPrintable(mFixture->reports[0]));
    paint(5, 6);
    QTest::qWait(2300);
    paint(7, 8);
    QCOMPARE(mWindow->document().cell(8 * 32 + 7), CellCode(1));
    QTest::qWait(500);
    QCOMPARE(mFixture->reports.size(), 1);
    QCOMPARE(fileBytes(mFixture->folder.filePath(QStringLiteral("state/tessary"))), QByteArray("in the way"));
}

// The entry opens the folder in the file panel, where the layout of an
// ended run loads like any other file.
void TestRecovery::recoveredLayoutsOpensTheFolder()
{
    paint(3, 4);
    waitUntilKept(QStringLiteral(".lay"));
    QByteArray ended = QByteArray(CellCount, '\3') + QByteArray(8, '\0');
    ended[LayoutFileSize - 1] = 42;
    const QString endedName = QStringLiteral("2026-01-01 00-00-00 old.lay");
    writeFile(folder() + u'/' + endedName, ended);

    recoveredAction(*mWindow)->trigger();
    QTRY_COMPARE(mUi->folderLabel->text(), folder());
    QTRY_COMPARE(mUi->fileList->count(), 2);
    name(endedName);
    mWindow->fileCommands().loadLayout();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), ended);
    QVERIFY(mFixture->reports.isEmpty());
    // Loaded anew, nothing is unsaved: the run's own file goes.
    QTRY_COMPARE(runFiles(folder()).keys(), QStringList {endedName});
}

// A layout kept by a run says where it belongs: loaded by a later run, the
// panel offers that place, and Save puts it back there, asking first only
// if the file there has changed since the lost run loaded it.
void TestRecovery::recoveredLayoutGoesHome()
{
    QVERIFY(QDir(mFixture->folder.path()).mkpath(QStringLiteral("stages")));
    const QString stages = mFixture->folder.filePath(QStringLiteral("stages"));
    const QString stage = stages + QStringLiteral("/stage.lay");
    const QByteArray original = layoutFileBytes(Layout());
    writeFile(stage, original);
    mWindow->fileCommands().openFile(stage);
    QVERIFY(commandEnded(*mWindow));
    paint(3, 4);
    waitUntilKept(QStringLiteral("stage.lay"));
    const QString kept = runFiles(folder()).firstKey();
    const QByteArray painted = layoutFileBytes(mWindow->document().layout());

    for (const bool changedSince : {false, true}) {
        EditorWindow later;
        later.setReporter([this](const QString &text) { mFixture->reports << text; });
        later.fileCommands().setMessageBoxes(mBoxes.get());
        WindowControls ui(later);
        later.actions().recovered->trigger();
        QTRY_COMPARE(ui.folderLabel->text(), folder());
        ui.nameEdit->setText(kept);
        later.fileCommands().loadLayout();
        QVERIFY(commandEnded(later));
        QCOMPARE(layoutFileBytes(later.document().layout()), painted);
        QCOMPARE(ui.folderLabel->text(), stages);
        QCOMPARE(ui.nameEdit->text(), QStringLiteral("stage.lay"));

        const QByteArray elsewhere = layoutFileBytes(Layout()).replace(0, 1, "\5");
        if (changedSince)
            writeFile(stage, elsewhere);
        QuestionAnswerer no(Qt::Key_Escape);
        later.fileCommands().saveLayout();
        QVERIFY(commandEnded(later));
        if (changedSince) {
            QCOMPARE(no.questions, QStringList({stage + " already exists. Replace it?"}));
            QCOMPARE(fileBytes(stage), elsewhere);
        } else {
            QCOMPARE(no.questions, QStringList());
            QCOMPARE(fileBytes(stage), painted);
            writeFile(stage, original);
        }
    }
    QVERIFY(mFixture->reports.isEmpty());
}

void TestRecovery::saveIntoTheRecoveryFolderAsks()
{
    paint(3, 4);
    waitUntilKept(QStringLiteral(".lay"));
    recoveredAction(*mWindow)->trigger();
    QTRY_COMPARE(mUi->folderLabel->text(), folder());
    name(QStringLiteral("mine.lay"));
    const QString path = folder() + QStringLiteral("/mine.lay");
    {
        QuestionAnswerer no(Qt::Key_Escape);
        mWindow->fileCommands().saveLayout();
        QVERIFY(commandEnded(*mWindow));
        QCOMPARE(no.questions, QStringList({path + " is in the folder of recovered layouts, whose oldest layouts "
                                                   "are removed. Save it there anyway?"}));
    }
    QVERIFY(!QFile::exists(path));
    QuestionAnswerer yes(Qt::Key_Y);
    mWindow->fileCommands().saveLayout();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(fileBytes(path), layoutFileBytes(mWindow->document().layout()));
}

QTEST_MAIN(TestRecovery)
#include "test_recovery.moc"
