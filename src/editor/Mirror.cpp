#include "editor/Mirror.h"

#include "layout/Layout.h"

#include <bitset>

namespace {

QPoint acrossColumns(QPoint cell)
{
    return QPoint(GridColumns - 1 - cell.x(), cell.y());
}

QPoint acrossRows(QPoint cell)
{
    return QPoint(cell.x(), GridRows - 1 - cell.y());
}

} // namespace

Mirror nextMirror(Mirror mirror)
{
    switch (mirror) {
    case Mirror::Off: return Mirror::LeftRight;
    case Mirror::LeftRight: return Mirror::TopBottom;
    case Mirror::TopBottom: return Mirror::BothWays;
    case Mirror::BothWays: return Mirror::Off;
    }
    return Mirror::Off;
}

// The grid has an even number of columns and rows, so its middle lies on a
// grid line: no cell is its own image, and the images need no check for
// duplicates.
static_assert(GridColumns % 2 == 0 && GridRows % 2 == 0);

QList<QPoint> mirrorImages(QPoint cell, Mirror mirror)
{
    QList<QPoint> images {cell};
    if (mirror == Mirror::LeftRight || mirror == Mirror::BothWays)
        images << acrossColumns(cell);
    if (mirror == Mirror::TopBottom || mirror == Mirror::BothWays)
        images << acrossRows(cell);
    if (mirror == Mirror::BothWays)
        images << acrossRows(acrossColumns(cell));
    return images;
}

QList<int> paintedIndexes(const QList<QPoint> &cells, Mirror mirror)
{
    QList<int> indexes;
    std::bitset<CellCount> painted;
    for (QPoint cell : cells) {
        if (cell.x() < 0 || cell.x() >= GridColumns || cell.y() < 0 || cell.y() >= GridRows)
            continue;
        for (QPoint image : mirrorImages(cell, mirror)) {
            const int index = cellIndex(image.x(), image.y());
            if (!painted.test(size_t(index))) {
                painted.set(size_t(index));
                indexes << index;
            }
        }
    }
    return indexes;
}
