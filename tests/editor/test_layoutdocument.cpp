// The document without a display: the order in which it tells its views of
// changes, what a step of its history keeps, that undo and redo give back
// every byte, and the history's bounds.
#include "editor/LayoutDocument.h"
#include "editor/LayoutStep.h"
#include "layout/LayoutCodec.h"
#include "support/BufferSource.h"
#include "support/DocumentLog.h"
#include "support/ScriptedBoxes.h"
#include "layout/CellBlock.h"
#include "layout/LayoutText.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

using Edit = std::function<void(LayoutDocument &)>;

// Every cell painted, and every start value changed, as a Load would.
void changeEverything(LayoutDocument &document, int seed)
{
    for (int index = 0; index < CellCount; ++index)
        document.setCell(index, CellCode((index + seed) % (MaxCellCode + 1)));
    document.setOrientation((seed + 1) % OrientationCount);
    document.setColumn((seed + 2) % (MaxStartPosition + 1));
    document.setRow((seed + 3) % (MaxStartPosition + 1));
    document.setPerfectCount((seed + 4) % PerfectCountLimit);
}

constexpr int OrientationByte = CellCount;
constexpr int ColumnByte = CellCount + 2;
constexpr int RowByte = CellCount + 4;
constexpr int HighByte = CellCount + 6;
constexpr int LowByte = CellCount + 7;

Layout withCells(Layout layout, const QList<QPoint> &cells, CellCode code)
{
    for (const QPoint &cell : cells)
        layout.cells[size_t(cellIndex(cell.x(), cell.y()))] = code;
    return layout;
}

Layout withStart(Layout layout, int orientation, int column, int row)
{
    layout.orientation = orientation;
    layout.column = column;
    layout.row = row;
    return layout;
}

QStringList cellEntries(std::function<int(int index)> code)
{
    QStringList entries;
    for (int index = 0; index < CellCount; ++index)
        entries << QStringLiteral("cell %1 %2").arg(index).arg(code(index));
    return entries;
}

} // namespace

Q_DECLARE_METATYPE(Layout)

class TestLayoutDocument : public QObject
{
    Q_OBJECT

private slots:
    void readSetsEachValueAsItComes_data();
    void readSetsEachValueAsItComes();
    void clearSetsEveryValueInFileOrder();
    void valuesOutOfRangeAreIgnored_data();
    void valuesOutOfRangeAreIgnored();
    void stepRoundTrip_data();
    void stepRoundTrip();
    void nothingChangedNoStep();
    void newStepDropsTheRedoSteps();
    void undoRecordsWhatIsPending();
    void redoRecordsWhatIsPending();
    void aStrokeIsOneStepAndHoldsTheHistory();
    void actionsFollowTheHistory();
    void boundedInStepsAndBytes();
    void editsMakeOneStepOrNone_data();
    void editsMakeOneStepOrNone();
    void loadAndClearDropTheSelection();
    void undoAndRedoGiveTheSelectionBack();
    void replaceCodeInTheSelectionOrEverywhere();
    void keyEditsWaitForTheStroke();
    void unsavedFollowsTheSavedLayout();
};

void TestLayoutDocument::readSetsEachValueAsItComes_data()
{
    QTest::addColumn<int>("rowByte");
    QTest::addColumn<qsizetype>("failAt");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("afterCells");
    QTest::addColumn<ReadResult>("result");

    QTest::newRow("whole file") << 7 << qsizetype(-1) << QList<bool>()
            << QStringList{"orientation 2", "column 5", "row 7", "perfect 300"} << ReadResult::Completed;
    QTest::newRow("a failure at the orientation byte keeps the cells") << 7 << qsizetype(OrientationByte)
            << QList<bool>() << QStringList() << ReadResult::Failed;
    QTest::newRow("No at the row question keeps what came before") << 40 << qsizetype(-1) << QList<bool>{false}
            << QStringList{"orientation 2", "column 5"} << ReadResult::Aborted;
    QTest::newRow("Yes at the row question resets it") << 40 << qsizetype(-1) << QList<bool>{true}
            << QStringList{"orientation 2", "column 5", "row 0", "perfect 300"} << ReadResult::Completed;
}

