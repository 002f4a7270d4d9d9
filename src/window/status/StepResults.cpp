/*
 * Turns a step of the history into a short phrase. StepReport compares the layouts before and
 * after once and keeps the totals; stepResult() then chooses the words by the move and, for a
 * recorded step, by the step's name. What the report lacks, such as the start or the selection,
 * comes from the document, which must still stand as the step left it. Names are matched exactly,
 * so a step renamed where it is made lands in another branch here. selectionResult() needs only a
 * rectangle.
 */
#include "window/status/StepResults.h"

#include "layout/LayoutText.h"

#include <QHash>

namespace {

QString cells(int count)
{
    return count == 1 ? QStringLiteral("1 cell") : QStringLiteral("%1 cells").arg(count);
}

QString withCode(const StepReport &report)
{
    // Cells that took different codes leave paintedCode at -1, and the phrase then ends after the
    // count.
    return report.paintedCode < 0 ? QString() : QStringLiteral(" with code %1").arg(report.paintedCode);
}

QString startResult(const LayoutDocument &document)
{
    return QStringLiteral("Start at column %1, row %2, facing %3")
            .arg(document.column())
            .arg(document.row())
            .arg(orientationWord(document.orientation()));
}

// The selection's cells, which a paste, a cut or a delete acted on; the whole
// layout without one.
int selectedCells(const LayoutDocument &document)
{
    const QRect selection = document.selection();
    // Columns 1 to 3 and rows 0 to 1 give 3 * 2 = 6 cells.
    return selection.isEmpty() ? CellCount : selection.width() * selection.height();
}

} // namespace

StepReport::StepReport(StepMove move, const QString &stepName, const Layout &before, const Layout &after)
    : move(move)
    , stepName(stepName)
{
    for (int index = 0; index < CellCount; ++index) {
        const CellCode code = after.cells[size_t(index)];
        if (code == before.cells[size_t(index)])
            continue;
        // Both lines test changedCells before it is incremented, to know the first change. New
        // codes 3, 3, 5 give 3, 3, -1; after that -1 equals no code, so a mixed step stays mixed.
        // Likewise onlyCell holds the first index until a second change resets it.
        paintedCode = changedCells == 0 || paintedCode == code ? code : -1;
        onlyCell = changedCells == 0 ? index : -1;
        ++changedCells;
    }
}

QString stepResult(const StepReport &report, const LayoutDocument &document)
{
    switch (report.move) {
    case StepMove::Undone:
        return QStringLiteral("Undid %1").arg(report.stepName);
    case StepMove::Redone:
        return QStringLiteral("Redid %1").arg(report.stepName);
    case StepMove::Recorded:
        break;
    }
    const QString &name = report.stepName;
    // The test of onlyCell also keeps -1 from being used as a cell index. A stroke over several
    // cells goes on to the count below.
    if (name == PaintStepName && report.onlyCell >= 0) {
        return QStringLiteral("Painted code %1, column %2, row %3")
                .arg(document.cell(report.onlyCell))
                .arg(cellColumn(report.onlyCell))
                .arg(cellRow(report.onlyCell));
    }
    if (name == PaintStepName)
        return QStringLiteral("Painted %1").arg(cells(report.changedCells)) + withCode(report);
    if (name == QLatin1String("Fill") || name == QLatin1String("Rectangle"))
        return QStringLiteral("Filled %1").arg(cells(report.changedCells)) + withCode(report);
    if (name == QLatin1String("Replace Code"))
        return QStringLiteral("Replaced %1").arg(cells(report.changedCells)) + withCode(report);
    if (name == QLatin1String("Paste")) {
        // A pasted block is selected afterwards, so the selection tells its place and size.
        // Without a selection the paste is taken for a whole layout.
        const QRect selection = document.selection();
        if (selection.isEmpty())
            return QStringLiteral("Pasted a whole layout");
        return QStringLiteral("Pasted %1 at column %2, row %3")
                .arg(cells(selectedCells(document)))
                .arg(selection.left())
                .arg(selection.top());
    }
    // Counts the whole selection, not changedCells, so cells that already had the resulting code
    // are included.
    if (name == QLatin1String("Cut"))
        return QStringLiteral("Cut %1").arg(cells(selectedCells(document)));
    if (name == QLatin1String("Delete"))
        return QStringLiteral("Erased %1").arg(cells(selectedCells(document)));
    if (name == QLatin1String("Start Position") || name == QLatin1String("Start Orientation"))
        return startResult(document);
    if (name == QLatin1String("Perfect") || name == QLatin1String("Set Perfect from Count"))
        return QStringLiteral("Perfect count %1").arg(document.perfectCount());
    if (name == QLatin1String("Clear layout"))
        return QStringLiteral("Layout cleared");
    if (name == QLatin1String("Load"))
        return QString();
    static const QHash<QString, QString> done {
        {QStringLiteral("Flip Left–Right"), QStringLiteral("Flipped left to right")},
        {QStringLiteral("Flip Top–Bottom"), QStringLiteral("Flipped top to bottom")},
        {QStringLiteral("Rotate Clockwise"), QStringLiteral("Rotated clockwise")},
        {QStringLiteral("Rotate Counter-clockwise"), QStringLiteral("Rotated counter-clockwise")},
        {QStringLiteral("Move Up"), QStringLiteral("Moved up")},
        {QStringLiteral("Move Down"), QStringLiteral("Moved down")},
        {QStringLiteral("Move Left"), QStringLiteral("Moved left")},
        {QStringLiteral("Move Right"), QStringLiteral("Moved right")},
    };
    // A name not in the table is its own result.
    return done.value(name, name);
}

QString selectionResult(const QRect &selection)
{
    if (selection.isEmpty())
        return QStringLiteral("Selection dropped");
    // QRect's right() and bottom() are the last column and row inside the rectangle, so one column
    // has first equal to last and reads "column 4".
    const auto span = [](const QString &one, const QString &many, int first, int last) {
        return first == last ? QStringLiteral("%1 %2").arg(one).arg(first)
                             : QStringLiteral("%1 %2 to %3").arg(many).arg(first).arg(last);
    };
    return QStringLiteral("Selected %1, %2")
            .arg(span(QStringLiteral("column"), QStringLiteral("columns"), selection.left(), selection.right()),
                 span(QStringLiteral("row"), QStringLiteral("rows"), selection.top(), selection.bottom()));
}
