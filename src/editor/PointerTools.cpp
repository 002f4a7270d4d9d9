#include "editor/PointerTools.h"

#include "editor/GridGeometry.h"
#include "editor/LayoutDocument.h"

#include <algorithm>
#include <cmath>

namespace {

// Positions far beyond any screen are held at this distance, so that the
// whole-number conversions stay defined; every such position is off the
// grid anyway.
constexpr double MaxPixels = 1.0e6;

double held(double pixels)
{
    return std::clamp(pixels, -MaxPixels, MaxPixels);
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
        const int boundary = last > cell ? cell + 1 : cell;
        return std::abs(boundary * double(CellPixels) - from);
    }
    void advance() { cell += last > cell ? 1 : -1; }
};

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

void PointerTools::setMirror(Mirror mirror)
{
    mMirror = mirror;
    emit mirrorChanged(mirror);
}

void PointerTools::press(QPoint cell, Qt::MouseButton button, QPointF position, Qt::KeyboardModifiers modifiers)
{
    if (mDrawing || mDrag != Drag::None)
        return;
    switch (button) {
    case Qt::LeftButton:
        mLatestTool = mLeftTool;
        break;
    case Qt::RightButton:
        mLatestTool = mRightTool;
        break;
    case Qt::MiddleButton:
        mLatestTool = mWheelTool;
        break;
    default:
        break;
    }
    const bool control = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (control && shift)
        return startDrag(Drag::Selection, cell, button);
    if (mLatestTool == StartPositionTool)
        return placeStart(cell);
    if (control)
        return mDocument.fill(cell, mLatestTool, mMirror);
    if (shift)
        return startDrag(Drag::Rectangle, cell, button);
    paintCell(cell);
    if (!mClickAndDraw)
        return;
    mDrawing = true;
    mStrokeButton = button;
    mLast = QPointF(held(position.x()), held(position.y()));
}

void PointerTools::startDrag(Drag drag, QPoint cell, Qt::MouseButton button)
{
    mStrokeButton = button;
    mDragStart = cell;
    setDrag(drag, cell);
}

void PointerTools::setDrag(Drag drag, QPoint end)
{
    const QRect before = draggedRectangle();
    mDrag = drag;
    mDragEnd = end;
    const QRect after = draggedRectangle();
    if (after != before)
        emit draggedRectangleChanged(after);
}

QRect PointerTools::draggedRectangle() const
{
    if (mDrag == Drag::None)
        return {};
    return cellsSpanning(mDragStart, mDragEnd);
}

void PointerTools::cancelDrag()
{
    setDrag(Drag::None, mDragEnd);
}

void PointerTools::move(QPointF position)
{
    if (std::isnan(position.x()) || std::isnan(position.y()))
        return;
    if (mDrag != Drag::None) {
        setDrag(mDrag, QPoint(std::clamp(cellOfPixel(position.x()), 0, GridColumns - 1),
                              std::clamp(cellOfPixel(position.y()), 0, GridRows - 1)));
        return;
    }
    if (!mDrawing)
        return;
    const QPointF to(held(position.x()), held(position.y()));
    paintSegment(to);
    mLast = to;
}

void PointerTools::enter(QPoint cell)
{
    if (!mDrawing)
        return;
    paintCell(cell);
    mLast = cellCentre(cell);
}

void PointerTools::release(Qt::MouseButton button)
{
    if (button != mStrokeButton)
        return;
    mDrawing = false;
    const Drag drag = mDrag;
    const QRect rectangle = cellsSpanning(mDragStart, mDragEnd);
    setDrag(Drag::None, mDragEnd);
    if (drag == Drag::Rectangle)
        mDocument.fillRectangle(rectangle, mLatestTool, mMirror);
    else if (drag == Drag::Selection)
        mDocument.setSelection(rectangle);
}

void PointerTools::placeStart(QPoint cell)
{
    mDocument.setColumn(cell.x());
    mDocument.setRow(cell.y());
}

void PointerTools::paintSegment(QPointF to)
{
    AxisWalk across {cellOfPixel(mLast.x()), cellOfPixel(to.x()), mLast.x(), std::abs(to.x() - mLast.x())};
    AxisWalk down {cellOfPixel(mLast.y()), cellOfPixel(to.y()), mLast.y(), std::abs(to.y() - mLast.y())};
    if (across.done() && down.done()) {
        paintCell(QPoint(across.cell, down.cell));
        return;
    }
    // Take the boundary that the pointer reaches first. Comparing the cross
    // products instead of the quotients keeps the order exact for whole
    // pixels; one axis at a time keeps the cells edge to edge, and a segment
    // through a corner goes across first.
    while (!across.done() || !down.done()) {
        const bool acrossFirst = down.done()
            || (!across.done() && across.toNextBoundary() * down.span <= down.toNextBoundary() * across.span);
        (acrossFirst ? across : down).advance();
        paintCell(QPoint(across.cell, down.cell));
    }
}

void PointerTools::paintCell(QPoint cell)
{
    mDocument.paint({cell}, mLatestTool, mMirror, PaintStepName);
}
