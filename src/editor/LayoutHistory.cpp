/*
 * Finds the steps of an undo history by comparing the layout, read through layoutOf(), with
 * mRecorded, its state after the last step. Each move reads the layout again, so that the move
 * itself is not recorded as a change.
 */
#include "editor/LayoutHistory.h"

#include "editor/LayoutStep.h"

static_assert(LayoutHistory::MaxSteps * LayoutStep::maxCost() <= LayoutHistory::MaxBytes,
              "a full history must fit in its memory");

LayoutHistory::LayoutHistory(LayoutRecord &layout)
    : mLayout(layout)
{
    mStack.setUndoLimit(MaxSteps);
}

void LayoutHistory::restart()
{
    mStack.clear();
    mRecorded = layoutOf(mLayout);
}

bool LayoutHistory::recordStep()
{
    const Layout now = layoutOf(mLayout);
    if (now == mRecorded)
        return false;
    mStack.push(new LayoutStep(mLayout, mRecorded, now));
    mRecorded = now;
    return true;
}

void LayoutHistory::undo()
{
    recordStep();
    mStack.undo();
    mRecorded = layoutOf(mLayout);
}

void LayoutHistory::redo()
{
    // A pending change recorded here drops the undone steps, and the stack's redo() then does
    // nothing.
    recordStep();
    mStack.redo();
    mRecorded = layoutOf(mLayout);
}

qint64 LayoutHistory::bytes() const
{
    qint64 total = 0;
    for (int i = 0; i < mStack.count(); ++i)
        total += static_cast<const LayoutStep *>(mStack.command(i))->cost();
    return total;
}
