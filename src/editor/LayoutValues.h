#pragma once

#include "layout/LayoutRecord.h"

#include <array>

// Every value of a layout at one moment: what a step of the history compares
// before and after.
struct LayoutValues
{
    std::array<CellCode, CellCount> cells {};
    int orientation = 0;
    int column = 0;
    int row = 0;
    int perfectCount = 0;

    static LayoutValues of(const LayoutRecord &layout);

    bool operator==(const LayoutValues &other) const = default;
};
