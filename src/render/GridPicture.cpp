#include "render/GridPicture.h"

#include "editor/GridPainter.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// A mark must show on any picture, light or dark, plain or busy: it is drawn
// in a strong magenta between two black lines.
const QColor MarkColour(255, 0, 255);

void frameCell(QPainter &painter, int index)
{
    const QRect square = cellRect(index);
    // Outside in: a black line, two of magenta, a black line.
    const QColor rings[] = {Qt::black, MarkColour, MarkColour, Qt::black};
    for (int inset = 0; inset < 4; ++inset) {
        const QRect ring = square.adjusted(inset, inset, -inset, -inset);
        painter.fillRect(ring.x(), ring.y(), ring.width(), 1, rings[inset]);
        painter.fillRect(ring.x(), ring.bottom(), ring.width(), 1, rings[inset]);
        painter.fillRect(ring.x(), ring.y(), 1, ring.height(), rings[inset]);
        painter.fillRect(ring.right(), ring.y(), 1, ring.height(), rings[inset]);
    }
}

void crossOutCell(QPainter &painter, int index)
{
    const QRectF square = QRectF(cellRect(index)).adjusted(4, 4, -4, -4);
    QPainterPath cross;
    cross.moveTo(square.topLeft());
    cross.lineTo(square.bottomRight());
    cross.moveTo(square.topRight());
    cross.lineTo(square.bottomLeft());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(cross);
    painter.setPen(QPen(MarkColour, 3, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(cross);
}

} // namespace

QPalette standardPalette()
{
    // Without a platform there is no theme to ask. Qt's standard light
    // palette has this window colour with black text on it, which is what
    // QPalette makes of any light colour.
    return QPalette(QColor(239, 239, 239));
}

QImage drawGridPicture(const Layout &layout, const LayoutPictures &pictures, const QPalette &palette,
                       const GridPictureOptions &options, const GridPictureMarks &marks)
{
    QImage grid(GridPixels, GridPixels, QImage::Format_RGB32);
    QPainter painter(&grid);
    GridPainter gridPainter(painter, palette);
    gridPainter.drawLayout(layout, allCells(), pictures.cells,
                           pictures.markers[size_t(layout.orientation)]);
    if (options.gridLines)
        gridPainter.drawLines(GridLineSet().set(), grid.rect());

    for (int index : marks.changedCells)
        frameCell(painter, index);
    if (marks.oldStartCell) {
        painter.setRenderHint(QPainter::Antialiasing);
        crossOutCell(painter, *marks.oldStartCell);
    }
    painter.end();

    // Larger than the grid, a size is reached from above: the grid repeated
    // at the next whole scale, then shrunk, keeps its edges sharper than the
    // grid smoothed up.
    const int scale = options.size != 0 ? (options.size + GridPixels - 1) / GridPixels : options.scale;
    if (scale != 1) {
        // Fast transformation at a whole factor repeats each pixel exactly.
        grid = grid.scaled(grid.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    if (options.size == 0 || options.size == grid.width())
        return grid;
    return grid.scaled(options.size, options.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
