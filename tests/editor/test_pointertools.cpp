/*
 * Drives PointerTools with button presses, moves and releases, and compares the cells, columns and
 * rows that a LayoutDocument reports as changed with what is expected. Two kinds of check share
 * the file: short text scripts with a written-out expected log, and strokes whose result is judged
 * by independent geometry. In both, a fresh document, the tools and a listening log are set up
 * together, input goes into the tools, and the log is read back. Positions are mostly written as
 * pixel offsets from the corner of an anchor cell, and turned into grid pixels just before they
 * reach the tools.
 */
#include "editor/GridGeometry.h"
#include "editor/LayoutDocument.h"
#include "editor/PointerTools.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QSet>
#include <QTest>

#include <cmath>
#include <random>

namespace {

// What the tools did to the document, as "cell C,R=CODE", "column C" and
// "row R", and the cells they set.
class ToolLog : public QObject
{
public:
    explicit ToolLog(LayoutDocument &document)
    {
        // Connecting to a member function or a lambda needs no Q_OBJECT in this class. Passing
        // this as the context ends the connections when the log is destroyed.
        connect(&document, &LayoutDocument::cellChanged, this, &ToolLog::addCell);
        // A batch is unrolled in list order, so an expected log reads the same whether the
        // document reported the cells one by one or together.
        connect(&document, &LayoutDocument::cellsChanged, this, [this](const QList<int> &indexes, CellCode code) {
            for (int index : indexes)
                addCell(index, code);
        });
        connect(&document, &LayoutDocument::columnChanged, this,
                [this](int column) { mEntries << QStringLiteral("column %1").arg(column); });
        connect(&document, &LayoutDocument::rowChanged, this,
                [this](int row) { mEntries << QStringLiteral("row %1").arg(row); });
    }

