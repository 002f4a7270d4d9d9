#pragma once

#include "editor/GridGeometry.h"

#include <QImage>
#include <QPalette>

#include <bitset>

class QPainter;

// Which of the grid lines are shown, by gridLineRect()'s numbering.
using GridLineSet = std::bitset<GridLineCount>;

// The grid's drawing rules, for the window and for tessary-render alike: each
// cell's picture stretched over the palette's Window brush without smoothing,
// the marker at its picture's own size, the lines in the palette's WindowText.
class GridPainter
{
public:
    GridPainter(QPainter &painter, const QPalette &palette);

    // A null picture leaves the bare background, as an empty cell shows it.
    void drawCell(const QRect &square, const QImage &picture);
    void drawMarker(QPoint corner, const QImage &picture);
    void fillBackground(const QRect &area);
    // Only the shown lines that cross dirty are drawn.
    void drawLines(const GridLineSet &shown, const QRect &dirty);

private:
    QPainter &mPainter;
    QPalette mPalette;
};
