#pragma once

#include "layout/LayoutRecord.h"

#include <QUndoStack>

// The undo history of one layout. The window records a step after each
// action of the user; the history compares the layout with how the last step
// left it, so an action that changes nothing records nothing, and a step
// keeps only what changed.
class LayoutHistory
{
public:
    // At most this many steps are kept; the oldest go first. No step takes
    // more than LayoutStep::maxCost(), which keeps the history within
    // MaxBytes.
    static constexpr int MaxSteps = 1000;
    static constexpr qint64 MaxBytes = 4 << 20;

    // The history starts when restart() is called, once the layout can be read.
    explicit LayoutHistory(LayoutRecord &layout);

    // Takes the layout as it stands as the start of the history, which is
    // emptied.
    void restart();
    // Records what changed since the last step as a new one, which drops the
    // steps that were undone. Returns whether there was a change.
    bool recordStep();

    bool canUndo() const { return mStack.canUndo(); }
    bool canRedo() const { return mStack.canRedo(); }
    // Each records what changed since the last step first, so that nothing
    // the user did is lost, then moves one step.
    void undo();
    void redo();

    // Steps kept, undone ones included, and the memory they take.
    int count() const { return mStack.count(); }
    qint64 bytes() const;

private:
    LayoutRecord &mLayout;
    QUndoStack mStack;
    // The layout as the last step (or its undo or redo) left it.
    Layout mRecorded;
};