void TestLayoutDocument::readSetsEachValueAsItComes()
{
    QFETCH(int, rowByte);
    QFETCH(qsizetype, failAt);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, afterCells);
    QFETCH(ReadResult, result);

    QByteArray file(LayoutFileSize, '\0');
    for (int index = 0; index < CellCount; ++index)
        file[index] = char(index % (MaxCellCode + 1));
    file[OrientationByte] = char(128);
    file[ColumnByte] = 5;
    file[RowByte] = char(rowByte);
    file[HighByte] = 1;
    file[LowByte] = 44;

    LayoutDocument document;
    for (int index = 0; index < CellCount; ++index)
        document.setCell(index, MaxCellCode);
    document.setOrientation(3);
    DocumentLog log(document);

    QStringList shown;
    ScriptedBoxes boxes(shown, answers);
    BufferSource source(file);
    source.failAt(failAt);
    QCOMPARE(document.read(source, true, boxes), result);
    QCOMPARE(log.entries(), cellEntries([](int index) { return index % (MaxCellCode + 1); }) + afterCells);
    // The read is no step until the Load has dealt with how it ended.
    QCOMPARE(document.stepCount(), 0);
    QVERIFY(document.recordStep());
}

void TestLayoutDocument::clearSetsEveryValueInFileOrder()
{
    LayoutDocument document;
    changeEverything(document, 1);
    QVERIFY(document.recordStep());
    DocumentLog log(document);

    document.clear(QStringLiteral("Clear"));
    QCOMPARE(log.entries(), cellEntries([](int) { return 0; })
                                << "orientation 0" << "column 0" << "row 0" << "perfect 0");
    QVERIFY(document.layout() == Layout());
    QCOMPARE(document.stepCount(), 2);
}

void TestLayoutDocument::valuesOutOfRangeAreIgnored_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::newRow("cell code 6") << Edit([](LayoutDocument &d) { d.setCell(10, 6); });
    QTest::newRow("cell index 1024") << Edit([](LayoutDocument &d) { d.setCell(CellCount, 1); });
    QTest::newRow("cell index -1") << Edit([](LayoutDocument &d) { d.setCell(-1, 1); });
    QTest::newRow("orientation 4") << Edit([](LayoutDocument &d) { d.setOrientation(4); });
    QTest::newRow("column 32") << Edit([](LayoutDocument &d) { d.setColumn(32); });
    QTest::newRow("row -1") << Edit([](LayoutDocument &d) { d.setRow(-1); });
    QTest::newRow("count 1000") << Edit([](LayoutDocument &d) { d.setPerfectCount(1000); });
}

void TestLayoutDocument::valuesOutOfRangeAreIgnored()
{
    QFETCH(Edit, edit);
    LayoutDocument document;
    DocumentLog log(document);
    edit(document);
    QVERIFY(log.entries().isEmpty());
    QVERIFY(document.layout() == Layout());
}

void TestLayoutDocument::stepRoundTrip_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("cells");   // cells the step keeps
    QTest::addColumn<QStringList>("undoChanges");

    QTest::newRow("one cell") << Edit([](LayoutDocument &d) { d.setCell(37, 4); }) << 1
                              << QStringList {"cell 37 0"};
    QTest::newRow("a stroke, one cell painted twice") << Edit([](LayoutDocument &d) {
        for (int column : {3, 4, 5, 4})
            d.setCell(cellIndex(column, 7), 2);
    }) << 3 << QStringList {"cell 227 0", "cell 228 0", "cell 229 0"};
    QTest::newRow("orientation") << Edit([](LayoutDocument &d) { d.setOrientation(3); }) << 0
                                 << QStringList {"orientation 0"};
    QTest::newRow("start position") << Edit([](LayoutDocument &d) {
        d.setColumn(31);
        d.setRow(12);
    }) << 0 << QStringList {"column 0", "row 0"};
    QTest::newRow("perfect count") << Edit([](LayoutDocument &d) { d.setPerfectCount(999); }) << 0
                                   << QStringList {"perfect 0"};
    QTest::newRow("cell set back within the step") << Edit([](LayoutDocument &d) {
        d.setCell(5, 3);
        d.setCell(5, 0);
        d.setColumn(4);
    }) << 0 << QStringList {"column 0"};
    QStringList everything;
    for (int index = 0; index < CellCount; ++index) {
        if (index % 6 != 0)
            everything << QStringLiteral("cell %1 0").arg(index);
    }
    everything << "orientation 0" << "column 0" << "row 0" << "perfect 0";
    QTest::newRow("everything, as a Load") << Edit([](LayoutDocument &d) {
        changeEverything(d, 0);
        d.setColumn(9);
        d.setRow(30);
        d.setOrientation(2);
        d.setPerfectCount(512);
    }) << CellCount - CellCount / 6 - 1 << everything;
}

