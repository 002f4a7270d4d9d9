#pragma once

// What the accessibility tests share: the sample layout, its Load, and the
// grid's table as Qt's accessibility gives it.
#include "WindowFixture.h"

#include "support/FileBytes.h"
#include "window/grid/GridView.h"

#include <QAccessible>
#include <QLineEdit>

inline QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The name of the grid's cell as its table reads it.
inline QString cellNameAt(GridView *grid, int column, int row)
{
    QAccessibleInterface *cell = accessible(grid)->tableInterface()->cellAt(row, column);
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("<no cell>");
}

// A layout file whose cells hold (column + 2 * row) % 6, with the start at
// column 9, row 30, facing down.
inline QByteArray sampleLayout()
{
    QByteArray bytes(LayoutFileSize, '\0');
    for (int i = 0; i < CellCount; ++i)
        bytes[i] = char((cellColumn(i) + 2 * cellRow(i)) % 6);
    bytes[1024] = char(2 * OrientationStep);
    bytes[1026] = 9;
    bytes[1028] = 30;
    return bytes;
}

// Loads sampleLayout() with the Load command, as its button does.
inline void loadSample(WindowFixture &fixture)
{
    writeFile(fixture.folder.filePath(QStringLiteral("stage")), sampleLayout());
    fixture.ui->nameEdit->setText(QStringLiteral("stage"));
    fixture.window->fileCommands().loadLayout();
    QVERIFY(commandEnded(*fixture.window));
}