    const QStringList &entries() const { return mEntries; }
    const QList<int> &cells() const { return mCells; }
    void addCell(int index, CellCode code)
    {
        mEntries << QStringLiteral("cell %1,%2=%3").arg(cellColumn(index)).arg(cellRow(index)).arg(code);
        mCells << index;
    }
    // Called between moves, so that the next check sees the cells of a single move.
    void clear()
    {
        mEntries.clear();
        mCells.clear();
    }

private:
    // Holds every kind of change in the order it was reported, while mCells holds the cell changes
    // alone and keeps repeats.
    QStringList mEntries;
    QList<int> mCells;
};

// The top-left pixel of a cell: with 24 pixels to a cell, cell (5, 5) gives (120, 120).
QPointF cornerOf(QPoint cell)
{
    return QPointF(cell * CellPixels);
}

// Runs a script of palette clicks and pointer events, separated by ';':
//   left|right|wheel TOOL    a click on that palette's option
//   draw on|off              the click-and-draw switch
//   mirror 0|1|2|3           off, left–right, top–bottom, both ways
//   start COLUMN ROW         the start position before the script runs
//   press COLUMN ROW BUTTON X Y   a press on that cell
//   mpress BUTTON X Y             a press on the marker, over the start cell
//   move X Y, release BUTTON
// X and Y are pixels from the corner of the cell of the press that began the
// stroke, or of the latest press outside a stroke;
// BUTTON is Qt's value of the button (1 left, 2 right, 4 middle, 8, 16...).
// Returns the step it did not understand, or an empty string.
QString runScript(PointerTools &tools, LayoutDocument &document, const QString &script)
{
    // Stays at cell (0, 0) until the first press, so a move scripted before any press is measured
    // from the grid's own corner.
    QPoint anchor;
    for (const QString &step : script.split(u';', Qt::SkipEmptyParts)) {
        const QStringList w = step.split(u' ', Qt::SkipEmptyParts);
        auto n = [&w](int i) { return w.value(i).toDouble(); };
        auto button = [&n](int i) { return Qt::MouseButton(int(n(i))); };
        const QString verb = w.value(0);
        // Each branch tests the word count too, so a step with too few or too many words falls
        // through to the end and is returned as not understood. The steps before it have already
        // taken effect.
        if (verb == u"left" && w.size() == 2)
            tools.setLeftTool(int(n(1)));
        else if (verb == u"wheel" && w.size() == 2)
            tools.setWheelTool(int(n(1)));
        else if (verb == u"right" && w.size() == 2)
            tools.setRightTool(int(n(1)));
        else if (verb == u"draw" && w.size() == 2)
            tools.setClickAndDraw(w[1] == u"on");
        else if (verb == u"mirror" && w.size() == 2)
            tools.setMirror(Mirror(int(n(1))));
        else if (verb == u"start" && w.size() == 3) {
            // Both setters report to the log as well, which is why sequences() skips two entries
            // for a script that begins with this step.
            document.setColumn(int(n(1)));
            document.setRow(int(n(2)));
        } else if (verb == u"press" && w.size() == 6) {
            const QPoint cell(int(n(1)), int(n(2)));
            // isDrawing() must be asked before the press, because the press itself may begin a
            // stroke. During a stroke the anchor stays put, so later moves still count from the
            // cell where that stroke began.
            anchor = tools.isDrawing() ? anchor : cell;
            tools.press(cell, button(3), cornerOf(cell) + QPointF(n(4), n(5)));
        } else if (verb == u"mpress" && w.size() == 4) {
            // The marker stands for the start cell, so that cell is passed whatever X and Y are.
            // With "mpress 1 27 7" the position already lies 3 pixels into the next column, but
            // the cell given is still the start.
            const QPoint cell(document.column(), document.row());
            anchor = tools.isDrawing() ? anchor : cell;
            tools.press(cell, button(1), cornerOf(cell) + QPointF(n(2), n(3)));
        } else if (verb == u"move" && w.size() == 3)
            tools.move(cornerOf(anchor) + QPointF(n(1), n(2)));
        else if (verb == u"release" && w.size() == 2)
            tools.release(button(1));
        else
            return step;
    }
    return {};
}

// The cell under a pointer offset, as a user reads the rule: 24 pixels to a
// cell, and anything left of (or above) the corner in the cell before it.
int offsetCell(double pixels)
{
    // floor is needed because a plain cast rounds towards zero: -1 / 24 would become 0, the anchor
    // cell itself, instead of -1. So 23.9 gives 0, -24 gives -1 and -24.1 gives -2.
    return int(std::floor(pixels / CellPixels));
}

// Whether the segment from a to b meets the square of the cell at offsets
// (column, row) from the anchor, grown by margin pixels on every side
// (shrunk when margin is negative).
bool segmentMeetsCell(QPointF a, QPointF b, int column, int row, double margin)
{
    // t0 and t1 bound the part of the segment, 0 at a and 1 at b, that lies inside the square on
    // the axes handled so far. Each axis can only narrow it. From (12, 12) to (132, 12), the cell
    // at (1, 0) with no margin gives 12 / 120 = 0.1 to 36 / 120 = 0.3, so it is met.
    double t0 = 0.0;
    double t1 = 1.0;
    const double lo[2] = {column * double(CellPixels) - margin, row * double(CellPixels) - margin};
    const double hi[2] = {(column + 1) * double(CellPixels) + margin, (row + 1) * double(CellPixels) + margin};
    const double from[2] = {a.x(), a.y()};
    const double delta[2] = {b.x() - a.x(), b.y() - a.y()};
    for (int axis = 0; axis < 2; ++axis) {
        // A segment parallel to this axis's edges would divide by zero. It is either outside the
        // band for its whole length or sets no limit.
        if (delta[axis] == 0) {
            if (from[axis] < lo[axis] || from[axis] > hi[axis])
                return false;
            continue;
        }
        double enter = (lo[axis] - from[axis]) / delta[axis];
        double leave = (hi[axis] - from[axis]) / delta[axis];
        // Moving left or up reaches the high edge first, so the two values come out reversed.
        if (enter > leave)
            std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
    }
    // Equality counts as meeting, so a segment that only touches the edge of the square is
    // accepted.
    return t0 <= t1;
}

// What a quick move must have set: every grid cell that the segment from
// `from` to `to` (offsets from the anchor cell's corner) crosses after its
// start cell, edge to edge in the order the pointer passes them, ending
// with the cell under the pointer; only that cell when the move stays in it.
// Returns what is wrong, or an empty string.
QString checkMove(const QList<int> &set, QPoint anchor, QPointF from, QPointF to)
{
    const QPoint start(offsetCell(from.x()), offsetCell(from.y()));
    const QPoint end(offsetCell(to.x()), offsetCell(to.y()));
    auto onGrid = [anchor](QPoint offset) {
        const QPoint cell = anchor + offset;
        return cell.x() >= 0 && cell.x() < GridColumns && cell.y() >= 0 && cell.y() < GridRows;
    };
    // Order and repeats are kept, since the checks below depend on both.
    QList<QPoint> offsets;
    for (int index : set)
        offsets << QPoint(cellColumn(index), cellRow(index)) - anchor;

    // A move that stays in its cell must set that cell exactly once more, or nothing when the cell
    // is off the grid.
    if (start == end) {
        const QList<QPoint> expected = onGrid(end) ? QList<QPoint>{end} : QList<QPoint>{};
        return offsets == expected ? QString() : QStringLiteral("a move within one cell");
    }
    if (onGrid(end) && (offsets.isEmpty() || offsets.last() != end))
        return QStringLiteral("the last cell set is not the one under the pointer");
    if (offsets.contains(start))
        return QStringLiteral("the start cell was set again");
    // A straight segment never turns back, so one direction per axis is enough. A coordinate that
    // does not change yields -1, and that case leans on the segment check further down.
    const int stepX = to.x() > from.x() ? 1 : -1;
    const int stepY = to.y() > from.y() ? 1 : -1;
    // Comparing neighbours in the list rules out diagonal jumps, repeats and steps back. It also
    // holds when the move starts or ends outside, because a straight line crosses the rectangular
    // grid in one unbroken run. The first cell has no predecessor here; a gap before it is found
    // by the last loop.
    for (qsizetype i = 1; i < offsets.size(); ++i) {
        const QPoint step = offsets[i] - offsets[i - 1];
        if (step != QPoint(stepX, 0) && step != QPoint(0, stepY))
            return QStringLiteral("cell %1 is not the next edge neighbour along the pointer's way").arg(i);
    }
    // The margins of the two loops differ on purpose. Through an exact cell corner, as at (24, 24)
    // on a diagonal, the cells on either side are only touched: grown by 0.05 they may be set,
    // shrunk by 0.05 they need not be. The neighbour rule still requires one of them as the step
    // between.
    for (QPoint offset : offsets) {
        if (!segmentMeetsCell(from, to, offset.x(), offset.y(), 0.05))
            return QStringLiteral("a cell off the segment was set");
    }
    // Goes over the whole grid, not just the cells that were set, to find those left out. Cells
    // outside the grid never come up, so they are not demanded.
    for (int index = 0; index < CellCount; ++index) {
        const QPoint offset = QPoint(cellColumn(index), cellRow(index)) - anchor;
        if (offset != start && !offsets.contains(offset)
            && segmentMeetsCell(from, to, offset.x(), offset.y(), -0.05)) {
            return QStringLiteral("cell %1,%2 was crossed but not set").arg(cellColumn(index)).arg(cellRow(index));
        }
    }
    return {};
}

// Presses at path[0] on the anchor cell and moves through the rest of the
// path (offsets from the anchor's corner), checking every move. Returns what
// is wrong, or an empty string.
QString checkStroke(QPoint anchor, QList<QPointF> path)
{
    // The log and the tools refer to the document, so it is declared first and destroyed last.
    LayoutDocument document;
    ToolLog log(document);
    PointerTools tools(document);
    // The tool must be one that paints; tool 6 would place the start position and begin no stroke.
    tools.setLeftTool(3);
    tools.press(anchor, Qt::LeftButton, cornerOf(anchor) + path[0]);
    for (qsizetype i = 1; i < path.size(); ++i) {
        // On the first round this also drops the cell set by the press, which is not part of a
        // move.
        log.clear();
        tools.move(cornerOf(anchor) + path[i]);
        const QString fault = checkMove(log.cells(), anchor, path[i - 1], path[i]);
        if (!fault.isEmpty()) {
            // The last two texts go into one arg() call, which replaces both places in a single
            // pass, so a percent sign in one of them is not taken for a place marker.
            return QStringLiteral("move %1 from (%2, %3) to (%4, %5): %6; set %7")
                .arg(i).arg(path[i - 1].x()).arg(path[i - 1].y()).arg(path[i].x()).arg(path[i].y())
                .arg(fault, log.entries().join(u", "));
        }
    }
    return {};
}

} // namespace

