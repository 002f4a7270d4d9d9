#pragma once

#include "layout/LayoutCodec.h"

#include <QStringList>

// Appends every value handed on to events. Consecutive cells with the same code
// share one entry "cells <first>-<last>: <code>" until anything else is
// appended, so a box shown between two cells splits the run where it came.
class RecordingHandler : public LayoutReadHandler
{
public:
    explicit RecordingHandler(QStringList &events) : mEvents(events) {}

    void cellRead(int index, CellCode code) override
    {
        const bool extends = mRunEntry >= 0 && mRunEntry == mEvents.size() - 1
                && code == mRunCode && index == mRunLast + 1;
        if (!extends) {
            mRunFirst = index;
            mRunCode = code;
            mEvents.append(QString());
            mRunEntry = mEvents.size() - 1;
        }
        mRunLast = index;
        mEvents[mRunEntry] = QStringLiteral("cells %1-%2: %3").arg(mRunFirst).arg(mRunLast).arg(mRunCode);
    }

    void orientationRead(int index) override { mEvents.append(QStringLiteral("orientation %1").arg(index)); }
    void columnRead(int column) override { mEvents.append(QStringLiteral("column %1").arg(column)); }
    void rowRead(int row) override { mEvents.append(QStringLiteral("row %1").arg(row)); }
    void perfectCountRead(int count) override { mEvents.append(QStringLiteral("perfect %1").arg(count)); }

private:
    QStringList &mEvents;
    qsizetype mRunEntry = -1;
    int mRunFirst = 0;
    int mRunLast = 0;
    int mRunCode = 0;
};
