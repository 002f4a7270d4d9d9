#pragma once

#include "layout/Layout.h"

class LayoutDocument;

#include <QRect>
#include <QUndoCommand>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

// One step of the layout's history: what one action of the user changed,
// and nothing else. A step keeps each changed cell with its code before and
// after, each changed start value, and the selection when the step changed
// it (a paste, a flip of a selection); undo() puts the values before back
// through the document's own setters, so that they show as any change shows,
// and redo() the values after.
class LayoutStep : public QUndoCommand
{
public:
    // The step from before to after, which the layout already shows, with
    // the selection before and after it.
    LayoutStep(LayoutDocument &document, const Layout &before, const Layout &after, const QRect &selectionBefore,
               const QRect &selectionAfter);

    void undo() override;
    // The first redo, when the step is pushed, finds the change made already.
    void redo() override;

    // How many cells the step changes.
    int cellCount() const;
    // The memory the step takes, with an allowance for the undo framework's
    // own share of it.
    qint64 cost() const;

    // Up to this many changed cells are kept as indexes and codes; more as a
    // byte for every cell.
    static constexpr int SparseCellLimit = CellCount / 3;
    // A generous share of QUndoCommand's own data and of the allocator's.
    static constexpr qint64 FrameworkAllowance = 512;
    // A step never takes more than this: three bytes a cell up to the limit,
    // one byte a cell past it.
    static constexpr qint64 maxCost()
    {
        return qint64(sizeof(LayoutStep)) + std::max(CellCount, SparseCellLimit * 3) + FrameworkAllowance;
    }

private:
    struct Change
    {
        int before;
        int after;
    };
    void apply(bool forward);

    LayoutDocument &mDocument;
    // Few cells are kept as their indexes and a byte of both codes (before in
    // the high half); many as that byte for every cell, unchanged ones with
    // equal halves.
    std::vector<std::uint16_t> mCellIndexes;
    std::vector<std::uint8_t> mCellCodes;
    bool mEveryCell = false;
    std::optional<Change> mOrientation;
    std::optional<Change> mColumn;
    std::optional<Change> mRow;
    std::optional<Change> mPerfectCount;
    struct SelectionChange
    {
        QRect before;
        QRect after;
    };
    std::optional<SelectionChange> mSelection;
    bool mPushed = false;
};
