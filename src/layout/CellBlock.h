#pragma once

#include "layout/Layout.h"

#include <cstddef>
#include <vector>

// A rectangle of cell codes cut from a layout or read from a text: width
// columns by height rows, codes row by row, top row first.
struct CellBlock
{
    int width = 0;
    int height = 0;
    std::vector<CellCode> codes;   // codes[column + row * width]

    bool operator==(const CellBlock &other) const = default;

    CellCode at(int column, int row) const { return codes[std::size_t(column + row * width)]; }
};
