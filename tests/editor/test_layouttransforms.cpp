// The layout's whole edits without a display: fills, rectangles and mirrors,
// flips, rotations and moves of the layout and of a selection, and the
// helpers that copy, paste and clear a selection. Every expected layout is
// worked out here from the rules, cell by cell or from a drawn fixture.
#include "editor/LayoutDocument.h"
#include "editor/LayoutTransforms.h"
#include "layout/LayoutText.h"
#include "editor/Mirror.h"

#include <QTest>

#include <functional>
#include <random>

namespace {

// Where a cell goes, or where its image lies.
using CellMap = std::function<QPoint(QPoint)>;
// Where a cell of a selection goes when the selection is turned.
using SelectionMap = std::function<QPoint(QPoint, QRect)>;

// The whole grid as a rectangle. The selection test uses it to drop cells that a rotation sends
// past an edge.
const QRect Grid(0, 0, GridColumns, GridRows);

// Column first, then row: (3, 7) is index 3 + 7 * 32 = 227. Nothing here checks the range, so
// callers pass cells on the grid; a column of 32 would land on the next row instead of failing.
CellCode &at(Layout &layout, QPoint cell)
{
    return layout.cells[size_t(cellIndex(cell.x(), cell.y()))];
}

// The same lookup for layouts that are read, so that a test can take codes from an untouched
// before while it writes to expected.
CellCode at(const Layout &layout, QPoint cell)
{
    return layout.cells[size_t(cellIndex(cell.x(), cell.y()))];
}

// The inverse of cellIndex, so a test can walk indices 0 to CellCount - 1 and apply its formulas
// to points: index 227 gives (3, 7).
QPoint cellAt(int index)
{
    return QPoint(cellColumn(index), cellRow(index));
}

// Codes from a fixed seed, so that a cell put in the wrong place shows, and
// start values that no flip or rotation leaves where they were.
Layout patterned()
{
    // The standard fixes the generator's output but not how the distribution maps it, so the codes
    // may differ between standard libraries. That does no harm: the tests work out what they
    // expect from a patterned layout of the same run, not from codes written down.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> code(0, MaxCellCode);
    Layout layout;
    for (CellCode &cell : layout.cells)
        cell = CellCode(code(random));
    // The position (3, 7) goes to (28, 7) or (3, 24) when flipped and to (24, 3) or (7, 28) when
    // rotated. The four results differ, so one transform taken for another shows in the start
    // position too.
    layout.orientation = 1;
    layout.column = 3;
    layout.row = 7;
    layout.perfectCount = 123;
    return layout;
}

// A layout of background with corner drawn at its top-left, a digit a cell.
Layout drawn(const QStringList &corner, char background)
{
    Layout layout;
    // The background covers the grid first and the corner is drawn over it. An empty corner
    // therefore gives a grid of a single code, which the fill rows use.
    layout.cells.fill(CellCode(background - '0'));
    // The rows may be fewer and shorter than the grid's, but not longer, since at() does not
    // check. A character must be a digit, as its code is its distance from '0'.
    for (int row = 0; row < corner.size(); ++row)
        for (int column = 0; column < corner[row].size(); ++column)
            at(layout, QPoint(column, row)) = CellCode(corner[row][column].toLatin1() - '0');
    return layout;
}

// The grid as 32 rows of digits, so that a failure shows the row at fault.
QStringList picture(const Layout &layout)
{
    // Comparing two of these lists reports the index of the first row that differs, which is the
    // grid row, and prints both rows. Start values are left out, so tests that care about them
    // compare those separately.
    QStringList rows;
    for (int row = 0; row < GridRows; ++row) {
        QString line;
        for (int column = 0; column < GridColumns; ++column)
            line += QChar(u'0' + at(layout, QPoint(column, row)));
        rows << line;
    }
    return rows;
}

// For edits that must leave the start values alone. A QCOMPARE that fails here marks the test as
// failed but returns from this helper alone, so the calling test runs on.
void compareStart(const Layout &after, const Layout &before)
{
    QCOMPARE(after.orientation, before.orientation);
    QCOMPARE(after.column, before.column);
    QCOMPARE(after.row, before.row);
    QCOMPARE(after.perfectCount, before.perfectCount);
}

// A ring of 2s around a 0 and a 3, in 1s; a 2 touches the ring only at a
// corner, below right of it. 0s all round, to the grid's edges.
const QStringList Ring {
    "11111100",
    "12222100",
    "12032100",
    "12222100",
    "11111200",
    "00000000",
};

// A mirror sends column x to 31 - x, so the axis lies between columns 15 and 16 and no cell is its
// own image. Applying the map twice gives the cell back, which lets the same map answer both where
// a cell goes and where an image came from.
const CellMap AcrossColumns = [](QPoint p) { return QPoint(31 - p.x(), p.y()); };
const CellMap AcrossRows = [](QPoint p) { return QPoint(p.x(), 31 - p.y()); };
const CellMap AcrossBoth = [](QPoint p) { return QPoint(31 - p.x(), 31 - p.y()); };

// Adds one row for each mirror, with the maps to its images besides the cell itself: none when
// off, three when both ways. The calling _data function must first add the columns mirror and
// images, in that order, since the values are streamed by position.
void addMirrorRows()
{
    QTest::newRow("off") << Mirror::Off << QList<CellMap> {};
    QTest::newRow("left-right") << Mirror::LeftRight << QList<CellMap> {AcrossColumns};
    QTest::newRow("top-bottom") << Mirror::TopBottom << QList<CellMap> {AcrossRows};
    QTest::newRow("both ways") << Mirror::BothWays << QList<CellMap> {AcrossColumns, AcrossRows, AcrossBoth};
}

// A fill and a rectangle as the document paints them.
Layout filled(const Layout &before, QPoint cell, CellCode code, Mirror mirror)
{
    // A new document for each call, so no earlier edit can affect the result. The layout has to be
    // set before the fill, and the result is returned by value because the document ends with this
    // function.
    LayoutDocument document;
    document.setLayout(before);
    document.fill(cell, code, mirror);
    return document.layout();
}

// The rectangle is handed over as it is, even when part of it lies off the grid, so that clipping
// is tested as part of the document's own work.
Layout withRectangle(const Layout &before, QRect cells, CellCode code, Mirror mirror)
{
    LayoutDocument document;
    document.setLayout(before);
    document.fillRectangle(cells, code, mirror);
    return document.layout();
}

} // namespace