void TestLayoutDocument::stepRoundTrip()
{
    QFETCH(Edit, edit);
    QFETCH(int, cells);
    QFETCH(QStringList, undoChanges);

    LayoutDocument document;
    const QByteArray before = layoutFileBytes(document.layout());
    edit(document);
    const QByteArray after = layoutFileBytes(document.layout());
    QVERIFY(document.recordStep());
    QCOMPARE(document.stepCount(), 1);

    // Undo sets back exactly what changed, through the document's setters,
    // so the views hear of each value.
    DocumentLog log(document);
    document.undo();
    QCOMPARE(log.entries(), undoChanges);
    QCOMPARE(layoutFileBytes(document.layout()), before);
    document.redo();
    QCOMPARE(layoutFileBytes(document.layout()), after);
    document.undo();
    document.redo();
    QCOMPARE(layoutFileBytes(document.layout()), after);
    QVERIFY(document.canUndo() && !document.canRedo());
    QCOMPARE(document.codeCounts(), codeCounts(document.layout()));

    LayoutDocument reference;
    edit(reference);
    LayoutStep step(reference, Layout {}, reference.layout(), QRect(), QRect());
    QCOMPARE(step.cellCount(), cells);
}

void TestLayoutDocument::nothingChangedNoStep()
{
    LayoutDocument document;
    document.setCell(10, 0);   // a cell painted with the code it has
    document.clear(QStringLiteral("Clear"));          // a Clear of a cleared layout
    QVERIFY(!document.recordStep());
    QCOMPARE(document.stepCount(), 0);
    QVERIFY(!document.canUndo());
}

void TestLayoutDocument::newStepDropsTheRedoSteps()
{
    LayoutDocument document;
    for (int column = 1; column <= 3; ++column) {
        document.setColumn(column);
        QVERIFY(document.recordStep());
    }
    document.undo();
    document.undo();
    QCOMPARE(document.column(), 1);
    QVERIFY(document.canRedo());

    document.setRow(8);
    QVERIFY(document.recordStep());
    QVERIFY(!document.canRedo());
    QCOMPARE(document.stepCount(), 2);
    document.redo();   // nothing left to redo
    QCOMPARE(document.column(), 1);
    QCOMPARE(document.row(), 8);
}

void TestLayoutDocument::undoRecordsWhatIsPending()
{
    LayoutDocument document;
    document.setPerfectCount(5);
    QVERIFY(document.recordStep());
    // A change not yet recorded becomes a step of its own, so undo takes
    // back that change and no more.
    document.setPerfectCount(6);
    document.undo();
    QCOMPARE(document.perfectCount(), 5);
    document.undo();
    QCOMPARE(document.perfectCount(), 0);
}

void TestLayoutDocument::redoRecordsWhatIsPending()
{
    LayoutDocument document;
    document.setColumn(1);
    QVERIFY(document.recordStep());
    document.undo();
    // A change after an undo is a new step: it keeps what the user did and
    // drops the undone step, so redo has nothing left to bring back.
    document.setPerfectCount(6);
    document.redo();
    QCOMPARE(document.column(), 0);
    QCOMPARE(document.perfectCount(), 6);
    QVERIFY(!document.canRedo());
    document.undo();
    QCOMPARE(document.perfectCount(), 0);
    QCOMPARE(document.column(), 0);
}

void TestLayoutDocument::aStrokeIsOneStepAndHoldsTheHistory()
{
    LayoutDocument document;
    document.setCell(1, 1);
    QVERIFY(document.recordStep());

    document.beginStroke();
    document.setCell(2, 2);
    document.setCell(3, 2);
    // Neither moves while the stroke runs, and nothing is recorded yet.
    document.undo();
    document.redo();
    QCOMPARE(document.cell(1), CellCode(1));
    QCOMPARE(document.cell(3), CellCode(2));
    QCOMPARE(document.stepCount(), 1);
    document.endStroke();
    QCOMPARE(document.stepCount(), 2);

    document.undo();
    QCOMPARE(document.cell(2), CellCode(0));
    QCOMPARE(document.cell(3), CellCode(0));
    QCOMPARE(document.cell(1), CellCode(1));
}

