// The status bar and what it follows: the cell under the pointer or the
// cursor, each command's result, the counts, the file and whether it is
// saved, the perfect count against the chosen code, and a comparison with
// another layout file kept up to date as the layout changes.
#include "GridInput.h"
#include "WindowFixture.h"

#include "editor/LayoutComparison.h"
#include "files/EditorSettings.h"
#include "layout/CellBlock.h"
#include "support/FileBytes.h"
#include "window/commands/CompareCommands.h"
#include "window/grid/GridAnnouncer.h"
#include "window/status/EditorStatusBar.h"
#include "window/status/LayoutFacts.h"
#include "window/status/StatusParts.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QScopeGuard>

#include <functional>

// Drives a shown editor window through pointer strokes, keys, menu actions and direct document
// calls, then compares the words and pixels it displays with expected ones. The table-driven tests
// hold a Scenario per row, a function handed the running test object, so one test body can check
// many situations. Data goes from the document to the status bar, the facts bar and the grid
// overlay, partly after queued events are handled. For that reason the checks process events or
// poll before they read such text. Comparison tests first write a second layout file and wait
// until it is loaded.
class TestStatusBar;
using Scenario = std::function<void(TestStatusBar &)>;

namespace {

// Builds the expected counts text straight from a layout, codes in rising order with two spaces
// between parts. Two cells of code 3 on an empty grid give "0: 1022  1: 0  2: 0  3: 2  4: 0  5:
// 0".
QString countsOf(const Layout &layout)
{
    const CodeCounts counts = codeCounts(layout);
    QStringList parts;
    for (int code = 0; code <= MaxCellCode; ++code)
        parts << QStringLiteral("%1: %2").arg(code).arg(counts[size_t(code)]);
    return parts.join(QStringLiteral("  "));
}

} // namespace

// The scenarios are lambdas made in static data functions, with no test object at hand there, so
// they reach the window, document and controls through the public helpers of the object passed to
// them.
class TestStatusBar : public ShownWindowTest
{
    Q_OBJECT

public:
    EditorStatusBar *bar() const { return mWindow->editorStatusBar(); }
    LayoutFacts *facts() const { return mWindow->layoutFacts(); }
    LayoutDocument &document() const { return *mDocument; }
    EditorWindow &window() const { return *mWindow; }
    const WindowControls &ui() const { return *mUi; }
    QString path(const QString &name) const { return mFixture->folder.filePath(name); }
    // Saves as a user would: the name goes in through the name field, because saveLayout takes no
    // argument, and the helper returns once the command has ended.
    void save(const QString &name)
    {
        mUi->nameEdit->setText(name);
        mWindow->fileCommands().saveLayout();
        QVERIFY(commandEnded(*mWindow));
    }
    // The file has to be on disk before the command reads it. The comparison becomes active some
    // time after the call, so this waits up to five seconds, then handles queued events so that
    // callers can read the comparison text at once.
    void compareWith(const Layout &other, const QString &name = QStringLiteral("old.lay"))
    {
        writeFile(path(name), layoutFileBytes(other));
        mWindow->compareCommands().compareWithFile(path(name));
        QVERIFY(QTest::qWaitFor([this] { return mWindow->comparison().isActive(); }, 5000));
        QCoreApplication::processEvents();
    }

private slots:
    // Qt Test calls this before every test and every data row, and cleanup after it, so a scenario
    // starts from a new window and leaves nothing in the document for the next.
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }
    void statusTexts_data();
    void statusTexts();
    void resultOfEachCommand_data();
    void resultOfEachCommand();
    void changesShowAtMostOnceAFrame();
    void countsFollowTheCells();
    void perfectCountCheckedAgainstTheChosenCode();
    void comparisonFollowsEditsAndF7GoesThrough();
    void comparisonIsDrawnOverTheGrid();
    void compareWithAFileThatIsNoLayout();
    void everyPartShownKeepsTheWindowAsDesigned();
};