// Qt Test runs the private slots as tests, and runs a slot that has a _data partner once for each
// row. The names in QFETCH must match those in addColumn, and so must the types. The class has no
// fields, so the tests share no state and do not depend on their order.
class TestLayoutTransforms : public QObject
{
    Q_OBJECT

private slots:
    void mirrorImages_data();
    void mirrorImages();
    void nextMirrorStepsThroughAllFour();

    void fill_data();
    void fill();
    void fillSetsTheImagesOfWhatItFills_data();
    void fillSetsTheImagesOfWhatItFills();
    void rectangleWithMirror_data();
    void rectangleWithMirror();

    void wholeLayout_data();
    void wholeLayout();
    void selection_data();
    void selection();
    void rotatedBlockIsLiftedAndTurned_data();
    void rotatedBlockIsLiftedAndTurned();
    void repeatsGiveTheLayoutBack_data();
    void repeatsGiveTheLayoutBack();

    void clippedToGrid_data();
    void clippedToGrid();
    void pastedBlock_data();
    void pastedBlock();
    void copiedBlockPastesElsewhere();
    void clearedSelection();
};

// The order of the expected images counts, because the lists are compared element by element: the
// cell itself, then its image across the columns, across the rows, and across both. For (15, 16)
// both ways that is (15, 16), (16, 16), (15, 15), (16, 15).
void TestLayoutTransforms::mirrorImages_data()
{
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<Mirror>("mirror");
    QTest::addColumn<QList<QPoint>>("images");

    QTest::newRow("off") << QPoint(15, 15) << Mirror::Off << QList<QPoint> {{15, 15}};
    QTest::newRow("left-right, column 15") << QPoint(15, 3) << Mirror::LeftRight << QList<QPoint> {{15, 3}, {16, 3}};
    QTest::newRow("left-right, column 16") << QPoint(16, 3) << Mirror::LeftRight << QList<QPoint> {{16, 3}, {15, 3}};
    QTest::newRow("left-right, corner") << QPoint(31, 31) << Mirror::LeftRight << QList<QPoint> {{31, 31}, {0, 31}};
    QTest::newRow("top-bottom, row 15") << QPoint(3, 15) << Mirror::TopBottom << QList<QPoint> {{3, 15}, {3, 16}};
    QTest::newRow("top-bottom, row 16") << QPoint(3, 16) << Mirror::TopBottom << QList<QPoint> {{3, 16}, {3, 15}};
    QTest::newRow("top-bottom, corner") << QPoint(0, 0) << Mirror::TopBottom << QList<QPoint> {{0, 0}, {0, 31}};
    QTest::newRow("both ways, middle") << QPoint(15, 16) << Mirror::BothWays
                                       << QList<QPoint> {{15, 16}, {16, 16}, {15, 15}, {16, 15}};
    QTest::newRow("both ways, corner") << QPoint(0, 0) << Mirror::BothWays
                                       << QList<QPoint> {{0, 0}, {31, 0}, {0, 31}, {31, 31}};
    QTest::newRow("both ways, edge by the axis") << QPoint(16, 0) << Mirror::BothWays
                                                 << QList<QPoint> {{16, 0}, {15, 0}, {16, 31}, {15, 31}};
}

