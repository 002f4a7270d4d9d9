#pragma once

#include "layout/Layout.h"

#include <QPointF>
#include <QRect>

#include <algorithm>

// Screen geometry of the grid, in pixels.
inline constexpr int CellPixels = 24;
inline constexpr int GridPixels = GridColumns * CellPixels;     // 768
inline constexpr int GridLineCount = 2 * (GridColumns + 1);     // 66

// The square of the cell at index, from the grid's top-left corner.
inline QRect cellRect(int index)
{
    return QRect(cellColumn(index) * CellPixels, cellRow(index) * CellPixels, CellPixels, CellPixels);
}

// The middle of a cell (column, row), in pixels.
inline QPointF cellCentre(QPoint cell)
{
    return QPointF((cell.x() + 0.5) * CellPixels, (cell.y() + 0.5) * CellPixels);
}

// The cells from a to b, corners included, whichever way they lie. (A QRect
// from corners given the wrong way round normalizes to one cell less.)
inline QRect cellsSpanning(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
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
