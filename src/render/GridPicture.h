#pragma once

#include "layout/Layout.h"

#include <QImage>
#include <QPalette>

class PictureSet;

// How a layout is drawn into a picture.
struct GridPictureOptions
{
    bool gridLines = false;
    // Every pixel of the grid drawn scale x scale, without smoothing.
    int scale = 1;
};

inline constexpr int MaxGridPictureScale = 8;

// Qt's standard light palette, which the window has where no desktop theme
// replaces it. A program without a platform, as tessary-render is, gets no
// such palette from QPalette(), only Qt's fallback built from black.
QPalette standardPalette();

// Draws layout as the window's grid shows it on palette: each cell's picture
// stretched to its 24 x 24 square over the background, the start marker
// above the cells at the start position in its picture's own size and, with
// gridLines, the grid lines above both. The picture is 768 * scale pixels
// square, so the bottom and right grid lines, which lie just outside the
// cells, fall outside it. Each picture is taken from pictures once, and only
// when shown.
QImage drawGridPicture(const Layout &layout, PictureSet &pictures, const QPalette &palette,
                       const GridPictureOptions &options);