// Each row gives a scenario and the three texts it should leave. The cell and file texts are
// expected to stay right even while the message shows a result instead of the cell.
void TestStatusBar::statusTexts_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("file");
    // What the bar shows: the cell's words, or a result in their place.
    QTest::addColumn<QString>("message");

    QTest::newRow("the pointer over a cell") << Scenario([](TestStatusBar &t) {
        move(t.ui().grid, cellCentre(12, 30), Qt::NoButton);
    }) << "Column 12, row 30: code 0" << "New layout" << "Column 12, row 30: code 0";
    // The pointer is placed on a cell first, so the row shows that the last one used wins: one
    // step right and one down from the corner gives column 1, row 1, not the pointer's 12 and 30.
    QTest::newRow("the cursor moved by keys") << Scenario([](TestStatusBar &t) {
        move(t.ui().grid, cellCentre(12, 30), Qt::NoButton);
        t.ui().grid->setFocus();
        QTest::keyClick(t.ui().grid, Qt::Key_Right);
        QTest::keyClick(t.ui().grid, Qt::Key_Down);
    }) << "Column 1, row 1: code 0" << "New layout" << "Column 1, row 1: code 0";
    // The cell text follows the stroke's last cell, while the message counts the whole stroke.
    QTest::newRow("after a stroke under the pointer") << Scenario([](TestStatusBar &t) {
        stroke(t.ui().grid, {{1, 0}, {2, 0}});
    }) << "Column 2, row 0: code 3" << "New layout — unsaved" << "Painted 2 cells with code 3";
    QTest::newRow("after a Save") << Scenario([](TestStatusBar &t) {
        stroke(t.ui().grid, {{1, 0}});
        t.save(QStringLiteral("stage.lay"));
    }) << "Column 1, row 0: code 3" << "stage.lay — saved" << "Saved stage.lay";
    // A stroke of a single cell is worded with its place instead of a count.
    QTest::newRow("after a change of the saved layout") << Scenario([](TestStatusBar &t) {
        t.save(QStringLiteral("stage.lay"));
        stroke(t.ui().grid, {{4, 4}});
    }) << "Column 4, row 4: code 3" << "stage.lay — unsaved" << "Painted code 3, column 4, row 4";
    // Saved is judged by the layout, not by whether anything was done since: undoing the one
    // stroke brings the saved cells back, and the file text returns to saved.
    QTest::newRow("after an undo back to the saved layout") << Scenario([](TestStatusBar &t) {
        t.save(QStringLiteral("stage.lay"));
        stroke(t.ui().grid, {{4, 4}});
        keys(t.window(), Qt::Key_Z);
    }) << "Column 4, row 4: code 0" << "stage.lay — saved" << "Undid Paint";
    // Clearing also lets go of the file name, so the text is that of a new layout although
    // stage.lay was saved just before.
    QTest::newRow("after a Clear") << Scenario([](TestStatusBar &t) {
        stroke(t.ui().grid, {{4, 4}});
        t.save(QStringLiteral("stage.lay"));
        t.window().fileCommands().clearLayout();
    }) << "Column 4, row 4: code 0" << "New layout — unsaved" << "Layout cleared";
}

void TestStatusBar::statusTexts()
{
    QFETCH(Scenario, scenario);
    QFETCH(QString, cell);
    QFETCH(QString, file);
    QFETCH(QString, message);
    scenario(*this);
    QCoreApplication::processEvents();
    QCOMPARE(bar()->cellText(), cell);
    QCOMPARE(bar()->fileText(), file);
    // Polled for up to a second, since the message may settle later than the cell and file texts.
    QTRY_COMPARE_WITH_TIMEOUT(bar()->currentMessage(), message, 1000);
    // The caption stays the program's.
    QCOMPARE(mWindow->windowTitle(), QStringLiteral("Tessary 1.02"));
    // With no screen reader listening, nothing is told.
    QVERIFY(bar()->findChild<QWidget *>(QStringLiteral("resultNotice"))->isHidden());
}