void TestLayoutTransforms::mirrorImages()
{
    QFETCH(QPoint, cell);
    QFETCH(Mirror, mirror);
    QFETCH(QList<QPoint>, images);

    // The leading :: is needed: inside the class the plain name finds this test slot, which hides
    // the free function.
    QCOMPARE(::mirrorImages(cell, mirror), images);
}

// Four steps from Off lead back to Off, so stepping on repeatedly reaches every mirror and has no
// end to handle.
void TestLayoutTransforms::nextMirrorStepsThroughAllFour()
{
    QCOMPARE(nextMirror(Mirror::Off), Mirror::LeftRight);
    QCOMPARE(nextMirror(Mirror::LeftRight), Mirror::TopBottom);
    QCOMPARE(nextMirror(Mirror::TopBottom), Mirror::BothWays);
    QCOMPARE(nextMirror(Mirror::BothWays), Mirror::Off);
}

// The layouts are given as a drawn corner and a background digit, before and after. The code is an
// int here and is cast in the test, so that a row can also ask for a code outside the range.
void TestLayoutTransforms::fill_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<char>("background");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<int>("code");
    QTest::addColumn<Mirror>("mirror");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<char>("backgroundAfter");

    const QStringList ringFilled {
        "11111100",
        "14444100",
        "14034100",
        "14444100",
        "11111200",
        "00000000",
    };
    // The fill spreads through edges, not corners. From (1, 1) it reaches the ring's ten 2s, but
    // the 2 at (5, 4) touches (4, 3) only diagonally and keeps its code.
    QTest::newRow("ring around holes, not across a corner")
        << Ring << '0' << QPoint(1, 1) << 4 << Mirror::Off << ringFilled << '0';
    // The hole is the single 0 at (2, 2), shut in by 2s and by the 3 beside it. The 0s outside the
    // ring have the same code but are not connected, so they stay.
    QTest::newRow("hole enclosed by the ring")
        << Ring << '0' << QPoint(2, 2) << 5 << Mirror::Off
        << QStringList {"11111100", "12222100", "12532100", "12222100", "11111200", "00000000"} << '0';
    // Starting at the far corner, the fill has to run round the ring along every open side. Both
    // the background and the drawn 0s become 3, except the enclosed 0 at (2, 2).
    QTest::newRow("outside the ring, to the grid's edges")
        << Ring << '0' << QPoint(31, 31) << 3 << Mirror::Off
        << QStringList {"11111133", "12222133", "12032133", "12222133", "11111233", "33333333"} << '3';
    // The largest region there is: all 1024 cells are connected, and each has to be reached from a
    // cell in the middle.
    QTest::newRow("whole grid of one code") << QStringList {} << '2' << QPoint(17, 9) << 5 << Mirror::Off
                                            << QStringList {} << '5';
    QTest::newRow("pressed cell holds the code") << Ring << '0' << QPoint(1, 1) << 2 << Mirror::Off << Ring << '0';
    // With a mirror on, a fill that changes nothing must not paint images either. The images of
    // the ring lie mostly in 0s, so painting them with 2 would show.
    QTest::newRow("pressed cell holds the code, mirror on")
        << Ring << '0' << QPoint(1, 1) << 2 << Mirror::BothWays << Ring << '0';
    // Column 32 of row 0 would have index 32, which is the real cell (0, 1). The range therefore
    // has to be checked on the column and row, not on the index, or the 1s there would be filled.
    QTest::newRow("cell off the grid") << Ring << '0' << QPoint(32, 0) << 4 << Mirror::Off << Ring << '0';
    // Codes run from 0 to 5, so 6 is the first one out of range and the layout must come back
    // unchanged.
    QTest::newRow("code out of range") << Ring << '0' << QPoint(1, 1) << 6 << Mirror::Off << Ring << '0';
}

void TestLayoutTransforms::fill()
{
    QFETCH(QStringList, before);
    QFETCH(char, background);
    QFETCH(QPoint, cell);
    QFETCH(int, code);
    QFETCH(Mirror, mirror);
    QFETCH(QStringList, after);
    QFETCH(char, backgroundAfter);

    QCOMPARE(picture(filled(drawn(before, background), cell, CellCode(code), mirror)),
             picture(drawn(after, backgroundAfter)));
}

