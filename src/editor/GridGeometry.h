#pragma once

#include "layout/LayoutRecord.h"

// Screen geometry of the grid. Positions are in pixels; the pointer offsets
// that the cells and the marker report are in twips, 15 to a pixel.
inline constexpr int CellPixels = 24;
inline constexpr int TwipsPerPixel = 15;
inline constexpr int CellTwips = CellPixels * TwipsPerPixel;   // 360
inline constexpr int GridPixels = GridColumns * CellPixels;     // 768
inline constexpr int GridLineCount = 2 * (GridColumns + 1);     // 66
