#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

class GridPainter;
class LayoutComparison;
class QPainter;
class QPalette;

// The marks drawn over the grid's cells, in cells: the rectangle being
// dragged (a solid frame), the selection (a dashed outline), the mirror axes
// between the middle columns and rows, and the keyboard's cell cursor. An
// empty rectangle draws nothing.
struct GridMarks
{
    QRect dragged;
    QRect selection;
    bool columnAxis = false;
    bool rowAxis = false;

    // Draws the marks that reach dirty, at cells of side pixels, with the
    // cell cursor when the grid has the keyboard.
    void draw(QPainter &painter, const QPalette &palette, int side, const QRect &dirty,
              std::optional<QPoint> cursor) const;
    // The comparison's marks that reach dirty: each cell that differs
    // framed, and the other layout's start crossed out at crossedOut.
    static void drawComparison(GridPainter &painter, const LayoutComparison &comparison,
                               std::optional<QPoint> crossedOut, int side, const QRect &dirty);
};
