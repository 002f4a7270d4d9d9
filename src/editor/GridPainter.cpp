/*
 * Paints the grid in pieces onto a painter the caller owns and must keep alive. drawLayout covers
 * a rectangle of cells and then the start marker, while lines, difference frames and crosses are
 * separate calls. Each cell fills its square with the background first, so whatever should lie
 * over the cells must be drawn after them. Colours of background and lines come from the palette;
 * the marks use fixed ones.
 */
#include "editor/GridPainter.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// A strong magenta between black lines.
const QColor MarkColour(255, 0, 255);

} // namespace

GridPainter::GridPainter(QPainter &painter, const QPalette &palette)
    : mPainter(painter)
    , mPalette(palette)
{
    // Pictures are small and few pixels wide: smoothing would blur them.
    mPainter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// The bounds of cells are inclusive and must lie within the grid, as the index is not checked
// here. Squares have the designed side of 24 pixels.
void GridPainter::drawLayout(const Layout &layout, const QRect &cells,
                             const std::array<QImage, MaxCellCode + 1> &cellPictures, const QImage &marker)
{
    for (int row = cells.top(); row <= cells.bottom(); ++row) {
        for (int column = cells.left(); column <= cells.right(); ++column) {
            const int index = cellIndex(column, row);
            drawCell(cellRect(index), cellPictures[layout.cells[size_t(index)]]);
        }
    }
    // The marker comes last, since a cell drawn later would fill over it. It is drawn even when
    // the start lies outside cells.
    drawMarker(cellCorner(QPoint(layout.column, layout.row)), marker);
}

void GridPainter::drawCell(const QRect &square, const QImage &picture)
{
    // The background shows through the picture's transparent pixels.
    fillBackground(square);
    if (!picture.isNull())
        mPainter.drawImage(square, picture);
}

void GridPainter::drawMarker(QPoint corner, const QImage &picture)
{
    // Drawn at the picture's own size, whereas a cell's picture is stretched to its square.
    mPainter.drawImage(corner, picture);
}

void GridPainter::fillBackground(const QRect &area)
{
    mPainter.fillRect(area, mPalette.brush(QPalette::Window));
}

// The pattern repeats every 8 pixels both ways, so an 8 x 8 tile holds it whole: row 0 is four
// pixels of ink, then four of paper. Lines that cross agree on the pixel they share.
void GridPainter::drawLines(const GridLineSet &shown, const QRect &dirty, int side, qreal thickness)
{
    // One period of the dashes, both ways, as a brush whose origin is the
    // grid's: every line takes its dashes from it where it lies.
    QImage dashes(2 * GridLineDash, 2 * GridLineDash, QImage::Format_RGB32);
    const QRgb ink = mPalette.color(QPalette::WindowText).rgb();
    const QRgb paper = mPalette.color(QPalette::Window).rgb();
    for (int y = 0; y < dashes.height(); ++y) {
        for (int x = 0; x < dashes.width(); ++x)
            dashes.setPixel(x, y, isGridLineInk(x, y) ? ink : paper);
    }
    const QBrush brush(dashes);
    for (int k = 0; k < GridLineCount; ++k) {
        const QRect line = gridLineRect(k, side);
        if (!shown.test(size_t(k)) || !line.intersects(dirty))
            continue;
        QRectF drawn(line);
        // A width of 1 marks a vertical line; only the size across the line changes, its length
        // stays.
        if (line.width() == 1)
            drawn.setWidth(thickness);
        else
            drawn.setHeight(thickness);
        mPainter.fillRect(drawn, brush);
    }
}

void GridPainter::frameDifference(const QRect &square)
{
    // Outside in: a black line, two of magenta, a black line.
    const QColor rings[] = {Qt::black, MarkColour, MarkColour, Qt::black};
    // Each ring lies one pixel further in, so a 24-pixel square keeps its inner 16 x 16 pixels
    // visible.
    for (int inset = 0; inset < 4; ++inset) {
        const QRect ring = square.adjusted(inset, inset, -inset, -inset);
        mPainter.fillRect(ring.x(), ring.y(), ring.width(), 1, rings[inset]);
        mPainter.fillRect(ring.x(), ring.bottom(), ring.width(), 1, rings[inset]);
        mPainter.fillRect(ring.x(), ring.y(), 1, ring.height(), rings[inset]);
        mPainter.fillRect(ring.right(), ring.y(), 1, ring.height(), rings[inset]);
    }
}

void GridPainter::crossOutStart(const QRect &square)
{
    // Four pixels in on each side, the cross starts where the rings of frameDifference end.
    const QRectF inside = QRectF(square).adjusted(4, 4, -4, -4);
    QPainterPath cross;
    cross.moveTo(inside.topLeft());
    cross.lineTo(inside.bottomRight());
    cross.moveTo(inside.topRight());
    cross.lineTo(inside.bottomLeft());
    // Keeps the pen, brush and smoothing set here from reaching later drawing.
    mPainter.save();
    mPainter.setRenderHint(QPainter::Antialiasing);
    mPainter.setBrush(Qt::NoBrush);
    // The 5-wide black stroke goes under the 3-wide magenta one, which leaves a black edge one
    // pixel wide on either side.
    mPainter.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::FlatCap));
    mPainter.drawPath(cross);
    mPainter.setPen(QPen(MarkColour, 3, Qt::SolidLine, Qt::FlatCap));
    mPainter.drawPath(cross);
    mPainter.restore();
}
