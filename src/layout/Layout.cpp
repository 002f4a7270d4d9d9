/*
 * Checks a layout's values against their ranges and counts its cells by code.
 */
#include "layout/Layout.h"

#include <algorithm>

bool Layout::isValid() const
{
    return std::all_of(cells.begin(), cells.end(), [](CellCode code) { return isCellCode(code); })
        && isOrientation(orientation) && isStartPosition(column) && isStartPosition(row)
        && isPerfectCount(perfectCount);
}

CodeCounts codeCounts(const Layout &layout)
{
    CodeCounts counts {};
    // The code is itself the index, so it must be 0 to 5.
    for (const CellCode code : layout.cells)
        ++counts[code];
    return counts;
}
