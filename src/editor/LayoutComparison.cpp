/*
 * Keeps one bit for each cell where the document and another layout differ, corrected as the
 * document's signals arrive, while the start and the perfect count are compared afresh at each
 * query. compareWith() fills the bits, followCell() updates one, and stop() empties them.
 * Listeners hear changed() and then ask for what they need.
 */
#include "editor/LayoutComparison.h"

#include "editor/LayoutDocument.h"

LayoutComparison::LayoutComparison(const LayoutDocument &document, QObject *parent)
    : QObject(parent)
    , mDocument(document)
{
    connect(&document, &LayoutDocument::cellChanged, this, [this](int index) { followCell(index); });
    connect(&document, &LayoutDocument::cellsChanged, this, [this](const QList<int> &indexes) {
        for (int index : indexes)
            followCell(index);
    });
    // The document tells a start value even when it stays as it was, so changed() can come here
    // with nothing new to show.
    for (auto startChanged : {&LayoutDocument::orientationChanged, &LayoutDocument::columnChanged,
                              &LayoutDocument::rowChanged, &LayoutDocument::perfectCountChanged}) {
        connect(&document, startChanged, this, [this] {
            if (mActive)
                emit changed();
        });
    }
}

void LayoutComparison::compareWith(const Layout &other, const QString &name)
{
    mActive = true;
    mOther = other;
    mOtherName = name;
    for (int index = 0; index < CellCount; ++index)
        mDiffering.set(size_t(index), mDocument.cell(index) != other.cells[size_t(index)]);
    emit changed();
}

void LayoutComparison::stop()
{
    if (!mActive)
        return;
    mActive = false;
    // differs(), differingCells() and nextDifference() read the bits without asking mActive, so
    // none may stay set.
    mDiffering.reset();
    emit changed();
}

void LayoutComparison::followCell(int index)
{
    if (!mActive)
        return;
    const bool differing = mDocument.cell(index) != mOther.cells[size_t(index)];
    if (differing == mDiffering.test(size_t(index)))
        return;
    mDiffering.set(size_t(index), differing);
    emit changed();
}

bool LayoutComparison::positionDiffers() const
{
    return mActive && (mDocument.column() != mOther.column || mDocument.row() != mOther.row);
}

bool LayoutComparison::startDiffers() const
{
    return positionDiffers() || (mActive && mDocument.orientation() != mOther.orientation);
}

std::optional<QPoint> LayoutComparison::otherStartCrossedOut() const
{
    if (!positionDiffers())
        return std::nullopt;
    return QPoint(mOther.column, mOther.row);
}

bool LayoutComparison::perfectDiffers() const
{
    return mActive && mDocument.perfectCount() != mOther.perfectCount;
}

std::optional<QPoint> LayoutComparison::nextDifference(QPoint cell, bool backwards) const
{
    const int from = cellIndex(cell.x(), cell.y());
    // Adding CellCount - 1 modulo CellCount steps back without going negative: from index 0, k = 1
    // gives CellCount - 1. The last k returns to the starting cell, so a lone difference there is
    // still found.
    const int step = backwards ? CellCount - 1 : 1;
    for (int k = 1; k <= CellCount; ++k) {
        const int index = (from + k * step) % CellCount;
        if (mDiffering.test(size_t(index)))
            return QPoint(cellColumn(index), cellRow(index));
    }
    return std::nullopt;
}
