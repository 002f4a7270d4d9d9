/*
 * Gathers changes of the document and of the cursor, and sends them as accessibility events in one
 * later pass. The document's signals mark cells in mChanged, and cursor moves and focus changes
 * ask for a pass; schedule() queues a single announce() for them all. That pass tells the changed
 * cells first and the focused cell last. mStart is followed even when nobody listens, because the
 * signals for the start carry just its new column or row.
 */
#include "window/grid/GridAnnouncer.h"

#include "editor/LayoutDocument.h"
#include "window/grid/GridAccessible.h"
#include "window/grid/GridView.h"

#include <QAccessible>
#include <QEvent>

#include <utility>

namespace {

std::function<void(QAccessibleEvent *event)> &testListener()
{
    static std::function<void(QAccessibleEvent *event)> listener;
    return listener;
}

} // namespace

GridAnnouncer::GridAnnouncer(GridView *grid, const LayoutDocument &document, QObject *parent)
    : QObject(parent)
    , mGrid(grid)
    , mStart(document.column(), document.row())
{
    // Installed before any event is sent, since an event about the grid makes Qt look for the
    // grid's accessible object.
    QAccessible::installFactory(&GridAccessible::create);
    connect(&document, &LayoutDocument::cellChanged, this, [this](int index) { changed(index); });
    connect(&document, &LayoutDocument::cellsChanged, this, [this](const QList<int> &indexes) {
        if (listening()) {
            for (int index : indexes)
                changed(index);
        }
    });
    connect(&document, &LayoutDocument::columnChanged, this,
            [this](int column) { startMoved(QPoint(column, mStart.y())); });
    connect(&document, &LayoutDocument::rowChanged, this, [this](int row) { startMoved(QPoint(mStart.x(), row)); });
    connect(&document, &LayoutDocument::orientationChanged, this,
            [this] { changed(cellIndex(mStart.x(), mStart.y())); });
    connect(grid, &GridView::cursorMoved, this, [this] {
        if (mGrid->hasFocus())
            schedule();
    });
    grid->installEventFilter(this);
}

void GridAnnouncer::setListener(std::function<void(QAccessibleEvent *event)> listener)
{
    testListener() = std::move(listener);
}

bool GridAnnouncer::listening()
{
    return testListener() || QAccessible::isActive();
}

bool GridAnnouncer::eventFilter(QObject *watched, QEvent *event)
{
    // The cell is told after the grid itself, which Qt tells as focused once
    // the focus has moved.
    if (watched == mGrid && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Forgetting the last cell told makes a return to the grid announce the cursor's cell
        // again, even if the cursor has not moved.
        mFocusTold.reset();
        if (event->type() == QEvent::FocusIn)
            schedule();
    }
    return false;
}

void GridAnnouncer::changed(int index)
{
    if (!listening())
        return;
    mChanged.set(size_t(index));
    schedule();
}

// Both the cell the start leaves and the one it comes to change their names.
void GridAnnouncer::startMoved(QPoint start)
{
    // With separate signals for column and row, a move from (3, 0) to (5, 2) may come as two
    // steps, and (5, 0) is then marked along the way.
    changed(cellIndex(mStart.x(), mStart.y()));
    mStart = start;
    changed(cellIndex(mStart.x(), mStart.y()));
}

void GridAnnouncer::schedule()
{
    if (mScheduled || !listening())
        return;
    mScheduled = true;
    QMetaObject::invokeMethod(this, &GridAnnouncer::announce, Qt::QueuedConnection);
}

void GridAnnouncer::announce()
{
    // Cleared first, so that a change made during this pass can queue the next one.
    mScheduled = false;
    if (!listening()) {
        // The listener went away after the pass was queued. Old marks must not be told to one that
        // comes later.
        mChanged.reset();
        return;
    }
    announceCells();
    const QPoint cursor = mGrid->cursorCell();
    const int focused = cellIndex(cursor.x(), cursor.y());
    if (mGrid->hasFocus() && mFocusTold != focused) {
        QAccessibleEvent event(mGrid, QAccessible::Focus);
        // The child number is the cell's index, the same that GridAccessible::child() takes.
        event.setChild(focused);
        send(event);
        mFocusTold = focused;
    }
}

void GridAnnouncer::announceCells()
{
    const size_t count = mChanged.count();
    if (count == 0)
        return;
    QList<int> told;
    if (count <= FewCells) {
        for (int index = 0; index < CellCount; ++index) {
            if (mChanged.test(size_t(index)))
                told << index;
        }
    } else {
        // Seventeen cells spread over columns 2 to 10 and rows 3 to 7 are told as that whole
        // rectangle, unchanged cells included.
        QRect span;
        for (int index = 0; index < CellCount; ++index) {
            if (mChanged.test(size_t(index)))
                span |= QRect(cellColumn(index), cellRow(index), 1, 1);
        }
        QAccessibleTableModelChangeEvent event(mGrid, QAccessibleTableModelChangeEvent::DataChanged);
        event.setFirstRow(span.top());
        event.setLastRow(span.bottom());
        event.setFirstColumn(span.left());
        event.setLastColumn(span.right());
        send(event);
        // Qt's AT-SPI bridge passes no change of a table's data on, so the
        // cell that the user is on is told by name as well.
        const QPoint cursor = mGrid->cursorCell();
        const int focused = cellIndex(cursor.x(), cursor.y());
        if (mGrid->hasFocus() && mChanged.test(size_t(focused)))
            told << focused;
    }
    // Cleared before the names go out, so that a cell changed in answer to one of these events
    // stays marked for the next pass.
    mChanged.reset();
    for (int index : std::as_const(told)) {
        QAccessibleEvent event(mGrid, QAccessible::NameChanged);
        event.setChild(index);
        send(event);
    }
}

void GridAnnouncer::send(QAccessibleEvent &event)
{
    // The event lives on the caller's stack, so a listener must not keep the pointer.
    if (testListener())
        testListener()(&event);
    else
        QAccessible::updateAccessibility(&event);
}
