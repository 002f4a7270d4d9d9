/*
 * Copies a record's cells and settings into a Layout, one getter call for each value; the record
 * is only read.
 */
#include "layout/LayoutRecord.h"

#include <cstddef>

Layout layoutOf(const LayoutRecord &record)
{
    Layout layout;
    for (int index = 0; index < CellCount; ++index)
        layout.cells[std::size_t(index)] = record.cell(index);
    layout.orientation = record.orientation();
    layout.column = record.column();
    layout.row = record.row();
    layout.perfectCount = record.perfectCount();
    return layout;
}
