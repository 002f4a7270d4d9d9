#pragma once

#include <QList>
#include <QPoint>

// Drawing with a mirror on sets each cell at its images across the grid's
// middle too: left–right (c, r) -> (31 - c, r), top–bottom (c, r) -> (c, 31 - r).
enum class Mirror { Off, LeftRight, TopBottom, BothWays };

// The order Ctrl+M steps through: Off, LeftRight, TopBottom, BothWays, Off.
Mirror nextMirror(Mirror mirror);

// cell first, then its images under mirror: the left–right one, the
// top–bottom one, and with BothWays the one across both. For a cell on the
// grid no two of them are the same cell.
QList<QPoint> mirrorImages(QPoint cell, Mirror mirror);

// The indexes of cells on the grid and of their images under mirror, each
// once, in that order: the cells that painting them sets. Cells off the grid
// are left out.
QList<int> paintedIndexes(const QList<QPoint> &cells, Mirror mirror);
