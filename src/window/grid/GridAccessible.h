#pragma once

#include "layout/Layout.h"

#include <QAccessibleWidget>

#include <array>

class GridView;
class LayoutDocument;

// The grid as a screen reader sees it: a table of 32 rows and 32 columns of
// cells, each read from the layout as "Column 3, row 0: code 5", the start
// cell adding ", start, facing up". The cell of the keyboard's cursor is the
// focused one while the grid has the focus, and the cells of the selection
// are selected. The table changes nothing.
//
// Qt makes the table only when something asks for the grid's accessible
// object (create(), the factory). Each cell is made the first time it is
// asked for and kept until the table goes.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit GridAccessible(GridView *grid);
    ~GridAccessible() override;

    // The factory: a table for the grid, nothing for anything else (Qt then
    // asks its own).
    static QAccessibleInterface *create(const QString &className, QObject *object);

    GridView *grid() const;
    // The document the grid shows.
    const LayoutDocument &layout() const;
    // What the cell at index reads as, and its states.
    QString cellText(int index) const;
    bool isCellFocused(int index) const;
    bool isCellSelected(int index) const;
    // How many of the cells have been made so far.
    int cellsMade() const;

    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return GridColumns; }
    int rowCount() const override { return GridRows; }
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    // The selection is the user's to make on the grid, never the screen
    // reader's: these refuse.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The cells never come or go, and each reads its name anew when asked.
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    // The cells made so far, by index; 0 for none yet.
    mutable std::array<QAccessible::Id, CellCount> mCells {};
};
