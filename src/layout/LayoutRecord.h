#pragma once

#include "layout/Layout.h"

// The operations on the one layout that the window holds. The window keeps the
// values in its own controls (the cells, the orientation options and the three
// lists); each setter also does what the window shows for it: a cell's
// picture, the start marker's picture and place. Tests and the fuzzer use an
// in-memory record with the same contract.
class LayoutRecord
{
public:
    virtual ~LayoutRecord() = default;

    // index 0 to 1023
    virtual CellCode cell(int index) const = 0;
    // Stores code (0 to 5) at index, then loads the cell's picture anew.
    virtual void setCell(int index, CellCode code) = 0;

    // 0 to 3: the first selected orientation option.
    virtual int orientation() const = 0;
    // Leaves no orientation option selected (the load does this before reading
    // the orientation byte).
    virtual void deselectOrientation() = 0;
    // Deselects all four options, then selects index, which always runs the
    // option's own behaviour: the marker's picture is loaded anew even when
    // index was selected already.
    virtual void setOrientation(int index) = 0;

    virtual int column() const = 0;
    // Selects entry column (0 to 31) of the column list, then moves the marker.
    virtual void setColumn(int column) = 0;
    virtual int row() const = 0;
    virtual void setRow(int row) = 0;

    virtual int perfectCount() const = 0;
    // Selects entry count (0 to 999); nothing else follows.
    virtual void setPerfectCount(int count) = 0;
};

// Every value that record holds, as one layout.
Layout layoutOf(const LayoutRecord &record);
