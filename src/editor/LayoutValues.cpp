/*
 * Copies a record's values out through its accessors, so that later changes to the record leave
 * the snapshot as it was.
 */
#include "editor/LayoutValues.h"

#include <cstddef>

LayoutValues LayoutValues::of(const LayoutRecord &layout)
{
    LayoutValues values;
    for (int index = 0; index < CellCount; ++index)
        values.cells[std::size_t(index)] = layout.cell(index);
    values.orientation = layout.orientation();
    values.column = layout.column();
    values.row = layout.row();
    values.perfectCount = layout.perfectCount();
    return values;
}
