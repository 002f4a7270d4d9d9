#include "render/GridPicture.h"

#include "editor/GridPainter.h"

#include <QPainter>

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
        gridPainter.frameDifference(cellRect(index));
    if (marks.oldStartCell)
        gridPainter.crossOutStart(cellRect(*marks.oldStartCell));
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