void TestStatusBar::resultOfEachCommand_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QString>("result");

    QTest::newRow("a cell") << Scenario([](TestStatusBar &t) { stroke(t.ui().grid, {{1, 0}}); })
                            << "Painted code 3, column 1, row 0";
    // The stroke returns to column 2, which counts once: four points, three cells.
    QTest::newRow("a stroke") << Scenario([](TestStatusBar &t) {
        stroke(t.ui().grid, {{1, 0}, {2, 0}, {3, 0}, {2, 0}});
    }) << "Painted 3 cells with code 3";
    // Cell 0 gets another code first, so the fill covers 1024 - 1 = 1023 cells. Recording the step
    // keeps that cell's change apart from the fill's result.
    QTest::newRow("a fill") << Scenario([](TestStatusBar &t) {
        t.document().setCell(0, 1);
        t.document().recordStep();
        t.document().fill({5, 5}, 3, Mirror::Off);
    }) << "Filled 1023 cells with code 3";
    QTest::newRow("an undo") << Scenario([](TestStatusBar &t) {
        t.document().fill({5, 5}, 3, Mirror::Off);
        keys(t.window(), Qt::Key_Z);
    }) << "Undid Fill";
    QTest::newRow("a redo") << Scenario([](TestStatusBar &t) {
        stroke(t.ui().grid, {{1, 0}});
        keys(t.window(), Qt::Key_Z);
        keys(t.window(), Qt::Key_Y);
    }) << "Redid Paint";
    QTest::newRow("a flip") << Scenario([](TestStatusBar &t) {
        stroke(t.ui().grid, {{1, 0}});
        t.window().actions().flipLeftRight->trigger();
    }) << "Flipped left to right";
    QTest::newRow("a block pasted") << Scenario([](TestStatusBar &t) {
        t.document().pasteBlock(CellBlock {3, 2, {1, 1, 1, 1, 1, 1}}, {10, 12}, QStringLiteral("Paste"));
    }) << "Pasted 6 cells at column 10, row 12";
    // Three setters and one recorded step give one result, which names the place and the facing
    // together.
    QTest::newRow("the start moved") << Scenario([](TestStatusBar &t) {
        t.document().setColumn(2);
        t.document().setRow(2);
        t.document().setOrientation(1);
        t.document().recordStep();
    }) << "Start at column 2, row 2, facing left";
    // A copy records no change of the layout, yet its result is told: 3 columns by 2 rows make 6
    // cells.
    QTest::newRow("a copy") << Scenario([](TestStatusBar &t) {
        t.document().setSelection(QRect(0, 0, 3, 2));
        t.window().actions().copy->trigger();
    }) << "Copied 6 cells";
    QTest::newRow("a replace") << Scenario([](TestStatusBar &t) {
        t.document().replaceCode(0, 2, QStringLiteral("Replace Code"));
    }) << "Replaced 1024 cells with code 2";
    QTest::newRow("a Clear") << Scenario([](TestStatusBar &t) {
        stroke(t.ui().grid, {{1, 0}});
        t.window().fileCommands().clearLayout();
    }) << "Layout cleared";
    QTest::newRow("a Save") << Scenario([](TestStatusBar &t) { t.save(QStringLiteral("stage.lay")); })
                            << "Saved stage.lay";
    // The test compares right after the scenario, so events are handled here to let the
    // selection's words arrive. The ranges include both ends.
    QTest::newRow("a selection dragged") << Scenario([](TestStatusBar &t) {
        press(t.ui().grid, cellCentre(1, 0), Qt::LeftButton, {}, Qt::ControlModifier | Qt::ShiftModifier);
        move(t.ui().grid, cellCentre(3, 1), Qt::LeftButton);
        release(t.ui().grid, cellCentre(3, 1), Qt::LeftButton);
        QCoreApplication::processEvents();
    }) << "Selected columns 1 to 3, rows 0 to 1";
    QTest::newRow("Select All") << Scenario([](TestStatusBar &t) {
        t.window().actions().selectAll->trigger();
        QCoreApplication::processEvents();
    }) << "Selected columns 0 to 31, rows 0 to 31";
    // The wording for a single cell is checked midway, because the row's own result can hold just
    // the last message.
    QTest::newRow("one cell selected, then none") << Scenario([](TestStatusBar &t) {
        t.document().setSelection(QRect(4, 2, 1, 1));
        QCoreApplication::processEvents();
        QCOMPARE(t.bar()->currentMessage(), QStringLiteral("Selected column 4, row 2"));
        t.window().actions().selectNone->trigger();
        QCoreApplication::processEvents();
    }) << "Selection dropped";
    // Events are handled after the paste to give a selection message the chance to replace the
    // paste's, which it must not do.
    QTest::newRow("a paste's selection is the paste's") << Scenario([](TestStatusBar &t) {
        t.document().pasteBlock(CellBlock {1, 1, {2}}, {0, 0}, QStringLiteral("Paste"));
        QCoreApplication::processEvents();
    }) << "Pasted 1 cell at column 0, row 0";
    QTest::newRow("a Load") << Scenario([](TestStatusBar &t) {
        writeFile(t.path(QStringLiteral("old.lay")), layoutFileBytes(Layout()));
        t.ui().nameEdit->setText(QStringLiteral("old.lay"));
        t.window().fileCommands().loadLayout();
        QVERIFY(commandEnded(t.window()));
    }) << "Loaded old.lay";
}