void TestLayoutDocument::actionsFollowTheHistory()
{
    LayoutDocument document;
    QAction *undo = document.createUndoAction(&document);
    QAction *redo = document.createRedoAction(&document);
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());

    document.setColumn(4);
    QVERIFY(document.recordStep());
    QVERIFY(undo->isEnabled() && !redo->isEnabled());

    // The action runs the document's undo, which records the pending change
    // first: the stack's own would leave it out of the history.
    document.setRow(9);
    undo->trigger();
    QCOMPARE(document.row(), 0);
    QCOMPARE(document.column(), 4);
    QVERIFY(redo->isEnabled());
    redo->trigger();
    QCOMPARE(document.row(), 9);
    undo->trigger();
    undo->trigger();
    QCOMPARE(document.column(), 0);
    QVERIFY(!undo->isEnabled());
}

void TestLayoutDocument::boundedInStepsAndBytes()
{
    LayoutDocument document;
    constexpr int Steps = LayoutDocument::MaxSteps + 100;
    QByteArray afterFirstDropped;
    for (int seed = 0; seed < Steps; ++seed) {
        changeEverything(document, seed);
        QVERIFY(document.recordStep());
        if (seed == Steps - LayoutDocument::MaxSteps - 1)
            afterFirstDropped = layoutFileBytes(document.layout());
    }
    QCOMPARE(document.stepCount(), LayoutDocument::MaxSteps);
    QVERIFY2(document.historyBytes() <= LayoutDocument::MaxBytes, qPrintable(QString::number(document.historyBytes())));

    // The oldest went: undoing all that is kept ends after the hundredth step.
    while (document.canUndo())
        document.undo();
    QCOMPARE(layoutFileBytes(document.layout()), afterFirstDropped);

    // A step keeps what changed: a stroke of a few cells takes little room.
    LayoutDocument small;
    for (int column = 0; column < 8; ++column)
        small.setCell(column, 1);
    QVERIFY(small.recordStep());
    QVERIFY(small.historyBytes() < LayoutStep::maxCost() - CellCount / 2);
}

// Actions need a QGuiApplication; the platform is offscreen.
void TestLayoutDocument::editsMakeOneStepOrNone_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("steps");
    QTest::addColumn<Layout>("expected");
    QTest::addColumn<QString>("name");   // the last step's, as Edit shows it; none without a step

    QTest::newRow("a fill") << Edit([](LayoutDocument &d) { d.fill({3, 3}, 2, Mirror::Off); }) << 1
                            << withCells(Layout(), cellsOf(allCells()), 2) << QStringLiteral("Fill");
    QTest::newRow("a fill with the code the region has")
        << Edit([](LayoutDocument &d) { d.fill({3, 3}, 0, Mirror::BothWays); }) << 0 << Layout() << QString();
    QTest::newRow("a mirrored rectangle")
        << Edit([](LayoutDocument &d) { d.fillRectangle({1, 1, 2, 2}, 4, Mirror::LeftRight); }) << 1
        << withCells(Layout(), {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {30, 1}, {29, 1}, {30, 2}, {29, 2}}, 4)
        << QStringLiteral("Rectangle");
    QTest::newRow("a flip of a selection of equal cells") << Edit([](LayoutDocument &d) {
        d.setSelection(QRect(0, 0, 4, 4));
        d.transform(Transform::FlipTopBottom, QStringLiteral("Flip"));
    }) << 0 << Layout() << QString();
    QTest::newRow("a flip of the empty layout turns its start") << Edit([](LayoutDocument &d) {
        d.transform(Transform::FlipTopBottom, QStringLiteral("Flip"));
    }) << 1 << withStart(Layout(), 2, 0, 31) << QStringLiteral("Flip");
    QTest::newRow("a move of a painted layout") << Edit([](LayoutDocument &d) {
        d.setCell(0, 1);
        d.recordStep();
        d.transform(Transform::MoveDown, QStringLiteral("Move"));
    }) << 2 << withStart(withCells(Layout(), {{0, 1}}, 1), 0, 0, 1) << QStringLiteral("Move");
    // The start off the diagonal, so that its column and row differ.
    QTest::newRow("a move of a start off the diagonal") << Edit([](LayoutDocument &d) {
        d.setColumn(5);
        d.setRow(6);
        d.recordStep();
        d.transform(Transform::MoveUp, QStringLiteral("Move"));
    }) << 2 << withStart(Layout(), 0, 5, 5) << QStringLiteral("Move");
    // Its row equals its column, which is set first.
    QTest::newRow("a pasted layout with another start") << Edit([](LayoutDocument &d) {
        d.pasteLayout(withStart(withCells(Layout(), {{4, 9}}, 3), 1, 12, 12), QStringLiteral("Paste"));
    }) << 1 << withStart(withCells(Layout(), {{4, 9}}, 3), 1, 12, 12) << QStringLiteral("Paste");
    QTest::newRow("a block pasted") << Edit([](LayoutDocument &d) {
        d.pasteBlock(CellBlock {2, 1, {5, 5}}, {30, 31}, QStringLiteral("Paste"));
    }) << 1 << withCells(Layout(), {{30, 31}, {31, 31}}, 5) << QStringLiteral("Paste");
    QTest::newRow("Delete without a selection") << Edit([](LayoutDocument &d) {
        d.setCell(0, 1);
        d.recordStep();
        d.eraseSelection(QStringLiteral("Delete"));
    }) << 1 << withCells(Layout(), {{0, 0}}, 1) << QStringLiteral("Paint");
    QTest::newRow("a layout out of range pasted") << Edit([](LayoutDocument &d) {
        Layout bad;
        bad.column = 40;
        d.pasteLayout(bad, QStringLiteral("Paste"));
    }) << 0 << Layout() << QString();
}

