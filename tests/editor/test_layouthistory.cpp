// The layout's undo history on a layout held in memory: what a step keeps,
// that undo and redo give back every byte, and the history's bounds.
#include "editor/LayoutHistory.h"
#include "editor/LayoutStep.h"
#include "layout/LayoutFile.h"
#include "support/MemoryLayout.h"

#include <QTest>

#include <functional>

namespace {

using Edit = std::function<void(LayoutRecord &)>;

// Every cell painted, and every start value changed, as a Load would.
void changeEverything(LayoutRecord &layout, int seed)
{
    for (int index = 0; index < CellCount; ++index)
        layout.setCell(index, CellCode((index + seed) % (MaxCellCode + 1)));
    layout.setOrientation((seed + 1) % OrientationCount);
    layout.setColumn((seed + 2) % (MaxStartPosition + 1));
    layout.setRow((seed + 3) % (MaxStartPosition + 1));
    layout.setPerfectCount((seed + 4) % PerfectCountLimit);
}

} // namespace

class TestLayoutHistory : public QObject
{
    Q_OBJECT

private slots:
    void stepRoundTrip_data();
    void stepRoundTrip();
    void nothingChangedNoStep();
    void newStepDropsTheRedoSteps();
    void undoRecordsWhatIsPending();
    void redoRecordsWhatIsPending();
    void boundedInStepsAndBytes();
};

void TestLayoutHistory::stepRoundTrip_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("cells");   // cells the step keeps
    QTest::addColumn<QStringList>("undoCalls");

    QTest::newRow("one cell") << Edit([](LayoutRecord &l) { l.setCell(37, 4); }) << 1
                              << QStringList {"setCell 37 0"};
    QTest::newRow("a stroke, one cell painted twice") << Edit([](LayoutRecord &l) {
        for (int column : {3, 4, 5, 4})
            l.setCell(cellIndex(column, 7), 2);
    }) << 3 << QStringList {"setCell 227 0", "setCell 228 0", "setCell 229 0"};
    QTest::newRow("orientation") << Edit([](LayoutRecord &l) { l.setOrientation(3); }) << 0
                                 << QStringList {"setOrientation 0"};
    QTest::newRow("start position") << Edit([](LayoutRecord &l) {
        l.setColumn(31);
        l.setRow(12);
    }) << 0 << QStringList {"setColumn 0", "setRow 0"};
    QTest::newRow("perfect count") << Edit([](LayoutRecord &l) { l.setPerfectCount(999); }) << 0
                                   << QStringList {"setPerfectCount 0"};
    QTest::newRow("cell set back within the step") << Edit([](LayoutRecord &l) {
        l.setCell(5, 3);
        l.setCell(5, 0);
        l.setColumn(4);
    }) << 0 << QStringList {"setColumn 0"};
    QStringList everything;
    for (int index = 0; index < CellCount; ++index) {
        if (index % 6 != 0)
            everything << QStringLiteral("setCell %1 0").arg(index);
    }
    everything << "setOrientation 0" << "setColumn 0" << "setRow 0" << "setPerfectCount 0";
    QTest::newRow("everything, as a Load") << Edit([](LayoutRecord &l) {
        changeEverything(l, 0);
        l.setColumn(9);
        l.setRow(30);
        l.setOrientation(2);
        l.setPerfectCount(512);
    }) << CellCount - CellCount / 6 - 1 << everything;
}

void TestLayoutHistory::stepRoundTrip()
{
    QFETCH(Edit, edit);
    QFETCH(int, cells);
    QFETCH(QStringList, undoCalls);

    MemoryLayout layout;
    LayoutHistory history(layout);
    history.restart();
    const QByteArray before = layoutFileBytes(layout);
    edit(layout);
    const QByteArray after = layoutFileBytes(layout);
    QVERIFY(history.recordStep());
    QCOMPARE(history.count(), 1);

    // Undo sets back exactly what changed, through the record's setters.
    layout.setLogging(true);
    history.undo();
    QCOMPARE(layout.log(), undoCalls);
    QCOMPARE(layoutFileBytes(layout), before);
    QVERIFY(layout.valid());
    history.redo();
    QCOMPARE(layoutFileBytes(layout), after);
    history.undo();
    history.redo();
    QCOMPARE(layoutFileBytes(layout), after);
    QVERIFY(history.canUndo() && !history.canRedo());

    MemoryLayout reference;
    edit(reference);
    LayoutStep step(reference, Layout {}, layoutOf(reference));
    QCOMPARE(step.cellCount(), cells);
}

