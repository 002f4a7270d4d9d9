#pragma once

#include "editor/Mirror.h"
#include "layout/CellBlock.h"
#include "layout/Layout.h"

#include <QPoint>
#include <QRect>

#include <QList>

// Whole edits of a layout as pure functions: each returns the changed layout
// (and the selection that goes with it), so that the document can apply it
// as one step. Selections are rectangles of cells; an empty QRect is none.

// A layout and the selection after an edit.
struct EditedLayout
{
    Layout layout;
    QRect selection;
};

enum class Transform {
    FlipLeftRight,
    FlipTopBottom,
    RotateClockwise,
    RotateCounterClockwise,
    MoveUp,
    MoveDown,
    MoveLeft,
    MoveRight,
};

// The part of cells that lies on the grid; an empty QRect if none does.
QRect clippedToGrid(QRect cells);

// The cells a fill from cell with code paints: those joined to it through
// shared edges that hold its code. (With a mirror on, their images are
// painted too, whatever those hold; the images are not filled from in turn.)
// None when cell already holds code, lies off the grid, or code is out of
// range.
QList<QPoint> fillRegion(const Layout &layout, QPoint cell, CellCode code);

// Each cell of cells, row by row.
QList<QPoint> cellsOf(QRect cells);

// Flips and rotations act on the selection's cells alone when there is a
// selection, and on the whole layout, start position and orientation with
// it, when there is none; the perfect count always stays. Moves always act
// on the whole layout: every cell and the start position go one cell that
// way, and what leaves one edge comes in at the opposite one.
//
// A rotated selection keeps its top-left corner: w x h becomes h x w there.
// The block is lifted and turned, so the cells of the old area that it no
// longer covers become 0, it overwrites the cells under its new area, and
// its cells that fall off the grid are lost. The new selection is its area
// on the grid; every other transform leaves the selection as it was.
EditedLayout transformed(const Layout &layout, Transform transform, QRect selection);

// A paste: block placed with its top-left at topLeft; the cells that fall
// off the grid are dropped. The new selection is the pasted area on the
// grid. Codes that do not fill the block exactly, or hold a value out of
// range, paste nothing and select nothing.
EditedLayout withBlock(const Layout &layout, QPoint topLeft, const CellBlock &block);

// The cells of selection on the grid become 0.
Layout cleared(const Layout &layout, QRect selection);
