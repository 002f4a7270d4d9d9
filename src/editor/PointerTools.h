#pragma once

#include "editor/Mirror.h"
#include "layout/Layout.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <Qt>

class LayoutDocument;

// The three mouse buttons' tools, the click-and-draw stroke and the gestures
// that keys held at the press make of it: Ctrl fills, Shift drags a
// rectangle, Ctrl+Shift drags a selection. Takes cells and positions on the
// grid, never Qt events, and changes the layout only through the document's
// operations. With a mirror on, every cell a press, stroke, fill or
// rectangle sets is set at its mirror images too; the start position never.
//
// Positions are in pixels from the grid's top-left corner; the cell of a
// position is the one whose 24 x 24 square holds it, so a position left of
// the grid or above it lies in a cell off the grid. The window provides
// pointer capture: the moves and the release of a button that went down on
// the grid come here wherever the pointer goes.
//
// The grid shows the rectangle being dragged and the mirror's axes; it
// learns of both from the signals below.
class PointerTools : public QObject
{
    Q_OBJECT

public:
    explicit PointerTools(LayoutDocument &document, QObject *parent = nullptr)
        : QObject(parent), mDocument(document) {}

    // The palettes: tool (0 to 6) becomes the tool of one button; a tool out
    // of range is ignored.
    void setLeftTool(int tool);
    void setWheelTool(int tool);
    void setRightTool(int tool);
    ToolCode leftTool() const { return mLeftTool; }
    ToolCode rightTool() const { return mRightTool; }

    // Whether a press with a painting tool starts a stroke (the
    // "Allow Click & Draw" switch). Looked at only when a press comes.
    void setClickAndDraw(bool on) { mClickAndDraw = on; }
    bool clickAndDraw() const { return mClickAndDraw; }

    void setMirror(Mirror mirror);
    Mirror mirror() const { return mMirror; }

    // A button going down: applies the button's tool to cell (the cell under
    // the pointer, or the start cell for a press on the start marker) and,
    // with click-and-draw on, starts a stroke from position. A button other
    // than the three keeps the tool of the previous press. Ignored while a
    // stroke or a drag runs. With Ctrl+Shift held it starts a selection
    // drag; with the start-position tool any other keys make a plain press;
    // with Ctrl it fills from cell, with Shift it starts a rectangle drag.
    void press(QPoint cell, Qt::MouseButton button, QPointF position, Qt::KeyboardModifiers modifiers = {});
    // The pointer moved: a stroke paints every cell the pointer passed, in
    // the order it passed them. A position that is not a number is ignored.
    void move(QPointF position);
    // The keyboard's cursor entered cell during a stroke: paints it and its
    // mirror images, and the next segment starts from it.
    void enter(QPoint cell);
    // A button went up; the release of the stroke's own button ends it, and
    // that of a drag's own button fills its rectangle or selects it.
    void release(Qt::MouseButton button);

    // The rectangle of the drag in progress, from its press cell to the cell
    // under the pointer (one off the grid counts as the nearest edge cell);
    // empty when no drag runs.
    QRect draggedRectangle() const;
    // Drops the drag in progress: its release does nothing.
    void cancelDrag();

    // The tool of the latest press, kept until the next one.
    ToolCode latestTool() const { return mLatestTool; }
    bool isDrawing() const { return mDrawing; }

signals:
    void draggedRectangleChanged(const QRect &cells);
    void mirrorChanged(Mirror mirror);

private:
    enum class Drag { None, Rectangle, Selection };

    void startDrag(Drag drag, QPoint cell, Qt::MouseButton button);
    // The drag becomes drag, from mDragStart to end; the grid is told.
    void setDrag(Drag drag, QPoint end);
    void placeStart(QPoint cell);
    // Paints, in the order the pointer passes them, the cells that the
    // segment from the previous position to to enters; a segment that stays
    // in its cell paints that cell.
    void paintSegment(QPointF to);
    // Paints cell and its mirror images, if it is on the grid.
    void paintCell(QPoint cell);

    LayoutDocument &mDocument;
    ToolCode mLeftTool = 0;
    ToolCode mWheelTool = 0;
    ToolCode mRightTool = 0;
    ToolCode mLatestTool = 0;
    bool mClickAndDraw = true;
    bool mDrawing = false;
    Mirror mMirror = Mirror::Off;
    Qt::MouseButton mStrokeButton = Qt::NoButton;
    Drag mDrag = Drag::None;
    QPoint mDragStart;
    QPoint mDragEnd;
    // The stroke's previous pointer position, so that a quick move paints
    // every cell that the pointer passed and not only the one under it.
    QPointF mLast;
};
