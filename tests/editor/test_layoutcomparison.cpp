// The comparison of the document with another layout: it follows every kind
// of change as a fresh comparison would find it, and finds the differences
// in reading order, round the grid.
#include "editor/LayoutComparison.h"
#include "editor/LayoutDocument.h"
#include "layout/CellBlock.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

using Edit = std::function<void(LayoutDocument &)>;

// What a comparison made from nothing finds.
QList<int> differingCells(const Layout &a, const Layout &b)
{
    // Scans the two layouts without using LayoutComparison, so the result can serve as the
    // reference.
    QList<int> cells;
    for (int index = 0; index < CellCount; ++index) {
        if (a.cells[size_t(index)] != b.cells[size_t(index)])
            cells << index;
    }
    return cells;
}

QList<int> markedCells(const LayoutComparison &comparison)
{
    // Gathered in ascending order like differingCells(), so that the two lists can be compared
    // directly.
    QList<int> cells;
    for (int index = 0; index < CellCount; ++index) {
        if (comparison.differs(index))
            cells << index;
    }
    return cells;
}

// The other layout: a few cells, another start and perfect count.
Layout otherLayout()
{
    // A default layout has code 0 everywhere, so against an untouched document exactly these four
    // cells differ.
    Layout other;
    for (int index : {5, 40, 41, 1000})
        other.cells[size_t(index)] = 3;
    other.column = 7;
    other.row = 9;
    other.orientation = 2;
    other.perfectCount = 150;
    return other;
}

} // namespace

// Each test makes its own document and comparison, so none depends on what another left behind.
// followsEveryChange() runs once for each row of its data function, and the other tests each run
// once.
class TestLayoutComparison : public QObject
{
    Q_OBJECT

private slots:
    void followsEveryChange_data();
    void followsEveryChange();
    void startAndPerfect();
    void differencesInReadingOrderRoundTheGrid();
    void stoppedComparesNothing();
};

void TestLayoutComparison::followsEveryChange_data()
{
    QTest::addColumn<Edit>("edit");
    // Cell 40 is one of the four, so one difference goes and three are left.
    QTest::newRow("a cell painted to match") << Edit([](LayoutDocument &d) { d.setCell(40, 3); });
    // Cells 5 and 41 come to match, while their mirror images, such as (26, 0), begin to differ.
    QTest::newRow("a mirrored stroke") << Edit([](LayoutDocument &d) {
        d.beginStroke();
        d.paint({{5, 0}, {9, 1}}, 3, Mirror::BothWays, PaintStepName);
        d.endStroke();
    });
    // The whole empty layout takes code 3: the four cells match and the other 1020 differ.
    QTest::newRow("a fill") << Edit([](LayoutDocument &d) { d.fill({0, 0}, 3, Mirror::Off); });
    // Cell 41 is made to match first, and the flip then carries its code to column 31 - 9 = 22.
    // Cell 41 differs again, and so does cell 54.
    QTest::newRow("a flip") << Edit([](LayoutDocument &d) {
        d.setCell(41, 3);
        d.transform(Transform::FlipLeftRight, QStringLiteral("Flip"));
    });
    // The block of two covers cells 40 and 41, which leaves 5 and 1000.
    QTest::newRow("a block pasted") << Edit([](LayoutDocument &d) {
        d.pasteBlock(CellBlock {2, 1, {3, 3}}, {8, 1}, QStringLiteral("Paste"));
    });
    // The paint is recorded first so that it is a step of its own. The undos take back the replace
    // and then the paint, and the redo brings the paint back, so cell 1000 ends up matching.
    QTest::newRow("a replace, then an undo and a redo") << Edit([](LayoutDocument &d) {
        d.setCell(1000, 3);
        d.recordStep();
        d.replaceCode(3, 1, QStringLiteral("Replace Code"));
        d.undo();
        d.undo();
        d.redo();
    });
    QTest::newRow("the other layout pasted whole") << Edit([](LayoutDocument &d) {
        d.pasteLayout(otherLayout(), QStringLiteral("Paste"));
    });
}