// Qt Test runs each private slot as a test and takes the rows for it from the slot of the same
// name ending in _data.
class TestPointerTools : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data();
    void sequences();
    void quickStrokes_data();
    void quickStrokes();
    void randomQuickStrokes();
};

// Each row holds a script, the log it must leave, and the state afterwards: the latest tool,
// whether a stroke is still open, and the start position. That position is (0, 0) in a new
// document, so most rows expect it unchanged.
void TestPointerTools::sequences_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<int>("latestTool");
    QTest::addColumn<bool>("drawing");
    QTest::addColumn<QPoint>("start");

    // A common opening: tool 3 pressed in the middle of cell (5, 5), leaving the stroke open for
    // the moves that a row appends.
    const QString press = QStringLiteral("left 3; press 5 5 1 12 12; ");
    const QString pressed = QStringLiteral("cell 5,5=3");

    QTest::newRow("offset 23 is the same cell")
        << press + "move 23 0" << QStringList{pressed, pressed} << 3 << true << QPoint(0, 0);
    QTest::newRow("offset 24 is the next column")
        << press + "move 24 0" << QStringList{pressed, "cell 6,5=3"} << 3 << true << QPoint(0, 0);
    QTest::newRow("offset -1 is the column before")
        << press + "move -1 0" << QStringList{pressed, "cell 4,5=3"} << 3 << true << QPoint(0, 0);
    QTest::newRow("offset -24 is still the column before")
        << press + "move -24 0" << QStringList{pressed, "cell 4,5=3"} << 3 << true << QPoint(0, 0);
    // -25 / 24 rounds down to -2, which is column 3, and column 4 in between has to be filled in.
    QTest::newRow("offset -25 passes the column before")
        << press + "move -25 0" << QStringList{pressed, "cell 4,5=3", "cell 3,5=3"} << 3 << true
        << QPoint(0, 0);
    QTest::newRow("offset (0, -1) is the row above")
        << press + "move 0 -1" << QStringList{pressed, "cell 5,4=3"} << 3 << true << QPoint(0, 0);
    QTest::newRow("fractions of a pixel, as a scaled screen gives")
        << press + "move 23.9 12; move 24 12; move -0.1 12; move -24 12; move -24.1 12"
        << QStringList{pressed, pressed, "cell 6,5=3", pressed, "cell 4,5=3", "cell 4,5=3", "cell 3,5=3"}
        << 3 << true << QPoint(0, 0);
    QTest::newRow("every move sets its cell again")
        << press + "move 13 13; move 13 13"
        << QStringList{pressed, pressed, pressed} << 3 << true << QPoint(0, 0);
    QTest::newRow("quick stroke along a row")
        << "left 3; press 2 5 1 12 12; move 132 12"
        << QStringList{"cell 2,5=3", "cell 3,5=3", "cell 4,5=3", "cell 5,5=3", "cell 6,5=3", "cell 7,5=3"}
        << 3 << true << QPoint(0, 0);
    // The order follows the edges as they are passed: y reaches 24 after 4 of its 53 pixels, x
    // reaches 24 after 17 of its 60, then come y at 48, x at 48 and y at 72. Hence down, right,
    // down, right, down.
    QTest::newRow("quick diagonal stroke")
        << "left 3; press 5 5 1 7 20; move 67 73"
        << QStringList{pressed, "cell 5,6=3", "cell 6,6=3", "cell 6,7=3", "cell 7,7=3", "cell 7,8=3"}
        << 3 << true << QPoint(0, 0);
    QTest::newRow("quick steep stroke")
        << press + "move 20 108"
        << QStringList{pressed, "cell 5,6=3", "cell 5,7=3", "cell 5,8=3", "cell 5,9=3"} << 3 << true
        << QPoint(0, 0);
    // The two positions left of the grid set nothing but are remembered: the return to 36 comes in
    // across the edge and so sets column 0 again before column 1.
    QTest::newRow("leaving the grid and coming back")
        << "left 2; press 0 3 1 12 12; move -1 12; move -27 12; move 36 12; release 1"
        << QStringList{"cell 0,3=2", "cell 0,3=2", "cell 1,3=2"} << 2 << false << QPoint(0, 0);
    // 108 / 24 lands four columns on, at 34, past the last column 31. The way back starts from
    // there, so column 31 appears twice.
    QTest::newRow("a quick move out and back across the edge")
        << "left 2; press 30 5 1 12 12; move 108 12; move -36 12"
        << QStringList{"cell 30,5=2", "cell 31,5=2", "cell 31,5=2", "cell 30,5=2", "cell 29,5=2", "cell 28,5=2"}
        << 2 << true << QPoint(0, 0);
    QTest::newRow("a quick move outside along the edge")
        << "left 2; press 0 0 1 12 12; move -1 12; move -1 200; move 12 200"
        << QStringList{"cell 0,0=2", "cell 0,8=2"} << 2 << true << QPoint(0, 0);
    QTest::newRow("a position beyond any screen")
        << "left 2; press 30 5 1 12 12; move 1e30 12; move 36 12"
        << QStringList{"cell 30,5=2", "cell 31,5=2", "cell 31,5=2"} << 2 << true << QPoint(0, 0);
    // The ignored position must not replace the previous one: the stroke goes on from column 6
    // straight to column 7.
    QTest::newRow("a position that is not a number is ignored")
        << press + "move 36 12; move nan 12; move 60 12"
        << QStringList{pressed, "cell 6,5=3", "cell 7,5=3"} << 3 << true << QPoint(0, 0);
    // The right button's press and release in mid-stroke paint nothing, leave the latest tool at 3
    // and do not end the left button's stroke.
    QTest::newRow("a second button during a stroke")
        << press + "right 5; press 7 7 2 12 12; release 2; move 36 12; release 1; move 60 12"
        << QStringList{pressed, "cell 6,5=3"} << 3 << false << QPoint(0, 0);
    QTest::newRow("tool 6 never starts a stroke")
        << "left 6; press 5 7 1 12 12; move 36 12; release 1"
        << QStringList{"column 5", "row 7"} << 6 << false << QPoint(5, 7);
    QTest::newRow("click and draw off paints the pressed cell only")
        << "left 2; draw off; press 5 5 1 12 12; move 36 12; release 1; draw on; move 60 12"
        << QStringList{"cell 5,5=2"} << 2 << false << QPoint(0, 0);
    // The switch counts when a button is pressed; a stroke already open carries on.
    QTest::newRow("click and draw switched off during a stroke")
        << press + "draw off; move 36 12"
        << QStringList{pressed, "cell 6,5=3"} << 3 << true << QPoint(0, 0);
    QTest::newRow("each palette serves its own button")
        << "left 1; right 2; wheel 4; draw off; press 0 0 1 0 0; press 1 0 2 0 0; press 2 0 4 0 0"
        << QStringList{"cell 0,0=1", "cell 1,0=2", "cell 2,0=4"} << 4 << false << QPoint(0, 0);
    QTest::newRow("a press on the marker paints the cell beneath")
        << "start 9 4; left 1; mpress 1 27 7; release 1"
        << QStringList{"cell 9,4=1"} << 1 << false << QPoint(9, 4);
    // The start is already at (9, 4), yet both the column and the row must be reported again.
    QTest::newRow("tool 6 on the marker selects the start again")
        << "start 9 4; right 6; mpress 2 12 12; move 36 12; release 2"
        << QStringList{"column 9", "row 4"} << 6 << false << QPoint(9, 4);
    QTest::newRow("a stroke begun on the marker")
        << "start 9 4; wheel 4; mpress 4 12 12; move 36 12; move 36 36; release 4; move 60 60"
        << QStringList{"cell 9,4=4", "cell 10,4=4", "cell 10,5=4"} << 4 << false << QPoint(9, 4);
    // The press paints the start cell, but moves go by position: 27 and 28 both lie in column 10,
    // so the first move sets that column alone.
    QTest::newRow("a stroke begun where the marker covers a neighbour")
        << "start 9 4; wheel 4; mpress 4 27 12; move 28 12; move 7 12"
        << QStringList{"cell 9,4=4", "cell 10,4=4", "cell 9,4=4"} << 4 << true << QPoint(9, 4);
    QTest::newRow("a tool chosen during a stroke waits for the next press")
        << press + "left 5; move 36 12; release 1; press 5 5 1 12 12"
        << QStringList{pressed, "cell 6,5=3", "cell 5,5=5"} << 5 << true << QPoint(0, 0);
    QTest::newRow("another button before any press is tool 0")
        << "left 3; draw off; press 5 5 8 12 12"
        << QStringList{"cell 5,5=0"} << 0 << false << QPoint(0, 0);
    // Buttons 16 and 0 have no palette of their own and reuse the tool of the latest press, 3. The
    // right palette's 6 plays no part, as that button was never pressed.
    QTest::newRow("another button keeps the previous tool")
        << "left 3; right 6; draw off; press 5 5 1 0 0; press 6 5 16 0 0; press 7 5 0 0 0"
        << QStringList{pressed, "cell 6,5=3", "cell 7,5=3"} << 3 << false << QPoint(0, 0);
    QTest::newRow("another button after tool 6 places the start")
        << "right 6; press 5 5 2 0 0; press 6 7 8 0 0"
        << QStringList{"column 5", "row 5", "column 6", "row 7"} << 6 << false << QPoint(6, 7);
    QTest::newRow("a stroke of another button ends at its own release")
        << "left 3; press 5 5 16 12 12; release 1; move 36 12; release 16; move 60 12"
        << QStringList{"cell 5,5=0", "cell 6,5=0"} << 0 << false << QPoint(0, 0);
    // With 32 columns and rows, column 3 mirrors to 31 - 3 = 28 and row 4 to 31 - 4 = 27. The
    // order is part of the expectation: the cell, its left–right image, its top–bottom image, then
    // both.
    QTest::newRow("a mirror both ways paints the images of every cell")
        << "mirror 3; left 2; press 3 4 1 12 12; move 36 12"
        << QStringList{"cell 3,4=2", "cell 28,4=2", "cell 3,27=2", "cell 28,27=2",
                       "cell 4,4=2", "cell 27,4=2", "cell 4,27=2", "cell 27,27=2"} << 2 << true << QPoint(0, 0);
    QTest::newRow("a mirror never moves the start")
        << "mirror 1; left 6; press 5 7 1 12 12"
        << QStringList{"column 5", "row 7"} << 6 << false << QPoint(5, 7);
    // Presses during the open stroke, even of the same button, are dropped, so the move still
    // counts from cell (5, 5) and paints with tool 3. Only after the release does a press on (9,
    // 9) take effect, with the right tool 1.
    QTest::newRow("a release that never came")
        << press + "right 1; press 9 9 1 12 12; press 9 9 2 12 12; mpress 4 0 0; move 36 12; "
                   "release 1; press 9 9 2 12 12"
        << QStringList{pressed, "cell 6,5=3", "cell 9,9=1"} << 1 << true << QPoint(0, 0);
}

