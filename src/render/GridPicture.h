#pragma once

#include "layout/Layout.h"

#include <QColor>
#include <QImage>

class PictureSet;

// How a layout is drawn into a picture.
struct GridPictureOptions
{
    bool gridLines = false;
    // Every pixel of the grid drawn scale x scale, without smoothing.
    int scale = 1;
};

inline constexpr int MaxGridPictureScale = 8;

// The window's colours on its standard palette: the background under the
// cells (it shows through a picture's transparent pixels) and the grid lines.
inline const QColor GridBackground = QColor(239, 239, 239);
inline const QColor GridLineColour = QColor(0, 0, 0);

// Draws layout as the window's grid shows it: each cell's picture stretched
// to its 24 x 24 square over the background, the start marker above the
// cells at the start position in its picture's own size and, with gridLines,
// the grid lines above both. The picture is 768 * scale pixels square, so
// the bottom and right grid lines, which lie just outside the cells, fall
// outside it. Each picture is taken from pictures once, and only when shown.
QImage drawGridPicture(const Layout &layout, PictureSet &pictures, const GridPictureOptions &options);