void TestLayoutDocument::editsMakeOneStepOrNone()
{
    QFETCH(Edit, edit);
    QFETCH(int, steps);
    QFETCH(Layout, expected);
    QFETCH(QString, name);
    LayoutDocument document;
    QObject parent;
    const QAction *undo = document.createUndoAction(&parent);
    edit(document);
    QCOMPARE(document.stepCount(), steps);
    QCOMPARE(undo->text(), name.isEmpty() ? QStringLiteral("Undo") : QStringLiteral("Undo %1").arg(name));
    QCOMPARE(layoutText(document.layout()), layoutText(expected));
    // Nothing is left pending for the next action to take along.
    QVERIFY(!document.recordStep());
    // The counts kept as the cells change agree with a count of the cells,
    // through the history too.
    QCOMPARE(document.codeCounts(), codeCounts(document.layout()));
    while (document.canUndo())
        document.undo();
    QCOMPARE(document.codeCounts(), codeCounts(Layout()));
    while (document.canRedo())
        document.redo();
    QCOMPARE(document.codeCounts(), codeCounts(expected));
}

void TestLayoutDocument::loadAndClearDropTheSelection()
{
    LayoutDocument document;
    QSignalSpy selections(&document, &LayoutDocument::selectionChanged);
    document.setSelection(QRect(30, 30, 5, 5));
    QCOMPARE(document.selection(), QRect(30, 30, 2, 2));
    document.clear(QStringLiteral("Clear"));
    QCOMPARE(document.selection(), QRect());
    document.setSelection(QRect(1, 1, 1, 1));
    QStringList shown;
    ScriptedBoxes boxes(shown);
    BufferSource source(QByteArray(LayoutFileSize, '\0'));
    document.read(source, true, boxes);
    QCOMPARE(document.selection(), QRect());
    QCOMPARE(selections.count(), 4);
}

// The selection before a step comes back with its undo, the one after with
// its redo; a step that left the selection as it was leaves it alone.
void TestLayoutDocument::undoAndRedoGiveTheSelectionBack()
{
    LayoutDocument document;
    const QRect chosen(1, 1, 2, 2);
    document.setSelection(chosen);
    document.pasteBlock(CellBlock {2, 1, {5, 5}}, {10, 12}, QStringLiteral("Paste"));
    const QRect pasted(10, 12, 2, 1);
    QCOMPARE(document.selection(), pasted);
    document.undo();
    QCOMPARE(document.selection(), chosen);
    document.redo();
    QCOMPARE(document.selection(), pasted);

    // A flip of the selection, then a Clear that drops it.
    document.transform(Transform::FlipLeftRight, QStringLiteral("Flip"));
    document.setCell(0, 2);
    document.clear(QStringLiteral("Clear"));
    QCOMPARE(document.selection(), QRect());
    document.undo();
    QCOMPARE(document.selection(), pasted);
    document.redo();
    QCOMPARE(document.selection(), QRect());

    // A paint step, made with another selection chosen since, leaves the
    // selection as the user has it.
    document.undo();
    document.setSelection(QRect(20, 20, 3, 3));
    document.setCell(100, 4);
    QVERIFY(document.recordStep());
    document.setSelection(QRect(5, 5, 1, 1));
    document.undo();
    QCOMPARE(document.selection(), QRect(5, 5, 1, 1));
}

