#pragma once

#include "layout/LayoutRecord.h"

#include <cstdint>

// Button codes of pointer events.
inline constexpr int LeftButton = 1;
inline constexpr int RightButton = 2;
inline constexpr int MiddleButton = 4;

// The three mouse buttons' tools and the click-and-draw stroke. Takes cell
// indexes, button codes and pointer offsets in twips from the top-left corner
// of the control that reports them (a cell, or the start marker), never Qt
// events, and changes the layout only through the record's operations.
//
// The window provides pointer capture: the control on which a button went down
// reports the moves and the release of that button, wherever the pointer goes.
class PointerTools
{
public:
    explicit PointerTools(LayoutRecord &layout) : mLayout(layout) {}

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

    // A button going down on cell index (0 to 1023), x and y in twips from
    // the cell's top-left corner: applies the button's tool to the cell and,
    // with click-and-draw on, starts a stroke. Ignored while a stroke runs.
    void press(int index, int button, float x, float y);
    // A press on the start marker acts on the cell beneath it, whose corner
    // is the marker's own.
    void pressMarker(int button, float x, float y);
    // The pointer moved, in twips from the corner of the control that took
    // the press: a stroke paints every cell the pointer passed.
    void move(float x, float y);
    // A button went up; the release of the stroke's own button ends it.
    void release(int button);

    // The start-position tool: makes index the start position.
    void placeStart(int index);

    // The tool of the latest press, kept until the next one.
    ToolCode latestTool() const { return mLatestTool; }
    bool isDrawing() const { return mDrawing; }
    // The button code of the press that began the latest stroke.
    std::uint8_t dragButton() const { return mDragButton; }

private:
    // Sets, in the order the pointer passes them, the grid cells that the
    // segment from the previous pointer position to (toX, toY) enters; a
    // segment that stays in its cell sets that cell.
    void paintSegment(double toX, double toY);
    // Sets the cell at these offsets from the anchor, if it is on the grid.
    void paintOffset(int columnOffset, int rowOffset);
    int markerCell() const;

    LayoutRecord &mLayout;
    ToolCode mLeftTool = 0;
    ToolCode mWheelTool = 0;
    ToolCode mRightTool = 0;
    ToolCode mLatestTool = 0;
    bool mClickAndDraw = true;
    bool mDrawing = false;
    // Button codes are compared as the byte the press kept.
    std::uint8_t mDragButton = 0;
    // The cell the stroke began on; the pointer offsets count from its corner.
    int mAnchorColumn = 0;
    int mAnchorRow = 0;
    // The stroke's previous pointer position, in twips from the top-left
    // corner of the anchor cell, so that a quick move paints every cell that
    // the pointer passed and not only the one under it.
    double mLastX = 0;
    double mLastY = 0;
};
