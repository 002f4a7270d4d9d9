#pragma once

#include "layout/Layout.h"

#include <QPoint>
#include <QPointF>
#include <Qt>

class LayoutDocument;

// The three mouse buttons' tools and the click-and-draw stroke. Takes cells
// and positions on the grid, never Qt events, and changes the layout only
// through the document's operations.
//
// Positions are in pixels from the grid's top-left corner; the cell of a
// position is the one whose 24 x 24 square holds it, so a position left of
// the grid or above it lies in a cell off the grid. The window provides
// pointer capture: the moves and the release of a button that went down on
// the grid come here wherever the pointer goes.
class PointerTools
{
public:
    explicit PointerTools(LayoutDocument &document) : mDocument(document) {}

    // The palettes: tool (0 to 6) becomes the tool of one button; a tool out
    // of range is ignored.
    void setLeftTool(int tool);
    void setWheelTool(int tool);
    void setRightTool(int tool);
    ToolCode leftTool() const { return mLeftTool; }
    ToolCode wheelTool() const { return mWheelTool; }
    ToolCode rightTool() const { return mRightTool; }

    // Whether a press with a painting tool starts a stroke (the
    // "Allow Click & Draw" switch). Looked at only when a press comes.
    void setClickAndDraw(bool on) { mClickAndDraw = on; }
    bool clickAndDraw() const { return mClickAndDraw; }

    // A button going down: applies the button's tool to cell (the cell under
    // the pointer, or the start cell for a press on the start marker) and,
    // with click-and-draw on, starts a stroke from position. A button other
    // than the three keeps the tool of the previous press. Ignored while a
    // stroke runs.
    void press(QPoint cell, Qt::MouseButton button, QPointF position);
    // The pointer moved: a stroke paints every cell the pointer passed, in
    // the order it passed them. A position that is not a number is ignored.
    void move(QPointF position);
    // A button went up; the release of the stroke's own button ends it.
    void release(Qt::MouseButton button);

    // The tool of the latest press, kept until the next one.
    ToolCode latestTool() const { return mLatestTool; }
    bool isDrawing() const { return mDrawing; }

private:
    void placeStart(QPoint cell);
    // Paints, in the order the pointer passes them, the cells that the
    // segment from the previous position to to enters; a segment that stays
    // in its cell paints that cell.
    void paintSegment(QPointF to);
    // Paints cell, if it is on the grid.
    void paintCell(QPoint cell);

    LayoutDocument &mDocument;
    ToolCode mLeftTool = 0;
    ToolCode mWheelTool = 0;
    ToolCode mRightTool = 0;
    ToolCode mLatestTool = 0;
    bool mClickAndDraw = true;
    bool mDrawing = false;
    Qt::MouseButton mStrokeButton = Qt::NoButton;
    // The stroke's previous pointer position, so that a quick move paints
    // every cell that the pointer passed and not only the one under it.
    QPointF mLast;
};
