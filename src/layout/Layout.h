#pragma once

#include <QRect>

#include <array>
#include <cstdint>

// The numbers of the layout and its file, named once.
inline constexpr int GridColumns = 32;
inline constexpr int GridRows = 32;
inline constexpr int CellCount = GridColumns * GridRows;   // 1024
inline constexpr int LayoutFileSize = CellCount + 8;       // 1032
inline constexpr int MaxCellCode = 5;
inline constexpr int OrientationCount = 4;
inline constexpr int MaxStartPosition = 31;
inline constexpr int PerfectCountLimit = 1000;             // counts are 0 to 999
inline constexpr int OrientationStep = 64;                 // file byte = orientation * 64

// 0 to 5; what a cell of the grid holds.
using CellCode = std::uint8_t;
// 0 to 6: 0 to 5 paint that cell code, 6 is the start-position tool.
using ToolCode = std::uint8_t;
inline constexpr ToolCode StartPositionTool = 6;

inline constexpr int cellColumn(int index) { return index % GridColumns; }
inline constexpr int cellRow(int index) { return index / GridColumns; }
inline constexpr int cellIndex(int column, int row) { return column + row * GridColumns; }

// Every cell of the grid, as a rectangle of cells.
inline QRect allCells()
{
    return QRect(0, 0, GridColumns, GridRows);
}

// One layout as a plain value: the 1024 cell codes, index = column + row * 32,
// and the four start values.
struct Layout
{
    std::array<CellCode, CellCount> cells {};
    int orientation = 0;    // 0 up, 1 left, 2 down, 3 right
    int column = 0;         // the start position, 0 to 31 each
    int row = 0;
    int perfectCount = 0;   // rings needed for a perfect, 0 to 999

    bool operator==(const Layout &other) const = default;

    static constexpr bool isCellCode(int code) { return code >= 0 && code <= MaxCellCode; }
    static constexpr bool isOrientation(int index) { return index >= 0 && index < OrientationCount; }
    static constexpr bool isStartPosition(int position) { return position >= 0 && position <= MaxStartPosition; }
    static constexpr bool isPerfectCount(int count) { return count >= 0 && count < PerfectCountLimit; }
    // Whether every value lies in its range.
    bool isValid() const;
};

// How many cells hold each code, 0 to 5.
using CodeCounts = std::array<int, MaxCellCode + 1>;
CodeCounts codeCounts(const Layout &layout);
