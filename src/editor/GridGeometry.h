#pragma once

#include "layout/Layout.h"

#include <QPointF>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <optional>

// Screen geometry of the grid, in pixels. A cell is CellPixels square as
// designed; each function below takes the side of a cell as shown, so that
// a zoomed grid uses the same rules.
inline constexpr int CellPixels = 24;
inline constexpr int GridPixels = GridColumns * CellPixels;     // 768
inline constexpr int GridLineCount = 2 * (GridColumns + 1);     // 66

// The cells of the whole grid, in pixels from its top-left corner. (The
// bottom and right grid lines lie just outside.)
inline QRect gridRect(int side = CellPixels)
{
    return QRect(0, 0, GridColumns * side, GridRows * side);
}

// The column (or row) of the cells that a pixel's x (or y) lies in; left of
// the grid (or above it) a negative one, past it one beyond the last.
inline int cellOfPixel(double pixels, int side = CellPixels)
{
    return int(std::floor(pixels / side));
}

// The cell (column, row) that a pixel lies in; none outside the cells.
inline std::optional<QPoint> cellAtPixel(QPoint pixel, int side = CellPixels)
{
    if (!gridRect(side).contains(pixel))
        return std::nullopt;
    return QPoint(cellOfPixel(pixel.x(), side), cellOfPixel(pixel.y(), side));
}

// The cells that a rectangle of pixels touches, on the grid.
inline QRect cellsTouching(const QRect &pixels, int side = CellPixels)
{
    return QRect(QPoint(cellOfPixel(pixels.left(), side), cellOfPixel(pixels.top(), side)),
                 QPoint(cellOfPixel(pixels.right(), side), cellOfPixel(pixels.bottom(), side)))
        & allCells();
}

// The top-left corner of a cell (column, row), in pixels: where the start
// marker sits when the cell is the start.
inline QPoint cellCorner(QPoint cell, int side = CellPixels)
{
    return cell * side;
}

// The pixels of a rectangle of cells.
inline QRect cellsRect(const QRect &cells, int side = CellPixels)
{
    return QRect(cellCorner(cells.topLeft(), side), cells.size() * side);
}

// The square of the cell at index, from the grid's top-left corner.
inline QRect cellRect(int index, int side = CellPixels)
{
    return cellsRect(QRect(cellColumn(index), cellRow(index), 1, 1), side);
}

// The middle of a cell (column, row), in pixels.
inline QPointF cellCentre(QPoint cell, int side = CellPixels)
{
    return QPointF((cell.x() + 0.5) * side, (cell.y() + 0.5) * side);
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
// 768 pixels as designed.
inline QRect gridLineRect(int k, int side = CellPixels)
{
    const int lines = GridColumns + 1;
    const int length = GridColumns * side + 1;
    if (k < lines)
        return QRect(0, k * side, length, 1);
    return QRect((k - lines) * side, 0, 1, length);
}

// The grid lines are dashed in two colours, the palette's window text and
// its window, so that a line shows over any picture on any palette: of the
// pixel (x, y) of a line, in the grid's pixels, the window text's where
// this holds, else the window's.
inline constexpr int GridLineDash = 4;
inline bool isGridLineInk(int x, int y)
{
    return (x + y) / GridLineDash % 2 == 0;
}
