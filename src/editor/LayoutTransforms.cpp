/*
 * Computes each edit on a copy of the layout it is given, so that the source stays readable while
 * the result is written. Flips and rotations lift cells into a CellBlock, turn it and place it
 * back; a paste shares the placing step, and moves remap the cells directly. transformed() picks
 * the path and clips the selection before a turn, because lifting expects cells on the grid, while
 * placing skips those off it. The fill only lists cells and changes nothing.
 */
#include "editor/LayoutTransforms.h"

#include <QSize>

#include <algorithm>
#include <array>

namespace {

// cell must lie on the grid: a negative index would become a huge size_t.
size_t indexOf(QPoint cell)
{
    return size_t(cellIndex(cell.x(), cell.y()));
}

CellCode codeAt(const Layout &layout, QPoint cell)
{
    return layout.cells[indexOf(cell)];
}

// The cells joined to the first one of region through shared edges that hold
// its code. The list doubles as the queue of cells still to look around, so
// that a fill of the whole grid needs no deep recursion.
class FillRegion
{
public:
    FillRegion(const Layout &layout, QPoint from) : mLayout(layout), mCode(codeAt(layout, from))
    {
        add(from);
        // mCells grows while this loop runs, so the loop goes by index and asks for the size on
        // every pass; it ends once next has caught up with the last cell added.
        for (qsizetype next = 0; next < mCells.size(); ++next)
            addNeighbours(mCells[next]);
    }

    const QList<QPoint> &cells() const { return mCells; }

private:
    // Takes cell by value: add() may reallocate mCells, and a reference into it would then dangle.
    void addNeighbours(QPoint cell)
    {
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint neighbour = cell + step;
            // The grid test comes first because the other two use the neighbour as an array index.
            if (allCells().contains(neighbour) && !mSeen[indexOf(neighbour)] && codeAt(mLayout, neighbour) == mCode)
                add(neighbour);
        }
    }
    void add(QPoint cell)
    {
        // Marked when queued, not when visited, so that a cell reached from two sides is listed
        // once.
        mSeen[indexOf(cell)] = true;
        mCells.push_back(cell);
    }

    const Layout &mLayout;
    const CellCode mCode;
    std::array<bool, CellCount> mSeen {};
    QList<QPoint> mCells;
};

QSize sizeOf(const CellBlock &block)
{
    return QSize(block.width, block.height);
}

// The codes of cells, as lifted off the grid.
CellBlock lifted(const Layout &layout, QRect cells)
{
    // Codes are appended row by row, the order that the index in turned() relies on.
    CellBlock block {cells.width(), cells.height(), {}};
    for (int row = cells.top(); row <= cells.bottom(); ++row)
        for (int column = cells.left(); column <= cells.right(); ++column)
            block.codes.push_back(codeAt(layout, QPoint(column, row)));
    return block;
}

void place(Layout &layout, QPoint topLeft, const CellBlock &block)
{
    for (int y = 0; y < block.height; ++y) {
        for (int x = 0; x < block.width; ++x) {
            const QPoint cell = topLeft + QPoint(x, y);
            if (allCells().contains(cell))
                layout.cells[indexOf(cell)] = block.at(x, y);
        }
    }
}

bool isRotation(Transform transform)
{
    return transform == Transform::RotateClockwise || transform == Transform::RotateCounterClockwise;
}

// Moves are what the other tests leave over, so a new Transform value counts as a move until it is
// excluded here.
bool isMove(Transform transform)
{
    return !isRotation(transform) && transform != Transform::FlipLeftRight
           && transform != Transform::FlipTopBottom;
}

QSize turnedSize(Transform transform, QSize size)
{
    return isRotation(transform) ? size.transposed() : size;
}

// Where the cell at local lands when a size block is flipped or rotated.
QPoint turnedCell(Transform transform, QPoint local, QSize size)
{
    const int x = local.x();
    const int y = local.y();
    switch (transform) {
    case Transform::FlipLeftRight: return QPoint(size.width() - 1 - x, y);
    case Transform::FlipTopBottom: return QPoint(x, size.height() - 1 - y);
    // In a block 3 wide and 2 high, the top-right cell (2, 0) goes to (2 - 1 - 0, 2) = (1, 2), the
    // bottom right of the turned block.
    case Transform::RotateClockwise: return QPoint(size.height() - 1 - y, x);
    case Transform::RotateCounterClockwise: return QPoint(y, size.width() - 1 - x);
    default: return local;
    }
}

// Orientations count counter-clockwise: 0 up, 1 left, 2 down, 3 right.
int turnedOrientation(Transform transform, int orientation)
{
    switch (transform) {
    case Transform::FlipLeftRight: return (4 - orientation) % OrientationCount;
    // Up and down swap (0 gives 2, 2 gives 0), while left and right stay: 6 - 1 = 5 wraps to 1.
    case Transform::FlipTopBottom: return (6 - orientation) % OrientationCount;
    // Adding 3 is one step back without a negative remainder: up (0) becomes right (3).
    case Transform::RotateClockwise: return (orientation + 3) % OrientationCount;
    case Transform::RotateCounterClockwise: return (orientation + 1) % OrientationCount;
    default: return orientation;
    }
}

