#pragma once

#include "layout/Layout.h"

#include <QObject>
#include <QPoint>

#include <bitset>
#include <functional>
#include <optional>

class GridView;
class LayoutDocument;
class QAccessibleEvent;

// Tells a screen reader what changes on the grid's table (GridAccessible):
// the name of each cell whose code changes, of the old and the new start
// cell when the start moves or turns, and the cell the cursor moves to
// while the grid has the focus (a Focus event on that cell).
//
// It does so only while an assistive technology listens
// (QAccessible::isActive()); otherwise it does nothing but keep track of the
// start position, and no accessible object is made. The changes are gathered
// and told once the window's queue is empty: a Load sets each of the 1024
// cells on its own, and they are told as one change of the table.
class GridAnnouncer : public QObject
{
    Q_OBJECT

public:
    // Installs the factory of the grid's table too.
    GridAnnouncer(GridView *grid, const LayoutDocument &document, QObject *parent = nullptr);

    // Up to this many cells changed at once are each told by name; more are
    // one change of the table's data, over the rectangle they span.
    static constexpr int FewCells = 16;

    // Lets a test stand in for an assistive technology, which its platform
    // has none of: while a listener is set, the announcements go to it
    // instead of Qt's accessibility, as if that were active. An empty
    // function ends it.
    static void setListener(std::function<void(QAccessibleEvent *event)> listener);
    // Whether an assistive technology (or a test's listener) listens.
    static bool listening();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void changed(int index);
    void startMoved(QPoint start);
    void schedule();
    void announce();
    void announceCells();
    void send(QAccessibleEvent &event);

    GridView *mGrid;
    QPoint mStart;
    std::bitset<CellCount> mChanged;
    bool mScheduled = false;
    // The cell last told as focused since the grid took the focus.
    std::optional<int> mFocusTold;
};
