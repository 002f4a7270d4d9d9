#include "editor/PointerTools.h"

#include "editor/GridGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Positions far beyond any screen are held at this distance, so that the
// whole-number conversions stay defined and a column or row sum stays far
// inside 16 bits; every such position is off the grid anyway.
constexpr double MaxTwips = 1.0e7;

// A position that is not a number is taken as the control's corner rather
// than left to name an undefined cell.
double heldTwips(float twips)
{
    if (std::isnan(twips))
        return 0.0;
    return std::clamp(double(twips), -MaxTwips, MaxTwips);
}

// The cell, counted from the reporting control's cell, of a pointer offset.
// The offset is rounded halves to even (the default rounding mode); anything
// left of the control's edge lies in a cell to the left, even when it rounds
// to 0.
int cellOffset(double twips)
{
    const int whole = int(std::nearbyint(twips));
    if (twips >= 0)
        return whole / CellTwips;
    if (whole == 0)
        return -1;
    return -((-whole + CellTwips - 1) / CellTwips);
}

// The smallest offset that cellOffset() puts in cell k. Since every boundary
// 360k is even, rounding to even moves it half a twip to the left; only the
// one at 0 stays, because a negative offset never counts as cell 0.
double cellStart(int k)
{
    return k == 0 ? 0.0 : k * double(CellTwips) - 0.5;
}

// One axis of a walk along a segment: the cells it passes from the start's
// cell to the end's, and the distance from the start to the next boundary.
struct AxisWalk
{
    int cell;
    int last;
    double from;
    double span;

    bool done() const { return cell == last; }
    double toNextBoundary() const
    {
        return std::abs((last > cell ? cellStart(cell + 1) : cellStart(cell)) - from);
    }
    void advance() { cell += last > cell ? 1 : -1; }
};

} // namespace

namespace {

bool isTool(int tool)
{
    return tool >= 0 && tool <= StartPositionTool;
}

} // namespace

void PointerTools::setLeftTool(int tool)
{
    if (isTool(tool))
        mLeftTool = ToolCode(tool);
}

void PointerTools::setWheelTool(int tool)
{
    if (isTool(tool))
        mWheelTool = ToolCode(tool);
}

void PointerTools::setRightTool(int tool)
{
    if (isTool(tool))
        mRightTool = ToolCode(tool);
}

void PointerTools::press(int index, int button, float x, float y)
{
    if (mDrawing)
        return;
    switch (button) {
    case LeftButton:
        mLatestTool = mLeftTool;
        break;
    case RightButton:
        mLatestTool = mRightTool;
        break;
    case MiddleButton:
        mLatestTool = mWheelTool;
        break;
    default:
        break;   // another code keeps the tool of the previous press
    }
    if (mLatestTool == StartPositionTool) {
        placeStart(index);
        return;
    }
    mLayout.setCell(index, mLatestTool);
    if (!mClickAndDraw)
        return;
    mDrawing = true;
    mDragButton = std::uint8_t(button);
    mAnchorColumn = cellColumn(index);
    mAnchorRow = cellRow(index);
    mLastX = heldTwips(x);
    mLastY = heldTwips(y);
}

void PointerTools::pressMarker(int button, float x, float y)
{
    press(markerCell(), button, x, y);
}

void PointerTools::move(float x, float y)
{
    if (!mDrawing)
        return;
    const double toX = heldTwips(x);
    const double toY = heldTwips(y);
    paintSegment(toX, toY);
    mLastX = toX;
    mLastY = toY;
}

void PointerTools::release(int button)
{
    // A stroke always ends at the release of the code that began it.
    if (std::uint8_t(button) == mDragButton)
        mDrawing = false;
}

void PointerTools::placeStart(int index)
{
    mLayout.setColumn(cellColumn(index));
    mLayout.setRow(cellRow(index));
}

void PointerTools::paintSegment(double toX, double toY)
{
    AxisWalk across{cellOffset(mLastX), cellOffset(toX), mLastX, std::abs(toX - mLastX)};
    AxisWalk down{cellOffset(mLastY), cellOffset(toY), mLastY, std::abs(toY - mLastY)};
    if (across.done() && down.done()) {
        paintOffset(across.cell, down.cell);
        return;
    }
    // Take the boundary that the pointer reaches first. Comparing the cross
    // products instead of the quotients keeps the order exact for whole and
    // half twips; one axis at a time keeps the cells edge to edge, and a
    // segment through a corner goes across first.
    while (!across.done() || !down.done()) {
        const bool acrossFirst = down.done()
            || (!across.done()
                && across.toNextBoundary() * down.span <= down.toNextBoundary() * across.span);
        (acrossFirst ? across : down).advance();
        paintOffset(across.cell, down.cell);
    }
}

void PointerTools::paintOffset(int columnOffset, int rowOffset)
{
    const int column = mAnchorColumn + columnOffset;
    const int row = mAnchorRow + rowOffset;
    if (column < 0 || column >= GridColumns || row < 0 || row >= GridRows)
        return;
    mLayout.setCell(cellIndex(column, row), mLatestTool);
}

int PointerTools::markerCell() const
{
    return cellIndex(mLayout.column(), mLayout.row());
}
