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

    // Palette clicks: option i (0 to 6) chooses the tool of one button.
    void Option1_Click(int i);   // left button
    void Option2_Click(int i);   // middle (wheel) button
    void Option3_Click(int i);   // right button

    // Whether a press with a painting tool starts a stroke (the
    // "Allow Click & Draw" switch). Looked at only when a press comes.
    void setClickAndDraw(bool on) { mClickAndDraw = on; }
    bool clickAndDraw() const { return mClickAndDraw; }

    // Pointer events of cell index (0 to 1023). x and y are twips from the
    // cell's top-left corner.
    void Image1_MouseDown(int index, int button, float x, float y);
    void Image1_MouseMove(float x, float y);
    void Image1_MouseUp(int button);

    // Pointer events of the start marker; they act on the cell beneath it,
    // the start column plus the start row times 32.
    void Image2_MouseDown(int button, float x, float y);
    void Image2_MouseMove(float x, float y);
    void Image2_MouseUp(int button);

    // The start-position tool: makes index the start position.
    void PlaceStart(int index);

    // The tools' state: each button's tool, and the stroke under way.
    ToolCode LeftTool = 0;
    ToolCode RightTool = 0;
    ToolCode WheelTool = 0;
    ToolCode PaintCode = 0;
    bool Drawing = false;
    std::uint8_t DragButton = 0;
    std::uint8_t AnchorColumn = 0;
    std::uint8_t AnchorRow = 0;

private:
    // Sets, in the order the pointer passes them, the grid cells that the
    // segment from the previous pointer position to (toX, toY) enters; a
    // segment that stays in its cell sets that cell.
    void paintSegment(double toX, double toY);
    // Sets the cell at these offsets from the anchor, if it is on the grid.
    void paintOffset(int columnOffset, int rowOffset);
    int markerCell() const;

    LayoutRecord &mLayout;
    bool mClickAndDraw = true;
    // The stroke's previous pointer position, in twips from the top-left
    // corner of the anchor cell, so that a quick move paints every cell that
    // the pointer passed and not only the one under it.
    double mLastX = 0;
    double mLastY = 0;
};
