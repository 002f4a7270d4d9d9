/*
 * Turns key events on the grid into cursor moves, selections and painting. The event filter sees
 * each key before the grid does: true from keyPressed() or keyReleased() uses it up, false leaves
 * it to the grid. Space opens a stroke that stays open over cursor moves until endStroke(), which
 * runs on the key's release or when the focus leaves. mSpaceHeld marks that time and keeps digits
 * from painting in the middle of it.
 */
#include "window/grid/GridKeys.h"

#include "editor/GridGeometry.h"
#include "editor/LayoutDocument.h"
#include "editor/PointerTools.h"
#include "window/grid/GridView.h"

#include <QKeyEvent>

#include <algorithm>

GridKeys::GridKeys(GridView *grid, PointerTools &tools, LayoutDocument &document, QObject *parent)
    : QObject(parent)
    , mGrid(grid)
    , mTools(tools)
    , mDocument(document)
{
    mGrid->installEventFilter(this);
    connect(mGrid, &GridView::cellPressed, this, [this](QPoint cell) {
        // A press can be reported for a point outside the cells, which must not move the cursor.
        // Dropping the anchor makes the next Shift move start from the pressed cell.
        if (allCells().contains(cell)) {
            mCursorPlaced = true;
            mAnchor.reset();
            mGrid->setCursorCell(cell);
        }
    });
}

bool GridKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != mGrid)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // The exchange lets this happen once; after that, or after a mouse press, the cursor stays
        // where it was left.
        if (!std::exchange(mCursorPlaced, true))
            mGrid->setCursorCell(QPoint(mDocument.column(), mDocument.row()));
        return false;
    case QEvent::FocusOut:
        // No Space up will come.
        endStroke();
        return false;
    case QEvent::KeyPress:
        return keyPressed(static_cast<const QKeyEvent &>(*event));
    case QEvent::KeyRelease:
        return keyReleased(static_cast<const QKeyEvent &>(*event));
    default:
        return false;
    }
}

std::optional<QPoint> GridKeys::destination(const QKeyEvent &event) const
{
    const QPoint at = mGrid->cursorCell();
    const bool control = event.modifiers() & Qt::ControlModifier;
    // Serves as the last row too, the grid being square. Moves stop at the edge: Left at column 0
    // stays there and still counts as a move, so the key is used up.
    const int last = GridColumns - 1;
    switch (event.key()) {
    case Qt::Key_Left:
        return control ? std::nullopt : std::optional(QPoint(std::max(at.x() - 1, 0), at.y()));
    case Qt::Key_Right:
        return control ? std::nullopt : std::optional(QPoint(std::min(at.x() + 1, last), at.y()));
    case Qt::Key_Up:
        return control ? std::nullopt : std::optional(QPoint(at.x(), std::max(at.y() - 1, 0)));
    case Qt::Key_Down:
        return control ? std::nullopt : std::optional(QPoint(at.x(), std::min(at.y() + 1, last)));
    case Qt::Key_Home:
        return control ? QPoint(0, 0) : QPoint(0, at.y());
    case Qt::Key_End:
        return control ? QPoint(last, last) : QPoint(last, at.y());
    case Qt::Key_PageUp:
        return control ? std::nullopt : std::optional(QPoint(at.x(), 0));
    case Qt::Key_PageDown:
        return control ? std::nullopt : std::optional(QPoint(at.x(), last));
    default:
        return std::nullopt;
    }
}

bool GridKeys::keyPressed(const QKeyEvent &event)
{
    // Keys of the number pad carry this modifier and are to work like the others.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (const std::optional<QPoint> cell = destination(event);
        cell && !(modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier))) {
        moveCursor(*cell, modifiers & Qt::ShiftModifier);
        return true;
    }
    if (modifiers != Qt::NoModifier)
        return false;
    const int key = event.key();
    if (key == Qt::Key_Space) {
        // A held key repeats its press, and a second stroke must not open inside the first or
        // during a mouse drag. The key is used up in these cases as well.
        if (!event.isAutoRepeat() && !mSpaceHeld && !mGrid->hasCapture()) {
            mSpaceHeld = true;
            mDocument.beginStroke();
            mTools.press(mGrid->cursorCell(), Qt::LeftButton, cellCentre(mGrid->cursorCell()));
        }
        return true;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_0 + MaxCellCode) {
        // The key's distance from 0 is the code, so the key 5 paints code 5.
        if (!mSpaceHeld && !mGrid->hasCapture())
            mDocument.paint({mGrid->cursorCell()}, CellCode(key - Qt::Key_0), mTools.mirror(), PaintStepName);
        return true;
    }
    return false;
}

bool GridKeys::keyReleased(const QKeyEvent &event)
{
    if (event.key() != Qt::Key_Space || event.isAutoRepeat())
        return false;
    endStroke();
    return true;
}

void GridKeys::moveCursor(QPoint cell, bool select)
{
    if (select) {
        // Shift+Right twice from (3, 0) sets the anchor there and selects columns 3 to 4, then 3
        // to 5. The second move keeps the anchor because the document's selection still spans from
        // it to the cursor.
        const QPoint from = mGrid->cursorCell();
        // A selection made otherwise since is not this one to extend.
        if (!mAnchor || mDocument.selection() != cellsSpanning(*mAnchor, from))
            mAnchor = from;
        mDocument.setSelection(cellsSpanning(*mAnchor, cell));
    } else {
        mAnchor.reset();
    }
    mGrid->setCursorCell(cell);
    // The tool is told of the new cell as if the pointer had been dragged into it.
    if (mSpaceHeld)
        mTools.enter(cell);
}

void GridKeys::endStroke()
{
    // Both the key's release and the loss of focus come here, and only the first of them may close
    // the stroke.
    if (!std::exchange(mSpaceHeld, false))
        return;
    // The tool is released while the stroke is still open, so that what it does on release belongs
    // to the stroke.
    mTools.release(Qt::LeftButton);
    mDocument.endStroke();
}
