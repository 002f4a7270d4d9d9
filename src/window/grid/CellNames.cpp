/*
 * Builds the words a screen reader gets for the grid, its columns, rows and cells, from plain
 * indexes that are spoken unshifted, so the first column is "Column 0".
 */
#include "window/grid/CellNames.h"

#include "layout/LayoutText.h"

QString gridName()
{
    return QStringLiteral("Layout grid");
}

QString columnName(int column)
{
    return QStringLiteral("Column %1").arg(column);
}

QString rowName(int row)
{
    return QStringLiteral("Row %1").arg(row);
}

QString cellName(int column, int row, CellCode code, std::optional<int> startOrientation)
{
    QString name = QStringLiteral("Column %1, row %2: code %3").arg(column).arg(row).arg(code);
    if (startOrientation)
        name += QStringLiteral(", start, facing %1").arg(orientationWord(*startOrientation));
    return name;
}
