#include "render/GridPicture.h"

#include "editor/GridPainter.h"
#include "pictures/PictureSet.h"

#include <QPainter>

#include <array>

QPalette standardPalette()
{
    // Without a platform there is no theme to ask. Qt's standard light
    // palette has this window colour with black text on it, which is what
    // QPalette makes of any light colour.
    return QPalette(QColor(239, 239, 239));
}

QImage drawGridPicture(const Layout &layout, PictureSet &pictures, const QPalette &palette,
                       const GridPictureOptions &options)
{
    QImage grid(GridPixels, GridPixels, QImage::Format_RGB32);
    QPainter painter(&grid);
    GridPainter gridPainter(painter, palette);

    std::array<QImage, MaxCellCode + 1> cellPictures;
    for (int index = 0; index < CellCount; ++index) {
        QImage &picture = cellPictures[layout.cells[size_t(index)]];
        if (picture.isNull())
            picture = pictures.cellPicture(layout.cells[size_t(index)]);
        gridPainter.drawCell(cellRect(index), picture);
    }

    gridPainter.drawMarker(cellRect(cellIndex(layout.column, layout.row)).topLeft(),
                           pictures.orientationPicture(layout.orientation));

    if (options.gridLines)
        gridPainter.drawLines(GridLineSet().set(), grid.rect());
    painter.end();

    if (options.scale == 1)
        return grid;
    // Fast transformation at a whole factor repeats each pixel exactly.
    return grid.scaled(grid.size() * options.scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
