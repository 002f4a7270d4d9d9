#include "window/grid/GridMarks.h"

#include "editor/GridGeometry.h"
#include "editor/GridPainter.h"
#include "editor/LayoutComparison.h"

#include <QPainter>
#include <QPalette>

namespace {

// A frame width pixels wide just inside area.
void fillFrame(QPainter &painter, const QRect &area, int width, const QColor &colour)
{
    painter.fillRect(QRect(area.left(), area.top(), area.width(), width), colour);
    painter.fillRect(QRect(area.left(), area.bottom() - width + 1, area.width(), width), colour);
    painter.fillRect(QRect(area.left(), area.top(), width, area.height()), colour);
    painter.fillRect(QRect(area.right() - width + 1, area.top(), width, area.height()), colour);
}

} // namespace

// The marks take the palette's highlight, each edged with the highlighted
// text's colour, which every palette sets against it: one of the two stands
// out from any picture and any palette. The selection's dashes alternate
// the two.
void GridMarks::draw(QPainter &painter, const QPalette &palette, int side, const QRect &dirty,
                     std::optional<QPoint> cursor) const
{
    const QColor mark = palette.color(QPalette::Highlight);
    const QColor edge = palette.color(QPalette::HighlightedText);
    const int length = gridRect(side).width();
    const int middle = length / 2;
    if (columnAxis && dirty.intersects(QRect(middle - 2, 0, 4, length))) {
        painter.fillRect(QRect(middle - 2, 0, 4, length), edge);
        painter.fillRect(QRect(middle - 1, 0, 2, length), mark);
    }
    if (rowAxis && dirty.intersects(QRect(0, middle - 2, length, 4))) {
        painter.fillRect(QRect(0, middle - 2, length, 4), edge);
        painter.fillRect(QRect(0, middle - 1, length, 2), mark);
    }
    painter.setBrush(Qt::NoBrush);
    // Frames are filled, pixel for pixel, inside the cells they mark, which
    // are what a change of them repaints.
    const auto frame = [&painter, &mark, &edge](const QRect &area) {
        fillFrame(painter, area, 1, edge);
        fillFrame(painter, area.adjusted(1, 1, -1, -1), 2, mark);
    };
    if (!dragged.isEmpty())
        frame(cellsRect(dragged, side));
    if (!selection.isEmpty()) {
        const QRectF outline = QRectF(cellsRect(selection, side)).adjusted(1, 1, -1, -1);
        painter.setPen(QPen(palette.color(QPalette::HighlightedText), 2));
        painter.drawRect(outline);
        painter.setPen(QPen(mark, 2, Qt::DashLine));
        painter.drawRect(outline);
    }
    // The cursor, framed as the dragged rectangle is, unlike the dashes of
    // the selection.
    if (cursor)
        frame(cellsRect(QRect(*cursor, QSize(1, 1)), side));
}

void GridMarks::drawComparison(GridPainter &painter, const LayoutComparison &comparison,
                               std::optional<QPoint> crossedOut, int side, const QRect &dirty)
{
    const QRect cells = cellsTouching(dirty & gridRect(side), side);
    for (int row = cells.top(); row <= cells.bottom(); ++row) {
        for (int column = cells.left(); column <= cells.right(); ++column) {
            const int index = cellIndex(column, row);
            if (comparison.differs(index))
                painter.frameDifference(cellRect(index, side));
        }
    }
    if (crossedOut)
        painter.crossOutStart(cellsRect(QRect(*crossedOut, QSize(1, 1)), side));
}