// The selection's cells of the code, or without a selection every one, the
// mirror aside: one step, and none when no cell holds the code.
void TestLayoutDocument::replaceCodeInTheSelectionOrEverywhere()
{
    LayoutDocument document;
    const QAction *undo = document.createUndoAction(&document);
    for (int index : {0, 33, 34, 500, 1023})
        document.setCell(index, 3);
    document.setCell(35, 4);
    QVERIFY(document.recordStep());
    const int steps = document.stepCount();

    document.setSelection(QRect(0, 1, 3, 1));   // cells 32, 33, 34
    QCOMPARE(document.replaceCode(3, 5, QStringLiteral("Replace Code")), 2);
    QCOMPARE(document.cell(33), CellCode(5));
    QCOMPARE(document.cell(34), CellCode(5));
    QCOMPARE(document.cell(0), CellCode(3));
    QCOMPARE(document.cell(35), CellCode(4));
    QCOMPARE(document.stepCount(), steps + 1);
    QCOMPARE(undo->text(), QStringLiteral("Undo Replace Code"));

    document.setSelection(QRect());
    QCOMPARE(document.replaceCode(3, 1, QStringLiteral("Replace Code")), 3);
    for (int index : {0, 500, 1023})
        QCOMPARE(document.cell(index), CellCode(1));
    QCOMPARE(document.cell(31), CellCode(0));   // no mirror image
    QCOMPARE(document.replaceCode(3, 1, QStringLiteral("Replace Code")), 0);
    QCOMPARE(document.stepCount(), steps + 2);
    document.undo();
    QCOMPARE(document.cell(1023), CellCode(3));
}

void TestLayoutDocument::keyEditsWaitForTheStroke()
{
    LayoutDocument document;
    document.setCell(0, 3);
    QVERIFY(document.recordStep());
    document.setSelection(QRect(0, 0, 1, 1));
    document.beginStroke();
    document.transform(Transform::FlipLeftRight, QStringLiteral("Flip"));
    document.eraseSelection(QStringLiteral("Delete"));
    document.pasteBlock(CellBlock {1, 1, {5}}, {0, 0}, QStringLiteral("Paste"));
    QCOMPARE(document.cell(0), CellCode(3));
    // A fill is a gesture of the stroke itself, and part of its step.
    document.fill({5, 5}, 1, Mirror::Off);
    document.endStroke();
    QCOMPARE(document.stepCount(), 2);
    QCOMPARE(document.cell(cellIndex(31, 31)), CellCode(1));
}


// Unsaved is the recorded layout against the one last loaded or saved: a
// step makes it so, an undo back to that layout does not. The history tells
// how it moved and by which step.
void TestLayoutDocument::unsavedFollowsTheSavedLayout()
{
    LayoutDocument document;
    QSignalSpy stepped(&document, &LayoutDocument::stepped);
    QVERIFY(!document.isUnsaved());
    document.setCell(3, 2);
    // Pending changes are no part of it until they are a step.
    QVERIFY(!document.isUnsaved());
    document.recordStep(QStringLiteral("Paint"));
    QVERIFY(document.isUnsaved());
    document.setSavedLayout(document.layout());
    QVERIFY(!document.isUnsaved());
    document.fill({10, 10}, 4, Mirror::Off);
    QVERIFY(document.isUnsaved());
    document.undo();
    QVERIFY(!document.isUnsaved());
    document.undo();
    QVERIFY(document.isUnsaved());
    document.redo();
    QVERIFY(!document.isUnsaved());

    const QList<QPair<StepMove, QString>> moves {{StepMove::Recorded, "Paint"}, {StepMove::Recorded, "Fill"},
                                                 {StepMove::Undone, "Fill"},    {StepMove::Undone, "Paint"},
                                                 {StepMove::Redone, "Paint"}};
    QCOMPARE(stepped.size(), moves.size());
    for (int k = 0; k < moves.size(); ++k) {
        QCOMPARE(stepped[k][0].value<StepMove>(), moves[k].first);
        QCOMPARE(stepped[k][1].toString(), moves[k].second);
    }
    // Nothing to undo: no move told.
    document.undo();
    document.undo();
    QCOMPARE(stepped.size(), moves.size() + 1);
}

QTEST_MAIN(TestLayoutDocument)
#include "test_layoutdocument.moc"
