#include "render/GridPicture.h"

#include "editor/GridGeometry.h"
#include "pictures/PictureSet.h"

#include <QPainter>

#include <array>

QImage drawGridPicture(const Layout &layout, PictureSet &pictures, const GridPictureOptions &options)
{
    QImage grid(GridPixels, GridPixels, QImage::Format_RGB32);
    grid.fill(GridBackground);
    QPainter painter(&grid);
    // Pictures are stretched without smoothing, as the window draws them.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);

    std::array<QImage, MaxCellCode + 1> cellPictures;
    for (int index = 0; index < CellCount; ++index) {
        QImage &picture = cellPictures[layout.cells[size_t(index)]];
        if (picture.isNull())
            picture = pictures.cellPicture(layout.cells[size_t(index)]);
        painter.drawImage(cellRect(index), picture);
    }

    painter.drawImage(cellRect(cellIndex(layout.column, layout.row)).topLeft(),
                      pictures.orientationPicture(layout.orientation));

    if (options.gridLines) {
        for (int k = 0; k < GridLineCount; ++k)
            painter.fillRect(gridLineRect(k), GridLineColour);
    }
    painter.end();

    if (options.scale == 1)
        return grid;
    // Fast transformation at a whole factor repeats each pixel exactly.
    return grid.scaled(grid.size() * options.scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