// The columns stand in the order in which addMirrorRows streams its values.
void TestLayoutTransforms::fillSetsTheImagesOfWhatItFills_data()
{
    QTest::addColumn<Mirror>("mirror");
    QTest::addColumn<QList<CellMap>>("images");
    addMirrorRows();
}

// The ring's images lie in 0s, and one of them on a 3: each image gets the
// code whatever it held, and the 0s around the images stay, since the
// images are not filled from.
void TestLayoutTransforms::fillSetsTheImagesOfWhatItFills()
{
    QFETCH(Mirror, mirror);
    QFETCH(QList<CellMap>, images);

    Layout before = drawn(Ring, '0');
    // These two cells are the images of (1, 1) across the columns and across the rows. They hold a
    // code that is neither the 2 being replaced nor the 0 around them, so an image that is painted
    // only when it matches would be caught.
    at(before, QPoint(30, 1)) = 3;
    at(before, QPoint(1, 30)) = 3;
    Layout expected = before;
    for (int index = 0; index < CellCount; ++index) {
        const QPoint cell = cellAt(index);
        // The bounds take in the ring's columns 1 to 4 and rows 1 to 3, and so leave out the 2 at
        // (5, 4). The code is read from before, not expected, so images already written cannot
        // change which cells count as part of the ring.
        if (cell.x() >= 1 && cell.x() <= 4 && cell.y() >= 1 && cell.y() <= 3 && at(before, cell) == 2) {
            at(expected, cell) = 4;
            for (const CellMap &image : images)
                at(expected, image(cell)) = 4;
        }
    }

    // The fill starts at (3, 3), on the ring's lower side, and has to get round to the cells on
    // the upper side.
    QCOMPARE(picture(filled(before, QPoint(3, 3), 4, mirror)), picture(expected));
}

void TestLayoutTransforms::rectangleWithMirror_data()
{
    QTest::addColumn<Mirror>("mirror");
    QTest::addColumn<QList<CellMap>>("images");
    addMirrorRows();
}

// One rectangle over the middle column, whose images overlap it, and one
// over the bottom-left corner, most of it off the grid.
void TestLayoutTransforms::rectangleWithMirror()
{
    QFETCH(Mirror, mirror);
    QFETCH(QList<CellMap>, images);

    // The first rectangle covers columns 14 to 16, and its image columns 15 to 17, so with
    // left-right on columns 14 to 17 are painted. The second covers columns -2 to 1 and rows 30 to
    // 34, of which four cells are on the grid: columns 0 and 1 in rows 30 and 31.
    for (const QRect rectangle : {QRect(14, 2, 3, 2), QRect(-2, 30, 4, 5)}) {
        const Layout before = patterned();
        Layout expected = before;
        for (int index = 0; index < CellCount; ++index) {
            const QPoint cell = cellAt(index);
            // Works backwards from the painted cell: it is painted when it, or one of its images,
            // lies in the rectangle. This holds because the mirrors are their own inverses. Cell
            // (17, 2) is outside, but its left-right image (14, 2) is inside, so it gets the code.
            bool inside = rectangle.contains(cell);
            for (const CellMap &image : images)
                inside = inside || rectangle.contains(image(cell));
            if (inside)
                at(expected, cell) = 5;
        }

        const Layout after = withRectangle(before, rectangle, 5, mirror);
        QCOMPARE(picture(after), picture(expected));
        compareStart(after, before);
    }
}

