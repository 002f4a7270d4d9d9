/*
 * Keeps a layout's values in plain members and judges each call by its range. The range-checked
 * setters run check(), then store, then record(), so a bad call still shows up in the log. Apart
 * from a cell with a bad index, an out-of-range value is stored as given, and violation() is what
 * tells a test about it.
 */
#include "support/MemoryLayout.h"

namespace {

const int NoOrientation = -1;

bool inRange(int value, int first, int last)
{
    return value >= first && value <= last;
}

// An argument equal to none is left out, so 0 and -1 are still printed: "setCell", 37 and 5 give
// "setCell 37 5", while "setRow" with 31 alone gives "setRow 31".
QString callText(const char *operation, int first, int second, int none)
{
    QString text = QString::fromLatin1(operation);
    for (int argument : {first, second}) {
        if (argument != none)
            text += u' ' + QString::number(argument);
    }
    return text;
}

} // namespace

CellCode MemoryLayout::cell(int index) const
{
    // Reading a bad index gives 0 and does not count as a violation.
    return inRange(index, 0, CellCount - 1) ? mCells[index] : 0;
}

void MemoryLayout::setCell(int index, CellCode code)
{
    const bool indexOk = inRange(index, 0, CellCount - 1);
    // A code above MaxCellCode is a violation too, but is still stored when the index is good.
    check(indexOk && code <= MaxCellCode, "setCell", index, code);
    // A bad index is remembered but never written, so it cannot hide behind memory damage.
    if (indexOk)
        mCells[index] = code;
    record("setCell", index, code);
}

int MemoryLayout::orientation() const
{
    return mOrientation;
}

void MemoryLayout::deselectOrientation()
{
    mOrientation = NoOrientation;
    record("deselectOrientation");
}

void MemoryLayout::setOrientation(int index)
{
    check(inRange(index, 0, OrientationCount - 1), "setOrientation", index);
    mOrientation = index;
    record("setOrientation", index);
}

void MemoryLayout::setColumn(int column)
{
    check(inRange(column, 0, MaxStartPosition), "setColumn", column);
    mColumn = column;
    record("setColumn", column);
}

void MemoryLayout::setRow(int row)
{
    check(inRange(row, 0, MaxStartPosition), "setRow", row);
    mRow = row;
    record("setRow", row);
}

void MemoryLayout::setPerfectCount(int count)
{
    // PerfectCountLimit itself is already out of range.
    check(inRange(count, 0, PerfectCountLimit - 1), "setPerfectCount", count);
    mPerfectCount = count;
    record("setPerfectCount", count);
}

QString MemoryLayout::violation() const
{
    // A bad call takes precedence over the missing orientation. The latter is worked out on each
    // query, so it goes away once an option is selected, whereas mViolation stays for the life of
    // the object.
    if (mViolation.isEmpty() && mOrientation == NoOrientation)
        return QStringLiteral("no orientation selected");
    return mViolation;
}

bool MemoryLayout::operator==(const MemoryLayout &other) const
{
    return mCells == other.mCells && mOrientation == other.mOrientation
            && mColumn == other.mColumn && mRow == other.mRow
            && mPerfectCount == other.mPerfectCount;
}

void MemoryLayout::check(bool ok, const char *operation, int first, int second)
{
    // Later bad calls are dropped, since they may only follow from the first.
    if (!ok && mViolation.isEmpty())
        mViolation = callText(operation, first, second, NoArgument);
}

void MemoryLayout::record(const char *operation, int first, int second)
{
    if (mLogging)
        mLog.append(callText(operation, first, second, NoArgument));
}