void TestLayoutHistory::nothingChangedNoStep()
{
    MemoryLayout layout;
    LayoutHistory history(layout);
    history.restart();
    layout.setCell(10, 0);          // a cell painted with the code it has
    clearLayoutRecord(layout);      // a Clear of a cleared layout
    QVERIFY(!history.recordStep());
    QCOMPARE(history.count(), 0);
    QVERIFY(!history.canUndo());
}

void TestLayoutHistory::newStepDropsTheRedoSteps()
{
    MemoryLayout layout;
    LayoutHistory history(layout);
    history.restart();
    for (int column = 1; column <= 3; ++column) {
        layout.setColumn(column);
        QVERIFY(history.recordStep());
    }
    history.undo();
    history.undo();
    QCOMPARE(layout.column(), 1);
    QVERIFY(history.canRedo());

    layout.setRow(8);
    QVERIFY(history.recordStep());
    QVERIFY(!history.canRedo());
    QCOMPARE(history.count(), 2);
    history.redo();   // nothing left to redo
    QCOMPARE(layout.column(), 1);
    QCOMPARE(layout.row(), 8);
}

void TestLayoutHistory::undoRecordsWhatIsPending()
{
    MemoryLayout layout;
    LayoutHistory history(layout);
    history.restart();
    layout.setPerfectCount(5);
    QVERIFY(history.recordStep());
    // A change not yet recorded becomes a step of its own, so undo takes
    // back that change and no more.
    layout.setPerfectCount(6);
    history.undo();
    QCOMPARE(layout.perfectCount(), 5);
    history.undo();
    QCOMPARE(layout.perfectCount(), 0);
}

void TestLayoutHistory::redoRecordsWhatIsPending()
{
    MemoryLayout layout;
    LayoutHistory history(layout);
    history.restart();
    layout.setColumn(1);
    QVERIFY(history.recordStep());
    history.undo();
    // A change after an undo is a new step: it keeps what the user did and
    // drops the undone step, so redo has nothing left to bring back.
    layout.setPerfectCount(6);
    history.redo();
    QCOMPARE(layout.column(), 0);
    QCOMPARE(layout.perfectCount(), 6);
    QVERIFY(!history.canRedo());
    history.undo();
    QCOMPARE(layout.perfectCount(), 0);
    QCOMPARE(layout.column(), 0);
}

void TestLayoutHistory::boundedInStepsAndBytes()
{
    MemoryLayout layout;
    LayoutHistory history(layout);
    history.restart();
    constexpr int Steps = LayoutHistory::MaxSteps + 100;
    QByteArray afterFirstDropped;
    for (int seed = 0; seed < Steps; ++seed) {
        changeEverything(layout, seed);
        QVERIFY(history.recordStep());
        if (seed == Steps - LayoutHistory::MaxSteps - 1)
            afterFirstDropped = layoutFileBytes(layout);
    }
    QCOMPARE(history.count(), LayoutHistory::MaxSteps);
    QVERIFY2(history.bytes() <= LayoutHistory::MaxBytes, qPrintable(QString::number(history.bytes())));

    // The oldest went: undoing all that is kept ends after the hundredth step.
    while (history.canUndo())
        history.undo();
    QCOMPARE(layoutFileBytes(layout), afterFirstDropped);

    // A step keeps what changed: a stroke of a few cells takes little room.
    MemoryLayout small;
    LayoutHistory strokes(small);
    strokes.restart();
    for (int column = 0; column < 8; ++column)
        small.setCell(column, 1);
    QVERIFY(strokes.recordStep());
    QVERIFY(strokes.bytes() < LayoutStep::maxCost() - CellCount / 2);
}

QTEST_GUILESS_MAIN(TestLayoutHistory)
#include "test_layouthistory.moc"
