#pragma once

#include "layout/Layout.h"

#include <QString>

#include <optional>

// The grid as a screen reader names it: the table, its columns and rows,
// and each cell.

// The grid's own name, which its table (GridAccessible) gives itself.
QString gridName();

// The grid's columns and rows: "Column 3", "Row 0".
QString columnName(int column);
QString rowName(int row);

// A cell of the grid as the screen reader reads it: "Column 3, row 0: code 5",
// with ", start, facing up" for the cell of the start position, given its
// orientation.
QString cellName(int column, int row, CellCode code, std::optional<int> startOrientation);