// The map applies to the cells and to the start position alike, since the start has to stay on the
// cell it was on. The orientation has its own list, indexed by the old value, because turning the
// layout also turns the direction faced.
void TestLayoutTransforms::wholeLayout_data()
{
    QTest::addColumn<Transform>("transform");
    QTest::addColumn<QRect>("selection");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<CellMap>("to");
    // What 0 up, 1 left, 2 down and 3 right become.
    QTest::addColumn<QList<int>>("orientations");

    // A left-right flip swaps left and right, 1 and 3, and leaves up and down as they are.
    QTest::newRow("flip left-right") << Transform::FlipLeftRight << QRect() << QPoint(3, 7)
                                     << CellMap([](QPoint p) { return QPoint(31 - p.x(), p.y()); })
                                     << QList<int> {0, 3, 2, 1};
    QTest::newRow("flip top-bottom") << Transform::FlipTopBottom << QRect() << QPoint(3, 7)
                                     << CellMap([](QPoint p) { return QPoint(p.x(), 31 - p.y()); })
                                     << QList<int> {2, 1, 0, 3};
    // A clockwise quarter turn sends (3, 7) to (31 - 7, 3) = (24, 3). Up becomes right, so entry 0
    // is 3; left becomes up, so entry 1 is 0.
    QTest::newRow("rotate clockwise") << Transform::RotateClockwise << QRect() << QPoint(3, 7)
                                      << CellMap([](QPoint p) { return QPoint(31 - p.y(), p.x()); })
                                      << QList<int> {3, 0, 1, 2};
    // The opposite turn sends (3, 7) to (7, 28), and up becomes left. Its orientation list undoes
    // the clockwise one: 0 becomes 3 there, and 3 becomes 0 here.
    QTest::newRow("rotate counter-clockwise") << Transform::RotateCounterClockwise << QRect() << QPoint(3, 7)
                                              << CellMap([](QPoint p) { return QPoint(p.y(), 31 - p.x()); })
                                              << QList<int> {1, 2, 3, 0};
    // A move shifts the layout without turning it, so the orientation is kept.
    const QList<int> same {0, 1, 2, 3};
    // Moves wrap round, so a start at (5, 0) goes to (5, 31). The map adds 31 rather than
    // subtracting 1 because % gives a negative result for a negative number in C++. The selection
    // is there to show that a move takes the whole layout even so, and leaves the selection where
    // it was.
    QTest::newRow("move up, start on the top row, a selection made")
        << Transform::MoveUp << QRect(2, 2, 3, 3) << QPoint(5, 0)
        << CellMap([](QPoint p) { return QPoint(p.x(), (p.y() + 31) % 32); }) << same;
    QTest::newRow("move down, start on the bottom row")
        << Transform::MoveDown << QRect() << QPoint(4, 31)
        << CellMap([](QPoint p) { return QPoint(p.x(), (p.y() + 1) % 32); }) << same;
    QTest::newRow("move left, start in the left column")
        << Transform::MoveLeft << QRect() << QPoint(0, 9)
        << CellMap([](QPoint p) { return QPoint((p.x() + 31) % 32, p.y()); }) << same;
    // The selection touches the right edge, where following the move would push it off the grid.
    // It has to come back unchanged while the cells and the start wrap from column 31 to column 0.
    QTest::newRow("move right, start in the right column, a selection made")
        << Transform::MoveRight << QRect(30, 0, 2, 32) << QPoint(31, 2)
        << CellMap([](QPoint p) { return QPoint((p.x() + 1) % 32, p.y()); }) << same;
}

void TestLayoutTransforms::wholeLayout()
{
    QFETCH(Transform, transform);
    QFETCH(QRect, selection);
    QFETCH(QPoint, start);
    QFETCH(CellMap, to);
    QFETCH(QList<int>, orientations);

    // Runs each row with all four orientations, so every entry of its list is checked.
    for (int orientation = 0; orientation < OrientationCount; ++orientation) {
        Layout before = patterned();
        before.orientation = orientation;
        before.column = start.x();
        before.row = start.y();
        Layout expected = before;
        // Codes are read from before and written to expected, so no cell is read after it was
        // overwritten. The maps send different cells to different cells, so the whole of expected
        // gets written.
        for (int index = 0; index < CellCount; ++index)
            at(expected, to(cellAt(index))) = before.cells[size_t(index)];

        const EditedLayout after = transformed(before, transform, selection);
        QCOMPARE(picture(after.layout), picture(expected));
        QCOMPARE(QPoint(after.layout.column, after.layout.row), to(start));
        QCOMPARE(after.layout.orientation, orientations[orientation]);
        QCOMPARE(after.layout.perfectCount, before.perfectCount);
        QCOMPARE(after.selection, selection);
    }
}

