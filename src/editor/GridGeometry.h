#pragma once

#include "layout/Layout.h"

#include <QRect>

// Screen geometry of the grid, in pixels.
inline constexpr int CellPixels = 24;
inline constexpr int GridPixels = GridColumns * CellPixels;     // 768
inline constexpr int GridLineCount = 2 * (GridColumns + 1);     // 66

// The square of the cell at index, from the grid's top-left corner.
inline QRect cellRect(int index)
{
    return QRect(cellColumn(index) * CellPixels, cellRow(index) * CellPixels, CellPixels, CellPixels);
}

// Grid line k, one pixel wide: 0 to 32 horizontal from the top, 33 to 65
// vertical from the left. The last of each lies just outside the cells, at
// 768 pixels.
inline QRect gridLineRect(int k)
{
    const int lines = GridColumns + 1;
    if (k < lines)
        return QRect(0, k * CellPixels, GridPixels + 1, 1);
    return QRect((k - lines) * CellPixels, 0, 1, GridPixels + 1);
}
