/*
 * Packs the difference between two layouts into an undo command and plays it back through the
 * document's setters. The constructor picks a sparse or a full form for the cells, and mEveryCell
 * tells apply() and cellCount() how to read it. Whole values are stored, not offsets, so the
 * document must stand at the step's end before undo() and at its start before a redo().
 */
#include "editor/LayoutStep.h"

#include "editor/LayoutDocument.h"

namespace {

// Each code must fit in four bits: before 2 and after 5 make 0x25, which is split again with >> 4
// and & 0xF.
std::uint8_t bothCodes(CellCode before, CellCode after)
{
    return std::uint8_t(before << 4 | after);
}

} // namespace

LayoutStep::LayoutStep(LayoutDocument &document, const Layout &before, const Layout &after,
                       const QRect &selectionBefore, const QRect &selectionAfter)
    : mDocument(document)
{
    if (selectionBefore != selectionAfter)
        mSelection = SelectionChange {selectionBefore, selectionAfter};
    int changed = 0;
    for (int index = 0; index < CellCount; ++index)
        changed += before.cells[std::size_t(index)] != after.cells[std::size_t(index)];
    // Exactly at the limit the sparse form is kept: three bytes for each of CellCount / 3 cells
    // come to no more than a byte for every cell.
    mEveryCell = changed > SparseCellLimit;
    for (int index = 0; index < CellCount; ++index) {
        const CellCode from = before.cells[std::size_t(index)];
        const CellCode to = after.cells[std::size_t(index)];
        if (mEveryCell) {
            mCellCodes.push_back(bothCodes(from, to));
        } else if (from != to) {
            mCellIndexes.push_back(std::uint16_t(index));
            mCellCodes.push_back(bothCodes(from, to));
        }
    }
    const auto keep = [](std::optional<Change> &change, int from, int to) {
        if (from != to)
            change = Change {from, to};
    };
    keep(mOrientation, before.orientation, after.orientation);
    keep(mColumn, before.column, after.column);
    keep(mRow, before.row, after.row);
    keep(mPerfectCount, before.perfectCount, after.perfectCount);
}

void LayoutStep::undo()
{
    apply(false);
}

void LayoutStep::redo()
{
    // QUndoStack::push() calls redo() straight away, and applying it then would tell the views
    // every change a second time.
    if (!mPushed) {
        mPushed = true;
        return;
    }
    apply(true);
}

// Values go back in the order a Load sets them: the cells, then the
// orientation, column, row and perfect count.
void LayoutStep::apply(bool forward)
{
    for (size_t k = 0; k < mCellCodes.size(); ++k) {
        const int index = mEveryCell ? int(k) : mCellIndexes[k];
        const CellCode before = mCellCodes[k] >> 4;
        const CellCode after = mCellCodes[k] & 0xF;
        // Equal halves occur only in the full form; skipping them spares the views a signal for
        // cells the step left alone.
        if (before != after)
            mDocument.setCell(index, forward ? after : before);
    }
    const auto valueOf = [forward](const Change &change) { return forward ? change.after : change.before; };
    if (mOrientation)
        mDocument.setOrientation(valueOf(*mOrientation));
    if (mColumn)
        mDocument.setColumn(valueOf(*mColumn));
    if (mRow)
        mDocument.setRow(valueOf(*mRow));
    if (mPerfectCount)
        mDocument.setPerfectCount(valueOf(*mPerfectCount));
    if (mSelection)
        mDocument.setSelection(forward ? mSelection->after : mSelection->before);
}

int LayoutStep::cellCount() const
{
    if (!mEveryCell)
        return int(mCellIndexes.size());
    int changed = 0;
    for (std::uint8_t codes : mCellCodes)
        changed += (codes >> 4) != (codes & 0xF);
    return changed;
}

qint64 LayoutStep::cost() const
{
    // Capacity is counted, not size, since a vector grown by push_back() may hold more memory than
    // it uses.
    return qint64(sizeof(LayoutStep)) + qint64(mCellIndexes.capacity() * sizeof(std::uint16_t))
        + qint64(mCellCodes.capacity()) + FrameworkAllowance;
}
