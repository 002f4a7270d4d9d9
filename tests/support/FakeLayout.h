#pragma once

#include "layout/LayoutRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// An in-memory layout that logs, in order, every cell, column and row that
// is set, as "cell 5,5=3", "column 5" and "row 7". An index off the grid is
// logged as "bad cell" and stores nothing.
class FakeLayout : public LayoutRecord
{
public:
    CellCode cell(int index) const override { return mCells.at(index); }
    void setCell(int index, CellCode code) override
    {
        if (index < 0 || index >= CellCount) {
            mLog << QStringLiteral("bad cell %1").arg(index);
            return;
        }
        mCells[index] = code;
        mSetCells << index;
        mLog << QStringLiteral("cell %1,%2=%3").arg(cellColumn(index)).arg(cellRow(index)).arg(code);
    }

    int orientation() const override { return mOrientation; }
    void deselectOrientation() override { mOrientation = 0; }
    void setOrientation(int index) override { mOrientation = index; }

    int column() const override { return mColumn; }
    void setColumn(int column) override
    {
        mColumn = column;
        mLog << QStringLiteral("column %1").arg(column);
    }
    int row() const override { return mRow; }
    void setRow(int row) override
    {
        mRow = row;
        mLog << QStringLiteral("row %1").arg(row);
    }

    int perfectCount() const override { return mPerfectCount; }
    void setPerfectCount(int count) override { mPerfectCount = count; }

    // A start position that the test sets up, outside the log.
    void putStart(int column, int row)
    {
        mColumn = column;
        mRow = row;
    }

    const QStringList &log() const { return mLog; }
    // The indexes that setCell() stored, in order.
    const QList<int> &setCells() const { return mSetCells; }
    void clearLog()
    {
        mLog.clear();
        mSetCells.clear();
    }

private:
    std::array<CellCode, CellCount> mCells{};
    int mOrientation = 0;
    int mColumn = 0;
    int mRow = 0;
    int mPerfectCount = 0;
    QStringList mLog;
    QList<int> mSetCells;
};
