#pragma once

#include "editor/LayoutTransforms.h"
#include "layout/Layout.h"
#include "layout/LayoutCodec.h"

#include <QObject>
#include <QRect>
#include <QUndoStack>

class QAction;

// How the history moved: a step recorded, or one undone or redone.
enum class StepMove { Recorded, Undone, Redone };

// The layout being edited and its undo history. Views show what it holds and
// turn a person's actions into its operations; they never hold layout data.
//
// Every change is told to the views at once, in the order it was made. The
// changes since the last step become one step of the history when the action
// that made them ends (recordStep()): a click, a key in a list, a drag
// through a list, a stroke, a Load. An action that changes nothing records
// nothing, and a step keeps only what changed. Each step has a name, which
// the Edit menu shows ("Undo Fill"): the command's, the gesture's, or else
// that of what it changed ("Paint", "Start Position", "Start Orientation",
// "Perfect").
class LayoutDocument : public QObject
{
    Q_OBJECT

public:
    // At most this many steps are kept; the oldest go first. No step takes
    // more than LayoutStep::maxCost(), which keeps the history within
    // MaxBytes.
    static constexpr int MaxSteps = 1000;
    static constexpr qint64 MaxBytes = 4 << 20;

    // The empty layout, with an empty history.
    explicit LayoutDocument(QObject *parent = nullptr);
    ~LayoutDocument() override;

    const Layout &layout() const { return mLayout; }
    // The layout as the last step of the history (or its undo or redo) left
    // it: without the changes of an action still going on.
    const Layout &recordedLayout() const { return mRecorded; }
    CellCode cell(int index) const { return mLayout.cells[size_t(index)]; }
    int orientation() const { return mLayout.orientation; }
    int column() const { return mLayout.column; }
    int row() const { return mLayout.row; }
    int perfectCount() const { return mLayout.perfectCount; }
    // How many cells hold each code, kept as the cells change.
    const CodeCounts &codeCounts() const { return mCounts; }

    // Each sets one value and tells the views, even when the value stays as
    // it was, so that they show it anew (a cell's picture is read again). A
    // value out of its range is ignored.
    void setCell(int index, CellCode code);
    void setOrientation(int index);
    void setColumn(int column);
    void setRow(int row);
    void setPerfectCount(int count);

    // The Clear command's values, one step: every cell 0 in index order, then
    // orientation, column, row and perfect count 0. Drops the selection.
    void clear(const QString &stepName);
    // Sets each value of layout that differs from the document's: the cells
    // in index order, then the start values.
    void setLayout(const Layout &layout);

    // The selection, in cells on the grid; empty for none. It is no part of
    // the layout, and a selection made alone is no step; a step that changes
    // it (a paste, a flip of the selection, a Clear) gives back the selection
    // before it on undo and after it on redo.
    const QRect &selection() const { return mSelection; }
    void setSelection(const QRect &cells);

    // The edits of the gestures and the Edit menu, each one step of its own
    // (none when nothing changes), or part of the stroke that makes it.
    //
    // Painting: code goes into each of cells on the grid and, with a mirror
    // on, into their images, told as one change; every painted cell is told,
    // even one that keeps its code. A stroke, Space, a digit key, a fill and
    // a rectangle all paint this way.
    void paint(const QList<QPoint> &cells, CellCode code, Mirror mirror, const QString &stepName);
    // The region joined to cell that holds its code (see fillRegion()).
    void fill(QPoint cell, CellCode code, Mirror mirror);
    void fillRectangle(const QRect &cells, CellCode code, Mirror mirror);
    // These act on the selection, or the whole layout without one (see
    // transformed()); none acts during a stroke.
    void transform(Transform transform, const QString &stepName);
    // The selected cells become 0; nothing without a selection.
    void eraseSelection(const QString &stepName);
    // Every cell of code from, in the selection or without one in the whole
    // layout, becomes code to, the mirror aside: one step. Returns how many.
    int replaceCode(CellCode from, CellCode to, const QString &stepName);
    // A whole layout replaces this one; a block lands with its top-left at
    // topLeft, cut at the grid's edges, and becomes the selection.
    void pasteLayout(const Layout &layout, const QString &stepName);
    void pasteBlock(const CellBlock &block, QPoint topLeft, const QString &stepName);