void TestPointerTools::sequences()
{
    QFETCH(QString, script);
    QFETCH(QStringList, log);
    QFETCH(int, latestTool);
    QFETCH(bool, drawing);
    QFETCH(QPoint, start);

    LayoutDocument document;
    PointerTools tools(document);
    ToolLog toolLog(document);
    const QString unknown = runScript(tools, document, script);
    // Checked first, so that a mistyped script is reported as such and not as a wrong log.
    QVERIFY2(unknown.isEmpty(), qPrintable("unknown step: " + unknown));
    // A script's own start position is no doing of the tools.
    QCOMPARE(toolLog.entries().mid(script.startsWith(u"start") ? 2 : 0), log);
    QCOMPARE(int(tools.latestTool()), latestTool);
    QCOMPARE(tools.isDrawing(), drawing);
    QCOMPARE(QPoint(document.column(), document.row()), start);
}

// The first point of a path is the press and must lie within the anchor cell, 0 to 24 on both
// axes. The others may lie anywhere, on the grid or off it.
void TestPointerTools::quickStrokes_data()
{
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<QList<QPointF>>("path");

    QTest::newRow("straight along a column") << QPoint(4, 0) << QList<QPointF>{{12, 12}, {12, 733}};
    QTest::newRow("diagonal through cell corners") << QPoint(0, 0) << QList<QPointF>{{12, 12}, {732, 732}};
    QTest::newRow("diagonal back through cell corners")
        << QPoint(31, 31) << QList<QPointF>{{23.5, 23.5}, {-480, -480}};
    // The line leaves the exact diagonal slowly. At the first corner it is about 0.03 pixels off,
    // within the margin of checkMove(); near the last it is almost a whole pixel off, so there the
    // step right before the step down is required.
    QTest::newRow("corner to corner") << QPoint(0, 0) << QList<QPointF>{{0, 0}, {767.9, 766.9}};
    QTest::newRow("steep") << QPoint(10, 2) << QList<QPointF>{{1, 23}, {47, 666}};
    QTest::newRow("shallow, leftwards") << QPoint(28, 20) << QList<QPointF>{{20, 2}, {-600, -50}};
    // The second move, from (-100, 60) to (-100, 267), runs wholly left of the grid and must set
    // nothing.
    QTest::newRow("leaving and re-entering")
        << QPoint(1, 1)
        << QList<QPointF>{{12, 12}, {-100, 60}, {-100, 267}, {200, 133}, {800, -60}, {40, 40}};
    // The grid ends at offsets x = 48 and y = -24 here. The second move is already at about y =
    // -51 when it reaches x = 48, so it passes outside the corner and must set nothing.
    QTest::newRow("past a corner of the grid")
        << QPoint(30, 1) << QList<QPointF>{{12, 12}, {100, -13}, {-20, -100}, {13, 60}};
    QTest::newRow("far outside and back")
        << QPoint(16, 16) << QList<QPointF>{{12, 12}, {-266667, 200000}, {12, 12}};
}

