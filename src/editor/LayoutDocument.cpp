/*
 * Holds the layout being edited, tells the views each value as it is set, and turns finished
 * changes into undo steps. Edits write mLayout through the setters or putCell(); recordStep() then
 * compares it with mRecorded, the layout as of the last step, and pushes a LayoutStep when they
 * differ. During a stroke, painting leaves the recording to endStroke(). Undo and redo let the
 * step call the setters again, after which mRecorded must be brought level with mLayout, or the
 * next recordStep() would take the move for a new change.
 */
#include "editor/LayoutDocument.h"

#include "editor/LayoutStep.h"

#include <QAction>

#include <utility>

// MaxBytes is 4 << 20, or 4194304, so with 1000 steps maxCost() may reach 4194 bytes before the
// build stops.
static_assert(LayoutDocument::MaxSteps * LayoutStep::maxCost() <= LayoutDocument::MaxBytes,
              "a full history must fit in its memory");

namespace {

// Hands each value the reader accepts to the document as it comes.
class DocumentReader : public LayoutReadHandler
{
public:
    explicit DocumentReader(LayoutDocument &document) : mDocument(document) {}

    // Through the setters, a value out of range is dropped and a good one is told to the views at
    // once; no step is recorded here.
    void cellRead(int index, CellCode code) override { mDocument.setCell(index, code); }
    void orientationRead(int index) override { mDocument.setOrientation(index); }
    void columnRead(int column) override { mDocument.setColumn(column); }
    void rowRead(int row) override { mDocument.setRow(row); }
    void perfectCountRead(int count) override { mDocument.setPerfectCount(count); }

private:
    LayoutDocument &mDocument;
};

} // namespace

LayoutDocument::LayoutDocument(QObject *parent)
    : QObject(parent)
{
    // QUndoStack takes a limit only while it is empty, so this comes before any step.
    mStack.setUndoLimit(MaxSteps);
}

LayoutDocument::~LayoutDocument() = default;

void LayoutDocument::setCell(int index, CellCode code)
{
    if (index < 0 || index >= CellCount || !Layout::isCellCode(code))
        return;
    putCell(index, code);
    emit cellChanged(index, code);
}

// Checks nothing and tells no one: callers must pass a valid index and code and emit the signal
// themselves. Going from code 2 to 5 lowers mCounts[2] and raises mCounts[5]; an unchanged code is
// taken off and put back, so the counts still hold.
void LayoutDocument::putCell(int index, CellCode code)
{
    CellCode &cell = mLayout.cells[size_t(index)];
    --mCounts[size_t(cell)];
    ++mCounts[size_t(code)];
    cell = code;
}

void LayoutDocument::setOrientation(int index)
{
    if (!Layout::isOrientation(index))
        return;
    mLayout.orientation = index;
    emit orientationChanged(index);
}

void LayoutDocument::setColumn(int column)
{
    if (!Layout::isStartPosition(column))
        return;
    mLayout.column = column;
    emit columnChanged(column);
}

void LayoutDocument::setRow(int row)
{
    if (!Layout::isStartPosition(row))
        return;
    mLayout.row = row;
    emit rowChanged(row);
}

void LayoutDocument::setPerfectCount(int count)
{
    if (!Layout::isPerfectCount(count))
        return;
    mLayout.perfectCount = count;
    emit perfectCountChanged(count);
}

void LayoutDocument::setClearValues()
{
    for (int index = 0; index < CellCount; ++index)
        setCell(index, 0);
    setOrientation(0);
    setColumn(0);
    setRow(0);
    setPerfectCount(0);
    // The selection goes last: once the layout differs from mRecorded, setSelection() leaves
    // mRecordedSelection alone, and undo can give the old selection back.
    setSelection(QRect());
}

void LayoutDocument::clear(const QString &stepName)
{
    setClearValues();
    recordStep(stepName);
}

