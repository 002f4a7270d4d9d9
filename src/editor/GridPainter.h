#pragma once

#include "editor/GridGeometry.h"

#include <QImage>
#include <QPalette>

#include <array>
#include <bitset>

class QPainter;

// Which of the grid lines are shown, by gridLineRect()'s numbering.
using GridLineSet = std::bitset<GridLineCount>;

// The grid's drawing rules, for the window and for tessary-render alike: each
// cell's picture stretched over the palette's Window brush without smoothing,
// the marker at its picture's own size, the lines dashed in the palette's
// WindowText and Window (isGridLineInk()), and the marks of a comparison.
class GridPainter
{
public:
    GridPainter(QPainter &painter, const QPalette &palette);

    // The cells of layout within cells (a rectangle of cells, each drawn at
    // its place on the grid), each with the picture of its code, and above
    // them the start marker's picture at the start position.
    void drawLayout(const Layout &layout, const QRect &cells, const std::array<QImage, MaxCellCode + 1> &cellPictures,
                    const QImage &marker);
    // A null picture leaves the bare background, as an empty cell shows it.
    void drawCell(const QRect &square, const QImage &picture);
    void drawMarker(QPoint corner, const QImage &picture);
    void fillBackground(const QRect &area);
    // Only the shown lines that cross dirty are drawn, at side pixels to a
    // cell and thickness pixels wide (less than one where a pixel of the
    // painter is more than one of the device).
    void drawLines(const GridLineSet &shown, const QRect &dirty, int side = CellPixels, qreal thickness = 1);

    // The marks of a comparison, which show on any picture, light or dark,
    // plain or busy: a cell that differs framed inside its square, and the
    // other layout's start crossed out in its cell.
    void frameDifference(const QRect &square);
    void crossOutStart(const QRect &square);

private:
    QPainter &mPainter;
    QPalette mPalette;
};