void TestPointerTools::quickStrokes()
{
    QFETCH(QPoint, anchor);
    QFETCH(QList<QPointF>, path);
    const QString fault = checkStroke(anchor, path);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestPointerTools::randomQuickStrokes()
{
    // The fixed seed repeats the same strokes on every run with the same standard library, so the
    // stroke number in a failure message is enough to find it again.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> anyCell(0, CellCount - 1);
    // Grid pixels from -72 to 840, three cells beyond the grid on either side, used for both axes;
    // subtracting the anchor's corner turns them into offsets.
    std::uniform_int_distribution<int> pixel(-3 * CellPixels, (GridColumns + 3) * CellPixels);
    std::uniform_int_distribution<int> nearPixel(-2 * CellPixels, 2 * CellPixels);
    std::uniform_real_distribution<float> fraction(-1.0f, 1.0f);
    std::uniform_int_distribution<int> kind(0, 3);

    for (int stroke = 0; stroke < 200; ++stroke) {
        const int anchorIndex = anyCell(random);
        const QPoint anchor(cellColumn(anchorIndex), cellRow(anchorIndex));
        const QPointF corner = cornerOf(anchor);
        // The fraction of -1 to 1 is stretched to 0 to 24, which puts the press inside the anchor
        // cell.
        QList<QPointF> path{{double(fraction(random) * 12 + 12), double(fraction(random) * 12 + 12)}};
        for (int move = 0; move < 25; ++move) {
            QPointF next;
            // Kinds 2 and 3 both take the default branch, so about half of the moves go to whole
            // pixels anywhere.
            switch (kind(random)) {
            case 0:   // a short move, often into a neighbour
                next = path.last() + QPointF(nearPixel(random), nearPixel(random));
                break;
            case 1:   // a position off whole pixels, as a scaled screen gives
                next = QPointF(pixel(random) + fraction(random), pixel(random) + fraction(random)) - corner;
                break;
            default:  // anywhere in or around the grid, on whole pixels
                next = QPointF(pixel(random), pixel(random)) - corner;
                break;
            }
            path << next;
        }
        const QString fault = checkStroke(anchor, path);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("stroke %1 from cell %2,%3: %4")
                                                 .arg(stroke).arg(anchor.x()).arg(anchor.y()).arg(fault)));
    }
}

// The tests open no window, so a core application is enough. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPointerTools)
#include "test_pointertools.moc"
