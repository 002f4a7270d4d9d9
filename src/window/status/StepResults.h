#pragma once

#include "editor/LayoutDocument.h"

#include <QString>

// What a step of the history did, in a few words for the status bar:
// "Filled 23 cells with code 3", "Undid Fill", "Start at column 2, row 2,
// facing left".
struct StepReport
{
    // What the step did between two layouts.
    StepReport(StepMove move, const QString &stepName, const Layout &before, const Layout &after);

    StepMove move;
    QString stepName;
    // How many cells changed their code, and the code they all took, if one
    // (-1 otherwise).
    int changedCells = 0;
    int paintedCode = -1;
    // The only cell changed, when just one was.
    int onlyCell = -1;
};

// The result of the step, told as the document stands after it; empty for
// a step whose command tells its own result (a Load).
QString stepResult(const StepReport &report, const LayoutDocument &document);

// A selection made on its own: "Selected columns 1 to 3, rows 0 to 1",
// "Selected column 4, row 2", "Selection dropped".
QString selectionResult(const QRect &selection);