// Every result must reach both readers: the message on the bar and the accessible name of the
// notice, which is visible while a listener is set.
void TestStatusBar::resultOfEachCommand()
{
    QFETCH(Scenario, scenario);
    QFETCH(QString, result);
    // As if a screen reader listened: the result is its notice's too.
    GridAnnouncer::setListener([](QAccessibleEvent *) {});
    // The listener is static and would outlive this test. The guard removes it even when a failed
    // check returns early, so that statusTexts still finds the notice hidden.
    auto quiet = qScopeGuard([] { GridAnnouncer::setListener({}); });
    scenario(*this);
    QCOMPARE(bar()->currentMessage(), result);
    const QWidget *notice = bar()->findChild<QWidget *>(QStringLiteral("resultNotice"));
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(notice->accessibleName(), result);
    // The query takes a non-const object, hence the cast; nothing is changed through it.
    QCOMPARE(QAccessible::queryAccessibleInterface(const_cast<QWidget *>(notice))->role(), QAccessible::Notification);
}

// A burst of changes is shown as it stands at most once a frame, its last
// change included; the first change after a quiet while shows at once.
void TestStatusBar::changesShowAtMostOnceAFrame()
{
    int value = 0;
    // Starts at a number that value never takes, so a match proves that a show took place.
    int shownValue = -1;
    int shows = 0;
    StatusParts::FrameRefresh refresh([&] { shownValue = value; ++shows; }, nullptr);
    value = 1;
    refresh.request();
    QCoreApplication::processEvents();
    QCOMPARE(shownValue, 1);

    QElapsedTimer burst;
    burst.start();
    while (burst.elapsed() < 100) {
        ++value;
        refresh.request();
        QCoreApplication::processEvents();
    }
    const qint64 lasted = burst.elapsed();
    // The last change may still be waiting for its frame when the loop ends, so it is polled for.
    QTRY_COMPARE(shownValue, value);
    // Allows one show from before the burst, one for each full frame within it and one after it.
    // Were a frame 20 ms, a burst of 100 ms could give at most 2 + 5 = 7.
    QVERIFY2(shows <= 2 + lasted / StatusParts::FrameRefresh::FrameMilliseconds,
             qPrintable(QStringLiteral("%1 shows in %2 ms").arg(shows).arg(lasted)));
    // Without more changes than shows, the limit above would say nothing about merging.
    QVERIFY(value > shows);
}

void TestStatusBar::countsFollowTheCells()
{
    QTRY_COMPARE(facts()->countsText(), QStringLiteral("0: 1024  1: 0  2: 0  3: 0  4: 0  5: 0"));
    stroke(mUi->grid, {{1, 0}, {2, 0}});
    QTRY_COMPARE(facts()->countsText(), countsOf(mDocument->layout()));
    Layout loaded;
    // 1024 is 5 × 204 + 4, so codes 0 to 3 get 205 cells each, code 4 gets 204 and code 5 none.
    for (int index = 0; index < CellCount; ++index)
        loaded.cells[size_t(index)] = CellCode(index % 5);
    writeFile(path(QStringLiteral("loaded.lay")), layoutFileBytes(loaded));
    mUi->nameEdit->setText(QStringLiteral("loaded.lay"));
    mWindow->fileCommands().loadLayout();
    QVERIFY(commandEnded(*mWindow));
    QTRY_COMPARE(facts()->countsText(), QStringLiteral("0: 205  1: 205  2: 205  3: 205  4: 204  5: 0"));
    // Loading is a step that can be undone, which brings back the two painted cells and their
    // counts.
    keys(*mWindow, Qt::Key_Z);
    QTRY_COMPARE(facts()->countsText(), countsOf(mDocument->layout()));
}