    // The Load command, one step: reads file (read()), and after a read
    // that was abandoned or failed, clears the layout, so that half a layout
    // is never saved over its file by accident.
    ReadResult load(ByteSource &file, bool warnings, LayoutReadDialogue &dialogue, const QString &stepName);
    // A Load's reading: decodes a layout file (see decodeLayout()) and sets
    // each value as soon as it is read, so that the views fill in step by
    // step between the reader's boxes. What was read before an abort or a
    // failure stays, and nothing is recorded. Drops the selection.
    ReadResult read(ByteSource &file, bool warnings, LayoutReadDialogue &dialogue);

    // A stroke, from the first button down to the last one up, is one step;
    // undo and redo wait until it has ended. endStroke() records the step.
    void beginStroke();
    void endStroke();
    bool isInStroke() const { return mInStroke; }

    // Records the changes since the last step as a new one, which drops the
    // steps that were undone; without a name, it is named after what it
    // changed. Returns whether there was a change.
    bool recordStep(const QString &stepName = QString());

    // Each records what changed since the last step first, so that nothing
    // the user did is lost, then moves one step. Neither acts during a stroke.
    void undo();
    void redo();
    bool canUndo() const { return mStack.canUndo(); }
    bool canRedo() const { return mStack.canRedo(); }

    // Actions for keys and menus, enabled while there is a step to move to;
    // they run undo() and redo() above.
    QAction *createUndoAction(QObject *parent);
    QAction *createRedoAction(QObject *parent);

    // The layout as the last Load read it or the last Save wrote it; before
    // either, the empty layout. The layout is unsaved while the recorded
    // layout differs from it, an undo back to it included.
    const Layout &savedLayout() const { return mSaved; }
    void setSavedLayout(const Layout &layout);
    bool isUnsaved() const { return mRecorded != mSaved; }

    // Steps kept, undone ones included, and the memory they take.
    int stepCount() const { return mStack.count(); }
    qint64 historyBytes() const;

signals:
    void cellChanged(int index, CellCode code);
    // Cells painted at once (paint()), told together so that a view reads
    // the picture once for all of them.
    void cellsChanged(const QList<int> &indexes, CellCode code);
    void orientationChanged(int index);
    void columnChanged(int column);
    void rowChanged(int row);
    void perfectCountChanged(int count);
    void selectionChanged(const QRect &cells);
    // recordedLayout() has changed: a step was recorded, undone or redone;
    // stepName is that step's.
    void stepped(StepMove move, const QString &stepName);
    // savedLayout() has been set.
    void savedLayoutChanged();
    // A stroke has begun; it has ended (and its step, if any, was recorded).
    void strokeStarted();
    void strokeEnded();

private:
    // Ends the step of an edit, unless a stroke is making it, which then
    // takes the name of its first such edit.
    void endEdit(const QString &stepName);
    // Every value as the Clear command leaves it.
    void setClearValues();

    // Keeps mCounts with the cell.
    void putCell(int index, CellCode code);

    Layout mLayout;
    CodeCounts mCounts = ::codeCounts(Layout());
    Layout mSaved;
    QRect mSelection;
    // The layout as the last step (or its undo or redo) left it.
    Layout mRecorded;
    // The selection as the last step left it, or as the user made it since.
    QRect mRecordedSelection;
    QUndoStack mStack;
    bool mInStroke = false;
    // The name of the stroke's step, if an edit of it gave one.
    QString mStrokeStepName;
};

// The name of a step of painting cells: a stroke, or a digit on the grid.
inline const QString PaintStepName = QStringLiteral("Paint");