void LayoutDocument::setLayout(const Layout &layout)
{
    for (int index = 0; index < CellCount; ++index) {
        if (layout.cells[size_t(index)] != cell(index))
            setCell(index, layout.cells[size_t(index)]);
    }
    if (layout.orientation != orientation())
        setOrientation(layout.orientation);
    if (layout.column != column())
        setColumn(layout.column);
    if (layout.row != row())
        setRow(layout.row);
    if (layout.perfectCount != perfectCount())
        setPerfectCount(layout.perfectCount);
}

void LayoutDocument::setSelection(const QRect &cells)
{
    const QRect clipped = clippedToGrid(cells);
    if (clipped == mSelection)
        return;
    mSelection = clipped;
    // A selection made on its own, with no change waiting to be a step, is
    // where the next step starts from.
    if (mLayout == mRecorded)
        mRecordedSelection = mSelection;
    emit selectionChanged(mSelection);
}

void LayoutDocument::endEdit(const QString &stepName)
{
    if (!mInStroke)
        recordStep(stepName);
    else if (mStrokeStepName.isEmpty())
        mStrokeStepName = stepName;
}

void LayoutDocument::paint(const QList<QPoint> &cells, CellCode code, Mirror mirror, const QString &stepName)
{
    if (!Layout::isCellCode(code))
        return;
    const QList<int> indexes = paintedIndexes(cells, mirror);
    if (indexes.size() == 1) {
        setCell(indexes.front(), code);
    } else if (!indexes.isEmpty()) {
        // All the cells are written before the one signal, so a listener that reads the document
        // sees the finished painting.
        for (int index : indexes)
            putCell(index, code);
        emit cellsChanged(indexes, code);
    }
    endEdit(stepName);
}

void LayoutDocument::fill(QPoint cell, CellCode code, Mirror mirror)
{
    paint(fillRegion(mLayout, cell, code), code, mirror, QStringLiteral("Fill"));
}

void LayoutDocument::fillRectangle(const QRect &cells, CellCode code, Mirror mirror)
{
    paint(cellsOf(clippedToGrid(cells)), code, mirror, QStringLiteral("Rectangle"));
}

void LayoutDocument::transform(Transform transform, const QString &stepName)
{
    if (mInStroke)
        return;
    const EditedLayout edited = transformed(mLayout, transform, mSelection);
    // The layout goes before the selection for the same reason as in setClearValues(). If the
    // layout comes out unchanged, no step is made but the new selection stands.
    setLayout(edited.layout);
    setSelection(edited.selection);
    recordStep(stepName);
}

void LayoutDocument::eraseSelection(const QString &stepName)
{
    if (mInStroke || mSelection.isEmpty())
        return;
    setLayout(cleared(mLayout, mSelection));
    recordStep(stepName);
}

int LayoutDocument::replaceCode(CellCode from, CellCode to, const QString &stepName)
{
    if (mInStroke || !Layout::isCellCode(from) || !Layout::isCellCode(to) || from == to)
        return 0;
    QList<QPoint> cells;
    for (const QPoint cell : cellsOf(mSelection.isEmpty() ? allCells() : mSelection)) {
        if (this->cell(cellIndex(cell.x(), cell.y())) == from)
            cells << cell;
    }
    if (!cells.isEmpty())
        paint(cells, to, Mirror::Off, stepName);
    return int(cells.size());
}

void LayoutDocument::pasteLayout(const Layout &layout, const QString &stepName)
{
    // The setters drop bad values one by one, so an invalid layout would otherwise land only in
    // part.
    if (mInStroke || !layout.isValid())
        return;
    setLayout(layout);
    recordStep(stepName);
}

void LayoutDocument::pasteBlock(const CellBlock &block, QPoint topLeft, const QString &stepName)
{
    if (mInStroke)
        return;
    const EditedLayout edited = withBlock(mLayout, topLeft, block);
    setLayout(edited.layout);
    setSelection(edited.selection);
    recordStep(stepName);
}

ReadResult LayoutDocument::read(ByteSource &file, bool warnings, LayoutReadDialogue &dialogue)
{
    // Dropped before any value is set: with no change pending, this also empties
    // mRecordedSelection, so undoing a Load does not bring the selection back.
    setSelection(QRect());
    DocumentReader reader(*this);
    return decodeLayout(file, warnings, dialogue, reader);
}

