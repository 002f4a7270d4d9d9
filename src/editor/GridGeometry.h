#pragma once

#include "layout/Layout.h"

#include <QPointF>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <optional>

// Screen geometry of the grid, in pixels.
inline constexpr int CellPixels = 24;
inline constexpr int GridPixels = GridColumns * CellPixels;     // 768
inline constexpr int GridLineCount = 2 * (GridColumns + 1);     // 66

// The cells of the whole grid, in pixels from its top-left corner. (The
// bottom and right grid lines lie just outside.)
inline QRect gridRect()
{
    return QRect(0, 0, GridPixels, GridPixels);
}

// The column (or row) of the cells that a pixel's x (or y) lies in; left of
// the grid (or above it) a negative one, past it one beyond the last.
inline int cellOfPixel(double pixels)
{
    return int(std::floor(pixels / CellPixels));
}

// The cell (column, row) that a pixel lies in; none outside the cells.
inline std::optional<QPoint> cellAtPixel(QPoint pixel)
{
    if (!gridRect().contains(pixel))
        return std::nullopt;
    return QPoint(cellOfPixel(pixel.x()), cellOfPixel(pixel.y()));
}

// The cells that a rectangle of pixels touches, on the grid.
inline QRect cellsTouching(const QRect &pixels)
{
    return QRect(QPoint(cellOfPixel(pixels.left()), cellOfPixel(pixels.top())),
                 QPoint(cellOfPixel(pixels.right()), cellOfPixel(pixels.bottom())))
        & allCells();
}

// The top-left corner of a cell (column, row), in pixels: where the start
// marker sits when the cell is the start.
inline QPoint cellCorner(QPoint cell)
{
    return cell * CellPixels;
}

// The pixels of a rectangle of cells.
inline QRect cellsRect(const QRect &cells)
{
    return QRect(cellCorner(cells.topLeft()), cells.size() * CellPixels);
}

// The square of the cell at index, from the grid's top-left corner.
inline QRect cellRect(int index)
{
    return cellsRect(QRect(cellColumn(index), cellRow(index), 1, 1));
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
