#pragma once

#include "editor/GridGeometry.h"
#include "layout/Layout.h"
#include "pictures/PictureSet.h"

#include <QImage>
#include <QList>
#include <QPalette>

#include <array>
#include <optional>


// How a layout is drawn into a picture.
struct GridPictureOptions
{
    bool gridLines = false;
    // Every pixel of the grid drawn scale x scale, without smoothing.
    int scale = 1;
    // Not 0: the grid fitted to size x size pixels, smoothly, in place of
    // the scale.
    int size = 0;
};

inline constexpr int MaxGridPictureScale = 8;
inline constexpr int MinGridPictureSize = 16;
inline constexpr int MaxGridPictureSize = 1024;

// The size of the picture drawGridPicture() draws with options.
inline QSize gridPictureSize(const GridPictureOptions &options)
{
    if (options.size != 0)
        return QSize(options.size, options.size);
    return QSize(GridPixels, GridPixels) * options.scale;
}

// What a comparison marks over the grid: the cells that changed, each framed,
// and the start cell that was, crossed out.
struct GridPictureMarks
{
    QList<int> changedCells;
    std::optional<int> oldStartCell;
};

// Qt's standard light palette, which the window has where no desktop theme
// replaces it. A program without a platform, as tessary-render is, gets no
// such palette from QPalette(), only Qt's fallback built from black.
QPalette standardPalette();

// Draws layout as the window's grid shows it on palette: each cell's picture
// stretched to its 24 x 24 square over the background, the start marker
// above the cells at the start position in its picture's own size and, with
// gridLines, the grid lines above both, then the marks above everything. The
// picture is 768 * scale pixels square, so the bottom and right grid lines,
// which lie just outside the cells, fall outside it; or, with a size, that
// picture fitted to size pixels square. pictures must hold those that
// layout shows.
QImage drawGridPicture(const Layout &layout, const LayoutPictures &pictures, const QPalette &palette,
                       const GridPictureOptions &options, const GridPictureMarks &marks = {});
