/*
 * Answers a screen reader's questions about the grid from the live widget and its document,
 * storing nothing but the ids of the cells made. Qt enters through create(); after that cellAt(),
 * childAt() and focusChild() turn a position into a cell index and lead to child(), which makes
 * the cell or finds it again. A cell holds only the grid and its index, and goes back to the table
 * for its text, focus and selection. Names and states therefore follow the document with no
 * refresh.
 */
#include "window/grid/GridAccessible.h"

#include "editor/GridGeometry.h"
#include "editor/LayoutDocument.h"
#include "window/grid/CellNames.h"
#include "window/grid/GridView.h"

#include <QPointer>

#include <algorithm>

namespace {

// One cell of the grid's table. It has no object of its own: the table
// answers for it, and it reads everything through the table.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    GridCellAccessible(GridView *grid, int index) : mGrid(grid), mIndex(index) {}

    // A client may still hold the cell when the grid is destroyed. The QPointer is null from then
    // on, so whatever needs the grid or the table checks this first.
    bool isValid() const override { return !mGrid.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return table() ? table()->window() : nullptr; }

    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return table(); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? gridTable()->cellText(mIndex) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    // cellSquare() answers in the widget's coordinates while accessibility wants the screen's.
    // Only the corner is mapped, since the move leaves the size as it is.
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect square = mGrid->cellSquare(mIndex);
        return QRect(mGrid->mapToGlobal(square.topLeft()), square.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.invisible = !mGrid->isVisible();
        state.focusable = true;
        state.focused = gridTable()->isCellFocused(mIndex);
        state.selectable = true;
        state.selected = isSelected();
        return state;
    }
    // The result is a bare pointer, so the cast must be to the exact base asked for: the two bases
    // lie at different addresses within the object.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
    }

    bool isSelected() const override { return isValid() && gridTable()->isCellSelected(mIndex); }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return cellColumn(mIndex); }
    int rowIndex() const override { return cellRow(mIndex); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    // Qt keeps one interface for each object, so this finds the table that made the cell rather
    // than a second one. It is null once the grid is gone.
    QAccessibleInterface *table() const override { return QAccessible::queryAccessibleInterface(mGrid.data()); }

    int index() const { return mIndex; }

private:
    // The cast holds because create() is what makes the grid's interface. Callers check isValid()
    // first, as a lost grid has no table.
    GridAccessible *gridTable() const { return static_cast<GridAccessible *>(table()); }

    QPointer<GridView> mGrid;
    int mIndex;
};

} // namespace

GridAccessible::GridAccessible(GridView *grid)
    : QAccessibleWidget(grid, QAccessible::Table)
{
}

GridAccessible::~GridAccessible()
{
    // The cells are registered with Qt, not owned through the array, so they would outlive the
    // table unless deleted by id. An id of 0 is a cell that was never made.
    for (QAccessible::Id id : mCells) {
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    }
}

QAccessibleInterface *GridAccessible::create(const QString &className, QObject *object)
{
    // The cast below rests on this check of the class name; a subclass that reports a name of its
    // own does not match here.
    if (className != QLatin1String("GridView") || !object || !object->isWidgetType())
        return nullptr;
    return new GridAccessible(static_cast<GridView *>(object));
}

GridView *GridAccessible::grid() const
{
    return static_cast<GridView *>(widget());
}

const LayoutDocument &GridAccessible::layout() const
{
    return grid()->document();
}

QString GridAccessible::cellText(int index) const
{
    const LayoutDocument &document = layout();
    const int column = cellColumn(index);
    const int row = cellRow(index);
    const bool start = column == document.column() && row == document.row();
    // Passing no orientation is what makes cellName() leave out the words about the start, so the
    // orientation goes along for the start cell alone.
    return cellName(column, row, document.cell(index),
                    start ? std::optional(document.orientation()) : std::nullopt);
}

bool GridAccessible::isCellFocused(int index) const
{
    // The cursor keeps its place while the focus is elsewhere, so its position alone does not make
    // a cell focused.
    return grid()->hasFocus() && cellIndex(grid()->cursorCell().x(), grid()->cursorCell().y()) == index;
}

bool GridAccessible::isCellSelected(int index) const
{
    return layout().selection().contains(cellColumn(index), cellRow(index));
}

