#pragma once

#include "layout/LayoutRecord.h"

#include <QString>
#include <QStringList>

#include <array>
#include <limits>

// A layout held in memory, for tests and the fuzzer. It starts as the default
// layout, stores whatever the setters are given and remembers the first call
// that broke a rule of the record, so valid() can be checked after any run.
// With logging on it also records every operation in order.
class MemoryLayout : public LayoutRecord
{
public:
    CellCode cell(int index) const override;
    void setCell(int index, CellCode code) override;
    // -1 while no option is selected.
    int orientation() const override;
    void deselectOrientation() override;
    void setOrientation(int index) override;
    int column() const override { return mColumn; }
    void setColumn(int column) override;
    int row() const override { return mRow; }
    void setRow(int row) override;
    int perfectCount() const override { return mPerfectCount; }
    void setPerfectCount(int count) override;

    // True while every call kept to the record's ranges and an orientation is
    // selected. violation() names the first bad call, or the missing
    // orientation, and is empty while valid.
    bool valid() const { return violation().isEmpty(); }
    QString violation() const;

    // Entries such as "setCell 37 5", "deselectOrientation", "setRow 31".
    void setLogging(bool on) { mLogging = on; }
    const QStringList &log() const { return mLog; }

    // Compares the values only, not the log.
    bool operator==(const MemoryLayout &other) const;

private:
    // Both build the text of the call only when it is needed: the fuzzer makes
    // a thousand calls per input.
    static constexpr int NoArgument = std::numeric_limits<int>::min();
    void check(bool ok, const char *operation, int first, int second = NoArgument);
    void record(const char *operation, int first = NoArgument, int second = NoArgument);

    std::array<CellCode, CellCount> mCells{};
    int mOrientation = 0;
    int mColumn = 0;
    int mRow = 0;
    int mPerfectCount = 0;
    QString mViolation;
    bool mLogging = false;
    QStringList mLog;
};