ReadResult LayoutDocument::load(ByteSource &file, bool warnings, LayoutReadDialogue &dialogue,
                                const QString &stepName)
{
    const ReadResult result = read(file, warnings, dialogue);
    // The clearing belongs to the same step as the partial read, so one undo brings back the
    // layout as last recorded.
    if (result != ReadResult::Completed)
        setClearValues();
    recordStep(stepName);
    return result;
}

void LayoutDocument::beginStroke()
{
    mInStroke = true;
    emit strokeStarted();
}

void LayoutDocument::endStroke()
{
    mInStroke = false;
    // The exchange empties the name for the next stroke. An empty name makes recordStep() name the
    // step after its change.
    recordStep(std::exchange(mStrokeStepName, QString()));
    emit strokeEnded();
}

namespace {

// A step's name after what it changed: cells, or else the start values.
QString nameOfChange(const Layout &before, const Layout &after)
{
    // The first match wins, so a step that changes both cells and the row is named for the cells.
    // The last name fits only because recordStep() never passes equal layouts.
    if (before.cells != after.cells)
        return PaintStepName;
    if (before.column != after.column || before.row != after.row)
        return QStringLiteral("Start Position");
    if (before.orientation != after.orientation)
        return QStringLiteral("Start Orientation");
    return QStringLiteral("Perfect");
}

} // namespace

bool LayoutDocument::recordStep(const QString &stepName)
{
    if (mLayout == mRecorded)
        return false;
    auto *step = new LayoutStep(*this, mRecorded, mLayout, mRecordedSelection, mSelection);
    step->setText(stepName.isEmpty() ? nameOfChange(mRecorded, mLayout) : stepName);
    // push() takes ownership, drops the undone steps and calls redo() at once, which the step lets
    // pass because the layout already shows the change.
    mStack.push(step);
    mRecorded = mLayout;
    mRecordedSelection = mSelection;
    emit stepped(StepMove::Recorded, step->text());
    return true;
}

void LayoutDocument::undo()
{
    if (mInStroke)
        return;
    // This may add the very step that is then undone, so canUndo() is asked only afterwards.
    recordStep();
    if (!mStack.canUndo())
        return;
    // Read before the move, since undoText() names a different step after it.
    const QString stepName = mStack.undoText();
    mStack.undo();
    mRecorded = mLayout;
    mRecordedSelection = mSelection;
    emit stepped(StepMove::Undone, stepName);
}

void LayoutDocument::redo()
{
    if (mInStroke)
        return;
    // A pending change becomes a step here and drops the undone ones, so canRedo() is then false
    // and nothing moves.
    recordStep();
    if (!mStack.canRedo())
        return;
    const QString stepName = mStack.redoText();
    mStack.redo();
    mRecorded = mLayout;
    mRecordedSelection = mSelection;
    emit stepped(StepMove::Redone, stepName);
}

void LayoutDocument::setSavedLayout(const Layout &layout)
{
    mSaved = layout;
    emit savedLayoutChanged();
}

// The stack's own actions keep their enabling and text; only what they run
// is ours, so that a change still pending becomes a step first.
QAction *LayoutDocument::createUndoAction(QObject *parent)
{
    QAction *action = mStack.createUndoAction(parent);
    // Left connected, the stack's own undo would run as well and move a second step.
    disconnect(action, &QAction::triggered, &mStack, &QUndoStack::undo);
    connect(action, &QAction::triggered, this, &LayoutDocument::undo);
    return action;
}

QAction *LayoutDocument::createRedoAction(QObject *parent)
{
    QAction *action = mStack.createRedoAction(parent);
    disconnect(action, &QAction::triggered, &mStack, &QUndoStack::redo);
    connect(action, &QAction::triggered, this, &LayoutDocument::redo);
    return action;
}

qint64 LayoutDocument::historyBytes() const
{
    // The cast below holds because only recordStep() pushes onto mStack, and what it pushes is a
    // LayoutStep.
    qint64 total = 0;
    for (int i = 0; i < mStack.count(); ++i)
        total += static_cast<const LayoutStep *>(mStack.command(i))->cost();
    return total;
}