// The code chosen is kept for the next window; Set Perfect from Count is
// one step.
void TestStatusBar::perfectCountCheckedAgainstTheChosenCode()
{
    // Until a code is chosen there is no count to take over, so the command is disabled and the
    // text empty.
    QVERIFY(!mWindow->actions().setPerfectFromCount->isEnabled());
    QCOMPARE(facts()->perfectText(), QString());
    stroke(mUi->grid, {{1, 0}, {2, 0}});
    // The actions' index is one above the code.
    mWindow->actions().countForPerfect[4]->trigger();   // Code 3
    QCOMPARE(EditorSettings::perfectCountCode(), 3);
    QCOMPARE(facts()->perfectText(), QStringLiteral("Rings 2, perfect 0"));
    QVERIFY(facts()->perfectMismatch());

    // Taken after the stroke, so that the difference of one belongs to the command alone.
    const int steps = mDocument->stepCount();
    mWindow->actions().setPerfectFromCount->trigger();
    QCOMPARE(mDocument->perfectCount(), 2);
    QCOMPARE(mDocument->stepCount(), steps + 1);
    QCOMPARE(mWindow->actions().undo->text(), QStringLiteral("Undo Set Perfect from Count"));
    QCoreApplication::processEvents();
    QCOMPARE(facts()->perfectText(), QStringLiteral("Rings 2, perfect 2"));
    QVERIFY(!facts()->perfectMismatch());
    keys(*mWindow, Qt::Key_Z);
    QCOMPARE(mDocument->perfectCount(), 0);

    // Another window of the user starts with the code chosen.
    EditorWindow next;
    QVERIFY(next.actions().countForPerfect[4]->isChecked());
    // The choice carries over but the layout does not: the new window has no cell of code 3.
    QCOMPARE(next.layoutFacts()->perfectText(), QStringLiteral("Rings 0, perfect 0"));
}

void TestStatusBar::comparisonFollowsEditsAndF7GoesThrough()
{
    Layout old;
    // An index is row × 32 + column, so these are (5, 0), (8, 1), (9, 1) and (8, 31).
    for (int index : {5, 40, 41, 1000})
        old.cells[size_t(index)] = 2;
    old.column = 7;
    old.perfectCount = 150;
    const int steps = mDocument->stepCount();
    compareWith(old);
    QCOMPARE(facts()->comparisonText(), QStringLiteral("Compared with old.lay: 4 cells, start, perfect differ"));
    QVERIFY(mWindow->actions().nextDifference->isEnabled());

    // Live: a cell painted to match, one painted to differ.
    mDocument->setCell(40, 2);
    // Cell 40 now matches and cell 0 differs, so the count stays at 4; column 7 makes the starts
    // equal and drops that word.
    mDocument->setCell(0, 4);
    mDocument->setColumn(7);
    QCoreApplication::processEvents();
    QCOMPARE(facts()->comparisonText(), QStringLiteral("Compared with old.lay: 4 cells, perfect differ"));
    mDocument->setPerfectCount(150);
    mDocument->setCell(0, 0);
    mDocument->setCell(5, 2);
    // Index 41 is the one difference left, which also checks the singular wording.
    mDocument->setCell(1000, 2);
    QCoreApplication::processEvents();
    QCOMPARE(facts()->comparisonText(), QStringLiteral("Compared with old.lay: 1 cell differs"));
    // Brings three differences back. With 41 still differing and 40 matched, the cells to visit
    // are 0, 5, 41 and 1000.
    mDocument->setCell(0, 4);
    mDocument->setCell(5, 0);
    mDocument->setCell(1000, 0);

    // F7 and Shift+F7 from the cursor, round the grid; the grid takes the keyboard.
    mUi->grid->setCursorCell({3, 0});
    QList<QPoint> visited;
    for (int k = 0; k < 4; ++k) {
        keys(*mWindow, Qt::Key_F7, Qt::NoModifier);
        visited << mUi->grid->cursorCell();
    }
    // From index 3 the next differences are 5, 41 and 1000, then the search wraps to 0. Shift+F7
    // from there wraps back to 1000.
    QCOMPARE(visited, (QList<QPoint> {{5, 0}, {9, 1}, {8, 31}, {0, 0}}));
    QVERIFY(mUi->grid->hasFocus());
    keys(*mWindow, Qt::Key_F7, Qt::ShiftModifier);
    QCOMPARE(mUi->grid->cursorCell(), QPoint(8, 31));
    // The cell under the cursor tells the other file's code.
    QCOMPARE(bar()->cellText(), QStringLiteral("Column 8, row 31: code 0 (code 2 in old.lay)"));

    // Comparing is no step and changes nothing.
    mDocument->recordStep();
    // The edits above were recorded as one step, so the final count of steps + 1 shows that
    // neither starting nor stopping the comparison added another.
    const Layout now = mDocument->layout();
    mWindow->actions().stopComparing->trigger();
    QCOMPARE(mDocument->layout(), now);
    QCOMPARE(facts()->comparisonText(), QString());
    QVERIFY(!mWindow->actions().nextDifference->isEnabled());
    QCOMPARE(mDocument->stepCount(), steps + 1);
}