CellBlock turned(const CellBlock &block, Transform transform)
{
    const QSize size = turnedSize(transform, sizeOf(block));
    // The copied codes only give the list its length; the turn maps cells one to one, so each
    // entry is overwritten below.
    CellBlock result {size.width(), size.height(), block.codes};
    for (int y = 0; y < block.height; ++y) {
        for (int x = 0; x < block.width; ++x) {
            const QPoint to = turnedCell(transform, QPoint(x, y), sizeOf(block));
            // The row stride is the new width: (1, 2) in a block 2 wide is entry 1 + 2 * 2 = 5,
            // the last of six.
            result.codes[size_t(to.x() + to.y() * result.width)] = block.at(x, y);
        }
    }
    return result;
}

EditedLayout turnedWhole(const Layout &layout, Transform transform, QRect selection)
{
    EditedLayout result {layout, selection};
    // The grid is square, so the turned block covers it fully and no old cell remains.
    place(result.layout, QPoint(0, 0), turned(lifted(layout, allCells()), transform));
    const QPoint start = turnedCell(transform, QPoint(layout.column, layout.row), allCells().size());
    result.layout.column = start.x();
    result.layout.row = start.y();
    result.layout.orientation = turnedOrientation(transform, layout.orientation);
    return result;
}

EditedLayout turnedSelection(const Layout &layout, Transform transform, QRect selection)
{
    const CellBlock block = turned(lifted(layout, selection), transform);
    // The block was lifted from the untouched layout, and clearing comes before placing; the other
    // way round, it would wipe the turned cells where the two areas overlap.
    EditedLayout result {cleared(layout, selection), clippedToGrid(QRect(selection.topLeft(), sizeOf(block)))};
    place(result.layout, selection.topLeft(), block);
    return result;
}

QPoint movedCell(Transform transform, QPoint cell)
{
    QPoint step;
    switch (transform) {
    case Transform::MoveUp: step = QPoint(0, -1); break;
    case Transform::MoveDown: step = QPoint(0, 1); break;
    case Transform::MoveLeft: step = QPoint(-1, 0); break;
    case Transform::MoveRight: step = QPoint(1, 0); break;
    default: break;
    }
    // Adding the grid size first keeps the remainder from going negative: column 0 moved left
    // gives (0 - 1 + 32) % 32 = 31.
    return QPoint((cell.x() + step.x() + GridColumns) % GridColumns, (cell.y() + step.y() + GridRows) % GridRows);
}

EditedLayout moved(const Layout &layout, Transform transform, QRect selection)
{
    EditedLayout result {layout, selection};
    for (int index = 0; index < CellCount; ++index) {
        const QPoint to = movedCell(transform, QPoint(cellColumn(index), cellRow(index)));
        // Reads from layout, not from result, where an earlier pass may already have overwritten
        // the cell.
        result.layout.cells[indexOf(to)] = layout.cells[size_t(index)];
    }
    const QPoint start = movedCell(transform, QPoint(layout.column, layout.row));
    result.layout.column = start.x();
    result.layout.row = start.y();
    return result;
}

bool isWhole(const CellBlock &block)
{
    // Both sides must be positive, as two negative ones could still multiply to the right count;
    // the product is taken in 64 bits so that large sides do not overflow.
    return block.width > 0 && block.height > 0
           && qint64(block.codes.size()) == qint64(block.width) * block.height
           && std::all_of(block.codes.begin(), block.codes.end(),
                          [](CellCode code) { return Layout::isCellCode(code); });
}

} // namespace

QRect clippedToGrid(QRect cells)
{
    return cells.isEmpty() ? QRect() : cells.intersected(allCells());
}

QList<QPoint> fillRegion(const Layout &layout, QPoint cell, CellCode code)
{
    // The grid test must precede codeAt(), which indexes the cells with no test of its own.
    if (!allCells().contains(cell) || !Layout::isCellCode(code) || codeAt(layout, cell) == code)
        return {};
    return FillRegion(layout, cell).cells();
}

QList<QPoint> cellsOf(QRect cells)
{
    QList<QPoint> all;
    for (int row = cells.top(); row <= cells.bottom(); ++row)
        for (int column = cells.left(); column <= cells.right(); ++column)
            all << QPoint(column, row);
    return all;
}

EditedLayout transformed(const Layout &layout, Transform transform, QRect selection)
{
    if (isMove(transform))
        return moved(layout, transform, selection);
    // A selection wholly off the grid clips to nothing and so counts as none: the whole layout
    // turns.
    const QRect onGrid = clippedToGrid(selection);
    if (onGrid.isEmpty())
        return turnedWhole(layout, transform, selection);
    return turnedSelection(layout, transform, onGrid);
}

EditedLayout withBlock(const Layout &layout, QPoint topLeft, const CellBlock &block)
{
    if (!isWhole(block))
        return {layout, QRect()};
    EditedLayout result {layout, clippedToGrid(QRect(topLeft, sizeOf(block)))};
    place(result.layout, topLeft, block);
    return result;
}

Layout cleared(const Layout &layout, QRect selection)
{
    Layout result = layout;
    for (const QPoint cell : cellsOf(clippedToGrid(selection)))
        result.cells[indexOf(cell)] = 0;
    return result;
}