void TestLayoutComparison::followsEveryChange()
{
    QFETCH(Edit, edit);
    LayoutDocument document;
    LayoutComparison comparison(document);
    comparison.compareWith(otherLayout(), QStringLiteral("old.lay"));
    // Checks the starting point, so that a failure further down belongs to the edit.
    QCOMPARE(markedCells(comparison), differingCells(Layout(), otherLayout()));
    // The comparison is no change of the document.
    QVERIFY(!document.recordStep());
    edit(document);
    QCOMPARE(markedCells(comparison), differingCells(document.layout(), otherLayout()));
    // The count is checked apart from the marks, as the status bar shows it without looking at the
    // cells.
    QCOMPARE(comparison.differingCells(), int(differingCells(document.layout(), otherLayout()).size()));
}

void TestLayoutComparison::startAndPerfect()
{
    LayoutDocument document;
    LayoutComparison comparison(document);
    comparison.compareWith(otherLayout(), QStringLiteral("old.lay"));
    QVERIFY(comparison.startDiffers() && comparison.positionDiffers() && comparison.perfectDiffers());
    QCOMPARE(comparison.otherStartCrossedOut(), std::optional(QPoint(7, 9)));

    // Made after compareWith(), so it counts only the signals of the four setters below, one for
    // each.
    QSignalSpy changed(&comparison, &LayoutComparison::changed);
    document.setColumn(7);
    document.setRow(9);
    // Only the orientation differs: the start does, its place does not.
    QVERIFY(comparison.startDiffers() && !comparison.positionDiffers());
    QCOMPARE(comparison.otherStartCrossedOut(), std::nullopt);
    document.setOrientation(2);
    document.setPerfectCount(150);
    QVERIFY(!comparison.startDiffers() && !comparison.perfectDiffers());
    QCOMPARE(changed.size(), 4);
}

void TestLayoutComparison::differencesInReadingOrderRoundTheGrid()
{
    LayoutDocument document;
    LayoutComparison comparison(document);
    comparison.compareWith(otherLayout(), QStringLiteral("old.lay"));
    // Cells 5, 40, 41 and 1000: (5, 0), (8, 1), (9, 1), (8, 31).
    const QList<QPoint> forwards {{5, 0}, {8, 1}, {9, 1}, {8, 31}, {5, 0}};
    QPoint cursor(0, 0);
    // The search begins after the cursor, so a differing cell does not find itself while there are
    // others. The last step goes from (8, 31) round to (5, 0).
    for (const QPoint &expected : forwards) {
        cursor = *comparison.nextDifference(cursor);
        QCOMPARE(cursor, expected);
    }
    // The cursor still stands on (5, 0), the first difference, so the first step back goes round
    // to the last.
    const QList<QPoint> backwards {{8, 31}, {9, 1}, {8, 1}, {5, 0}, {8, 31}};
    for (const QPoint &expected : backwards) {
        cursor = *comparison.nextDifference(cursor, true);
        QCOMPARE(cursor, expected);
    }
    // From the only differing cell, round to itself.
    document.pasteLayout(otherLayout(), QStringLiteral("Paste"));
    // The paste removed every difference, and this brings back just one.
    document.setCell(41, 0);
    QCOMPARE(comparison.nextDifference({9, 1}), std::optional(QPoint(9, 1)));
    document.setCell(41, 3);
    QCOMPARE(comparison.nextDifference({9, 1}), std::nullopt);
}

void TestLayoutComparison::stoppedComparesNothing()
{
    LayoutDocument document;
    LayoutComparison comparison(document);
    comparison.compareWith(otherLayout(), QStringLiteral("old.lay"));
    comparison.stop();
    QVERIFY(!comparison.isActive());
    // The other layout has 0 here, so this would count as a difference if the comparison still
    // followed the document.
    document.setCell(7, 2);
    QCOMPARE(comparison.differingCells(), 0);
    QVERIFY(!comparison.startDiffers() && !comparison.perfectDiffers());
    QCOMPARE(comparison.nextDifference({0, 0}), std::nullopt);
}

// Nothing here needs widgets or a display, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestLayoutComparison)
#include "test_layoutcomparison.moc"