// The maps take the selection as well as the cell, since here the turn is about the selection and
// not the grid. The last column is the selection expected afterwards, already clipped.
void TestLayoutTransforms::selection_data()
{
    QTest::addColumn<Transform>("transform");
    QTest::addColumn<QRect>("selection");
    QTest::addColumn<SelectionMap>("to");
    QTest::addColumn<QRect>("newSelection");

    // QRect's right() is the last column inside, left + width - 1, so left + right - x mirrors
    // without an extra 1. For QRect(4, 5, 6, 6) column 4 goes to 4 + 9 - 4 = 9.
    const SelectionMap acrossColumns = [](QPoint p, QRect s) { return QPoint(s.left() + s.right() - p.x(), p.y()); };
    const SelectionMap acrossRows = [](QPoint p, QRect s) { return QPoint(p.x(), s.top() + s.bottom() - p.y()); };
    // The top-left corner stays put while width and height change places. For QRect(3, 4, 6, 2),
    // whose bottom is 5, cell (3, 4) goes to (4, 4) and (8, 5) goes to (3, 9), which gives the 2 x
    // 6 block at (3, 4).
    const SelectionMap clockwise = [](QPoint p, QRect s) {
        return QPoint(s.left() + s.bottom() - p.y(), s.top() + p.x() - s.left());
    };
    // The same corner is kept here. For QRect(0, 0, 3, 5), whose right is 2, cell (0, 0) goes to
    // (0, 2) and (2, 4) goes to (4, 0), which gives a block 5 wide and 3 high.
    const SelectionMap counterClockwise = [](QPoint p, QRect s) {
        return QPoint(s.left() + p.y() - s.top(), s.top() + s.right() - p.x());
    };

    QTest::newRow("flip left-right, square") << Transform::FlipLeftRight << QRect(4, 5, 6, 6) << acrossColumns
                                             << QRect(4, 5, 6, 6);
    QTest::newRow("flip left-right, at the right edge")
        << Transform::FlipLeftRight << QRect(25, 12, 7, 3) << acrossColumns << QRect(25, 12, 7, 3);
    QTest::newRow("flip top-bottom, not square") << Transform::FlipTopBottom << QRect(10, 3, 7, 4) << acrossRows
                                                 << QRect(10, 3, 7, 4);
    QTest::newRow("flip top-bottom, at the bottom edge, odd height")
        << Transform::FlipTopBottom << QRect(0, 27, 4, 5) << acrossRows << QRect(0, 27, 4, 5);
    QTest::newRow("rotate clockwise, square") << Transform::RotateClockwise << QRect(8, 8, 5, 5) << clockwise
                                              << QRect(8, 8, 5, 5);
    QTest::newRow("rotate counter-clockwise, square at the bottom-right corner")
        << Transform::RotateCounterClockwise << QRect(29, 29, 3, 3) << counterClockwise << QRect(29, 29, 3, 3);
    QTest::newRow("rotate clockwise, wide") << Transform::RotateClockwise << QRect(3, 4, 6, 2) << clockwise
                                            << QRect(3, 4, 2, 6);
    QTest::newRow("rotate counter-clockwise, tall, top-left corner")
        << Transform::RotateCounterClockwise << QRect(0, 0, 3, 5) << counterClockwise << QRect(0, 0, 5, 3);
    // Turned, the block would be 10 wide and reach column 37. A cell of row y lands in column 28 +
    // 9 - y, so rows 6 to 9 stay on the grid and the codes of rows 0 to 5 are lost.
    QTest::newRow("rotate clockwise, tall, clipped at the right edge")
        << Transform::RotateClockwise << QRect(28, 0, 4, 10) << clockwise << QRect(28, 0, 4, 4);
    // Turned, the block would be 8 high and reach row 36. A cell of column x lands in row 29 + 7 -
    // x, so columns 5 to 7 are kept.
    QTest::newRow("rotate counter-clockwise, wide, clipped at the bottom edge")
        << Transform::RotateCounterClockwise << QRect(0, 29, 8, 3) << counterClockwise << QRect(0, 29, 3, 3);
    // The extreme case: a column of 32 turns into a row that starts at column 31. Only (31, 31)
    // stays on the grid, at (31, 0), and the rest of the column is left as 0.
    QTest::newRow("rotate clockwise, the right column") << Transform::RotateClockwise << QRect(31, 0, 1, 32)
                                                        << clockwise << QRect(31, 0, 1, 1);
}

// The expected layout lifts the selection (its cells become 0) and puts each
// cell where the formula sends it, when that is on the grid.
void TestLayoutTransforms::selection()
{
    QFETCH(Transform, transform);
    QFETCH(QRect, selection);
    QFETCH(SelectionMap, to);
    QFETCH(QRect, newSelection);

    const Layout before = patterned();
    Layout expected = before;
    // The lifting is a pass of its own. Old and new places overlap, so clearing and placing in one
    // pass could wipe a cell that had just been put down.
    for (int index = 0; index < CellCount; ++index)
        if (selection.contains(cellAt(index)))
            expected.cells[size_t(index)] = 0;
    for (int index = 0; index < CellCount; ++index) {
        const QPoint cell = cellAt(index);
        // The code comes from before, since the cell is already 0 in expected.
        if (selection.contains(cell) && Grid.contains(to(cell, selection)))
            at(expected, to(cell, selection)) = at(before, cell);
    }

    const EditedLayout after = transformed(before, transform, selection);
    QCOMPARE(picture(after.layout), picture(expected));
    QCOMPARE(after.selection, newSelection);
    // Turning a selection leaves the start position and orientation alone, even though the same
    // transforms change them when there is no selection.
    compareStart(after.layout, before);
}