// Each differing cell framed as tessary-render --diff frames it, in
// magenta inside a black line; the other start crossed out where it was.
void TestStatusBar::comparisonIsDrawnOverTheGrid()
{
    Layout old;
    old.cells[size_t(cellIndex(3, 3))] = 1;
    old.column = 10;
    old.row = 10;
    compareWith(old);
    const QColor magenta(255, 0, 255);
    QImage grid = mUi->grid->grab().toImage();
    // Cell (3, 3) begins at pixel 72, and 84 is halfway down its left side: black at x 72, magenta
    // at 73. The same spot in the next cell, x 97, must have no frame.
    QCOMPARE(grid.pixelColor(3 * 24, 3 * 24 + 12), QColor(Qt::black));
    QCOMPARE(grid.pixelColor(3 * 24 + 1, 3 * 24 + 12), magenta);
    QVERIFY(grid.pixelColor(4 * 24 + 1, 3 * 24 + 12) != magenta);
    // The middle of cell (10, 10), where the arms of the cross meet.
    QCOMPARE(grid.pixelColor(10 * 24 + 12, 10 * 24 + 12), magenta);

    // Painted to match, the cell loses its frame; the start moved there, the cross goes.
    mDocument->setCell(cellIndex(3, 3), 1);
    mDocument->setColumn(10);
    mDocument->setRow(10);
    // Lets events run for a moment so the comparison catches up with the edits before the grid is
    // drawn again.
    QTest::qWait(50);
    grid = mUi->grid->grab().toImage();
    QVERIFY(grid.pixelColor(3 * 24 + 1, 3 * 24 + 12) != magenta);
    QVERIFY(grid.pixelColor(10 * 24 + 12, 10 * 24 + 12) != magenta);
}

void TestStatusBar::compareWithAFileThatIsNoLayout()
{
    writeFile(path(QStringLiteral("list.txt")), QByteArray("eggs\nmilk\n"));
    QString offered;
    // Stands in for the file dialog: it notes the path it is given to start from and answers with
    // the text file.
    mWindow->compareCommands().setFileChooser([&](const QString &start) {
        offered = start;
        return path(QStringLiteral("list.txt"));
    });
    mUi->nameEdit->setText(QStringLiteral("stage.lay"));
    mWindow->actions().compareWith->trigger();
    // The file is read after the action returns, so the report is waited for. The text is 5 + 5 =
    // 10 bytes long, the size the report must name.
    QVERIFY(QTest::qWaitFor([this] { return !mFixture->reports.isEmpty(); }, 5000));
    // The dialog starts at the file the panel names.
    QCOMPARE(offered, path(QStringLiteral("stage.lay")));
    QVERIFY2(mFixture->reports.front().contains(QStringLiteral("is 10 bytes, not 1032")),
             qPrintable(mFixture->reports.front()));
    QVERIFY(!mWindow->comparison().isActive());
}

// With every part showing, and long names, the window keeps its width and
// the cell's words keep their room.
void TestStatusBar::everyPartShownKeepsTheWindowAsDesigned()
{
    const QString longName = QStringLiteral("the bonus stage of the seventh world, second try, kept for later.lay");
    // Chosen to fill every part: 1024 cells of code 3 against a perfect count of 999 is a
    // mismatch, and the other layout differs in all cells, the start and the perfect count.
    mDocument->fill({0, 0}, 3, Mirror::Off);
    mDocument->setPerfectCount(999);
    mDocument->recordStep();
    save(longName);
    // Leaves the pointer over the last cell, whose column and row both take two digits.
    stroke(mUi->grid, {{31, 31}});
    mWindow->actions().countForPerfect[4]->trigger();
    Layout other;
    other.column = 5;
    other.perfectCount = 3;
    compareWith(other, longName + QStringLiteral(".old"));
    QVERIFY(facts()->comparisonText().contains(QStringLiteral("1024 cells, start, perfect differ")));
    QVERIFY(facts()->perfectMismatch());
    // Measured in the bar's own font, as widths vary between systems.
    const int cellWords =
        bar()->fontMetrics().horizontalAdvance(QStringLiteral("Column 31, row 31: code 5 (code 5 in old.lay)"));
    // A minimum width above 1117 would push the window wider than designed. The status bar must
    // fit its fixed parts and the cell's words together.
    QVERIFY(facts()->minimumSizeHint().width() <= 1117);
    QVERIFY(bar()->minimumSizeHint().width() + cellWords <= 1117);
    QCOMPARE(mWindow->size(), QSize(1117, mWindow->menuBar()->height() + 769 + facts()->height() + bar()->height()));
}

// Makes the main function that runs the private slots. The moc output is included below because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestStatusBar)
#include "test_statusbar.moc"