// Its name is given here rather than as the widget's accessible name, which
// Qt would tell at once, making the table at start-up.
QString GridAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? gridName() : QAccessibleWidget::text(t);
}

int GridAccessible::cellsMade() const
{
    return int(std::count_if(mCells.begin(), mCells.end(), [](QAccessible::Id id) { return id != 0; }));
}

void *GridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

int GridAccessible::childCount() const
{
    return CellCount;
}

// Makes the cell on first request and afterwards finds the same one by its id, so a client sees
// one stable object for each index.
QAccessibleInterface *GridAccessible::child(int index) const
{
    if (index < 0 || index >= CellCount)
        return nullptr;
    // A reference, so that the id assigned below lands in the array; mCells is mutable because
    // this method is const.
    QAccessible::Id &id = mCells[size_t(index)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(new GridCellAccessible(grid(), index));
    return QAccessible::accessibleInterface(id);
}

// Having the right type and index is not enough: the interface registered here under that index
// must be this very object, so a cell of another grid's table gives -1.
int GridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *cell = dynamic_cast<const GridCellAccessible *>(child);
    if (!cell)
        return -1;
    const QAccessible::Id id = mCells[size_t(cell->index())];
    return id && QAccessible::accessibleInterface(id) == child ? cell->index() : -1;
}

QAccessibleInterface *GridAccessible::childAt(int x, int y) const
{
    const std::optional<QPoint> cell = grid()->cellShownAt(grid()->mapFromGlobal(QPoint(x, y)));
    // The point holds the column in x and the row in y, while cellAt() takes the row first.
    return cell ? cellAt(cell->y(), cell->x()) : nullptr;
}

QAccessibleInterface *GridAccessible::focusChild() const
{
    if (!grid()->hasFocus())
        return nullptr;
    return cellAt(grid()->cursorCell().y(), grid()->cursorCell().x());
}

QAccessibleInterface *GridAccessible::cellAt(int row, int column) const
{
    // Row and column are checked apart because child() sees only the combined index, where a
    // column past the end could pass for a cell of another row.
    if (row < 0 || row >= GridRows || column < 0 || column >= GridColumns)
        return nullptr;
    return child(cellIndex(column, row));
}

int GridAccessible::selectedCellCount() const
{
    const QRect &selection = layout().selection();
    // Columns 2 to 4 and rows 5 to 6 give 3 * 2 = 6 cells, without making one of them.
    return selection.isEmpty() ? 0 : selection.width() * selection.height();
}

QList<QAccessibleInterface *> GridAccessible::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    // An empty selection ends before it begins in at least one direction, so the loops add
    // nothing. Otherwise the cells come row by row, and those not yet made are made here.
    const QRect &selection = layout().selection();
    for (int row = selection.top(); row <= selection.bottom(); ++row) {
        for (int column = selection.left(); column <= selection.right(); ++column)
            cells << cellAt(row, column);
    }
    return cells;
}

QString GridAccessible::columnDescription(int column) const
{
    return columnName(column);
}

QString GridAccessible::rowDescription(int row) const
{
    return rowName(row);
}

// A column is selected when the selection runs through all of its rows, and
// a row when it runs through all of its columns.
QList<int> GridAccessible::selectedColumns() const
{
    QList<int> columns;
    for (int column = 0; column < GridColumns; ++column) {
        if (isColumnSelected(column))
            columns << column;
    }
    return columns;
}

QList<int> GridAccessible::selectedRows() const
{
    QList<int> rows;
    for (int row = 0; row < GridRows; ++row) {
        if (isRowSelected(row))
            rows << row;
    }
    return rows;
}

bool GridAccessible::isColumnSelected(int column) const
{
    const QRect &selection = layout().selection();
    // The selection is one rectangle inside the grid, so its full height means that it covers each
    // row. With rows 0 to 31 and columns 4 to 6 selected, columns 4, 5 and 6 count; with rows 0 to
    // 30, none does.
    return selection.height() == GridRows && column >= selection.left() && column <= selection.right();
}

bool GridAccessible::isRowSelected(int row) const
{
    const QRect &selection = layout().selection();
    return selection.width() == GridColumns && row >= selection.top() && row <= selection.bottom();
}