void TestLayoutTransforms::rotatedBlockIsLiftedAndTurned_data()
{
    QTest::addColumn<Transform>("transform");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QRect>("newSelection");

    // The block 1 2 3 over 4 1 0 has its left column read upwards as the new top row: 4 1, then 1
    // 2, then 0 3. The 0s in column 3 are where the block was lifted.
    QTest::newRow("clockwise") << Transform::RotateClockwise
                               << QStringList {"55555", "54105", "51205", "50355", "55555"} << QRect(1, 1, 2, 3);
    // Here the right column becomes the top row: 3 0, then 2 1, then 1 4.
    QTest::newRow("counter-clockwise") << Transform::RotateCounterClockwise
                                       << QStringList {"55555", "53005", "52105", "51455", "55555"}
                                       << QRect(1, 1, 2, 3);
}

// A 3 x 2 block in 5s becomes 2 x 3 at the same corner: the column it left
// is 0, and it covers the 5s below it.
void TestLayoutTransforms::rotatedBlockIsLiftedAndTurned()
{
    QFETCH(Transform, transform);
    QFETCH(QStringList, after);
    QFETCH(QRect, newSelection);

    const Layout before = drawn({"55555", "51235", "54105", "55555", "55555"}, '5');
    const EditedLayout result = transformed(before, transform, QRect(1, 1, 3, 2));
    QCOMPARE(picture(result.layout), picture(drawn(after, '5')));
    QCOMPARE(result.selection, newSelection);
}

void TestLayoutTransforms::repeatsGiveTheLayoutBack_data()
{
    QTest::addColumn<Transform>("transform");
    QTest::addColumn<QRect>("selection");
    QTest::addColumn<int>("times");

    QTest::newRow("rotate clockwise four times") << Transform::RotateClockwise << QRect() << 4;
    QTest::newRow("rotate counter-clockwise four times") << Transform::RotateCounterClockwise << QRect() << 4;
    // The selection is square and clear of the edges on purpose. One that is not square leaves 0s
    // behind and covers other cells when it turns, so four turns would not restore the layout.
    QTest::newRow("rotate a square selection four times") << Transform::RotateClockwise << QRect(6, 20, 7, 7) << 4;
    QTest::newRow("flip left-right twice") << Transform::FlipLeftRight << QRect() << 2;
    QTest::newRow("flip a selection top-bottom twice") << Transform::FlipTopBottom << QRect(3, 1, 9, 4) << 2;
    QTest::newRow("move up 32 times") << Transform::MoveUp << QRect() << 32;
    QTest::newRow("move right 32 times") << Transform::MoveRight << QRect() << 32;
}

void TestLayoutTransforms::repeatsGiveTheLayoutBack()
{
    QFETCH(Transform, transform);
    QFETCH(QRect, selection);
    QFETCH(int, times);

    const Layout before = patterned();
    EditedLayout result {before, selection};
    for (int time = 0; time < times; ++time) {
        // The returned selection goes into the next call, as it would for a user who repeats the
        // edit, so an error in it would add up.
        result = transformed(result.layout, transform, result.selection);
        // Without this check a transform that did nothing would pass, since the layout would
        // trivially equal the one it started from.
        if (time == 0)
            QVERIFY(result.layout != before);
    }
    // The pictures are compared first because they show the row at fault; the comparison after it
    // is on the layouts themselves.
    QCOMPARE(picture(result.layout), picture(before));
    QVERIFY(result.layout == before);
    QCOMPARE(result.selection, selection);
}

void TestLayoutTransforms::clippedToGrid_data()
{
    QTest::addColumn<QRect>("cells");
    QTest::addColumn<QRect>("clipped");

    QTest::newRow("inside") << QRect(3, 4, 5, 6) << QRect(3, 4, 5, 6);
    QTest::newRow("the whole grid") << QRect(0, 0, 32, 32) << QRect(0, 0, 32, 32);
    // Columns 30 to 34 are cut to 30 and 31, and rows 29 to 33 to 29 to 31, which leaves 2 x 3.
    QTest::newRow("over the right and bottom edges") << QRect(30, 29, 5, 5) << QRect(30, 29, 2, 3);
    // Cutting at the left and top moves the corner as well as the size: columns -3 to 1 become 0
    // and 1, and rows -1 to 2 become 0 to 2.
    QTest::newRow("over the top-left corner") << QRect(-3, -1, 5, 4) << QRect(0, 0, 2, 3);
    // When nothing is left the result has to equal QRect() exactly, not just be empty, so callers
    // get one form of no selection. The two rows below expect the same.
    QTest::newRow("off the grid") << QRect(32, 0, 3, 3) << QRect();
    QTest::newRow("none") << QRect() << QRect();
    QTest::newRow("turned inside out") << QRect(5, 5, -3, -3) << QRect();
}

void TestLayoutTransforms::clippedToGrid()
{
    QFETCH(QRect, cells);
    QFETCH(QRect, clipped);

    const QRect result = ::clippedToGrid(cells);
    QCOMPARE(result, clipped);
    QCOMPARE(result.isEmpty(), clipped.isEmpty());
}

void TestLayoutTransforms::pastedBlock_data()
{
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QRect>("newSelection");

    // The codes go row by row, so a width of 3 makes this 1 2 3 over 4 5 0. The 0 at the end is
    // pasted like any other code and not treated as a gap.
    const QList<int> block {1, 2, 3, 4, 5, 0};
    QTest::newRow("inside") << QPoint(10, 20) << 3 << 2 << block << QRect(10, 20, 3, 2);
    // Of the block's six cells just 1 and 2 are on the grid, at (30, 31) and (31, 31).
    QTest::newRow("over the right and bottom edges") << QPoint(30, 31) << 3 << 2 << block << QRect(30, 31, 2, 1);
    // The block's first row and column fall off, so 5 and 0 are pasted at (0, 0) and (1, 0). A
    // paste that clipped first and then read from the start of the codes would put 1 and 2 there.
    QTest::newRow("over the top-left corner") << QPoint(-1, -1) << 3 << 2 << block << QRect(0, 0, 2, 1);
    QTest::newRow("off the grid") << QPoint(-3, 5) << 3 << 2 << block << QRect();
    // A 3 x 3 block needs nine codes and has six. Such a block is refused whole: nothing is pasted
    // and the selection is null, as it is for a code out of range and for no width.
    QTest::newRow("codes short of the block") << QPoint(10, 20) << 3 << 3 << block << QRect();
    QTest::newRow("a code out of range") << QPoint(10, 20) << 3 << 2 << QList<int> {1, 2, 3, 4, 5, 6} << QRect();
    QTest::newRow("no width") << QPoint(10, 20) << 0 << 2 << QList<int> {} << QRect();
}

void TestLayoutTransforms::pastedBlock()
{
    QFETCH(QPoint, topLeft);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QList<int>, codes);
    QFETCH(QRect, newSelection);

    const Layout before = patterned();
    Layout expected = before;
    // A null selection stands for a paste that changes nothing, so expected stays equal to before.
    // The condition also keeps the loop from reading past the end of codes in the row where they
    // are too few.
    for (int index = 0; index < CellCount && !newSelection.isNull(); ++index) {
        const QPoint local = cellAt(index) - topLeft;
        // The point is taken relative to the block's corner and then looked up by the block's
        // width, not the grid's. With the corner at (10, 20), cell (11, 21) is local (1, 1), so it
        // gets codes[1 + 1 * 3], which is 5.
        if (local.x() >= 0 && local.x() < width && local.y() >= 0 && local.y() < height)
            expected.cells[size_t(index)] = CellCode(codes[local.x() + local.y() * width]);
    }

    const EditedLayout after = withBlock(before, topLeft, CellBlock {width, height, {codes.begin(), codes.end()}});
    QCOMPARE(picture(after.layout), picture(expected));
    QCOMPARE(after.selection, newSelection);
    compareStart(after.layout, before);
}

// A block copied as the clipboard copies it, as text, pastes elsewhere.
void TestLayoutTransforms::copiedBlockPastesElsewhere()
{
    const Layout before = patterned();
    CellBlock block;
    TextError error;
    // The block is filled in from the text, so this has to succeed before the paste below means
    // anything. The copied cells reach row 31, the last one.
    QVERIFY(readBlockText(blockText(before, QRect(20, 30, 3, 2)), block, error));

    const EditedLayout after = withBlock(before, QPoint(1, 2), block);
    Layout expected = before;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 2; ++row)
            at(expected, QPoint(1 + column, 2 + row)) = at(before, QPoint(20 + column, 30 + row));
    QCOMPARE(picture(after.layout), picture(expected));
}

void TestLayoutTransforms::clearedSelection()
{
    Layout before = patterned();
    // One code other than 0 everywhere, so every cleared cell shows; patterned() is used for its
    // start values.
    before.cells.fill(4);
    Layout expected = before;
    // QRect(30, 30, 5, 5) reaches to column and row 34, and these four cells are the part of it on
    // the grid.
    for (const QPoint cell : {QPoint(30, 30), QPoint(31, 30), QPoint(30, 31), QPoint(31, 31)})
        at(expected, cell) = 0;

    const Layout after = cleared(before, QRect(30, 30, 5, 5));
    QCOMPARE(picture(after), picture(expected));
    compareStart(after, before);
}

// Runs the tests with a QCoreApplication, so they need no display. The moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLayoutTransforms)
#include "test_layouttransforms.moc"
