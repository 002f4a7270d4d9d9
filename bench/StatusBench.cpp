// What the status bar and a comparison cost: a stroke with both shown, a
// comparison begun and ended on a full layout, and Replace Code over the
// whole layout, each until the window has repainted.
#include "Benchmarks.h"
#include "EditorSetup.h"
#include "Summary.h"

#include "editor/LayoutComparison.h"
#include "editor/LayoutDocument.h"
#include "window/EditorWindow.h"
#include "window/commands/CompareCommands.h"
#include "window/grid/GridView.h"
#include "window/status/LayoutFacts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

namespace {

// The cleared layout as a file beside the loaded one, which differs from it
// in every cell but those of code 0.
QString writeClearedLayout(EditorSetup &made)
{
    const QString path = made.folder.filePath(QStringLiteral("cleared.lay"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(layoutFileBytes(Layout())) != LayoutFileSize)
        return QString();
    return path;
}

// A stroke over the loaded layout compared with the cleared one, left
// button held, one move into the next cell of a row, back and forth: the
// cell and its frame are repainted, and once a frame the status bar's
// count and cell.
void StrokeMoveComparing(benchmark::State &state)
{
    EditorSetup *ready = readySetup(state);
    if (!ready)
        return;
    EditorSetup &made = *ready;
    loadLayout(made);
    const QString cleared = writeClearedLayout(made);
    made.window->compareCommands().compareWithFile(cleared);
    if (!made.window->comparison().isActive()) {
        state.SkipWithError("the comparison did not begin");
        return;
    }
    GridView *grid = made.ui->grid;
    made.ui->leftPalette[3]->click();
    const int row = 10;
    sendToGrid(grid, QEvent::MouseButtonPress, cellCentre(0, row), Qt::LeftButton, Qt::LeftButton);
    made.settle->repainted();
    int column = 0;
    int step = 1;
    for (auto _ : state) {
        if (column + step < 0 || column + step >= GridColumns)
            step = -step;
        column += step;
        const bool painted = timeUntilRepainted(state, made, [&] {
            sendToGrid(grid, QEvent::MouseMove, cellCentre(column, row), Qt::NoButton, Qt::LeftButton);
        });
        if (!painted || made.window->document().cell(cellIndex(column, row)) != 3) {
            state.SkipWithError("the move did not paint its cell");
            break;
        }
    }
    // The counts follow once a frame, not each move.
    const QString threes = QStringLiteral("3: %1").arg(made.window->document().codeCounts()[3]);
    QElapsedTimer waited;
    waited.start();
    while (!made.window->layoutFacts()->countsText().contains(threes) && waited.elapsed() < 1000)
        QCoreApplication::processEvents();
    if (!made.window->layoutFacts()->countsText().contains(threes))
        state.SkipWithError("the status bar did not count the stroke");
    sendToGrid(grid, QEvent::MouseButtonRelease, cellCentre(column, row), Qt::LeftButton, Qt::NoButton);
    made.ui->leftPalette[0]->click();
    made.window->actions().stopComparing->trigger();
    clearLayout(made);
}

// The comparison of the loaded layout with the cleared one begun (the file
// read and every differing cell framed) and ended, in turn.
void CompareToggle(benchmark::State &state)
{
    EditorSetup *ready = readySetup(state);
    if (!ready)
        return;
    EditorSetup &made = *ready;
    loadLayout(made);
    const QString cleared = writeClearedLayout(made);
    const LayoutComparison &comparison = made.window->comparison();
    for (auto _ : state) {
        const bool begin = !comparison.isActive();
        const bool painted = timeUntilRepainted(state, made, [&] {
            if (begin)
                made.window->compareCommands().compareWithFile(cleared);
            else
                made.window->actions().stopComparing->trigger();
        });
        if (!painted || comparison.isActive() != begin || !made.reports.isEmpty()) {
            state.SkipWithError("the comparison was not begun or ended");
            break;
        }
    }
    made.window->actions().stopComparing->trigger();
    clearLayout(made);
}

// Every cell of code 0 of the loaded layout made code 5, as Edit › Replace
// Code does once its dialog is answered.
void ReplaceCode(benchmark::State &state)
{
    EditorSetup *ready = readySetup(state);
    if (!ready)
        return;
    EditorSetup &made = *ready;
    LayoutDocument &document = made.window->document();
    for (auto _ : state) {
        clearLayout(made);
        loadLayout(made);
        const int zeros = document.codeCounts()[0];
        int replaced = 0;
        const bool painted = timeUntilRepainted(state, made, [&] {
            replaced = document.replaceCode(0, 5, QStringLiteral("Replace Code"));
        });
        if (!painted || replaced != zeros || document.codeCounts()[0] != 0) {
            state.SkipWithError("the cells were not replaced and shown");
            break;
        }
    }
    clearLayout(made);
}

} // namespace

void registerStatusBenchmarks(Summary &summary)
{
    benchmark::RegisterBenchmark("stroke/move_one_cell_comparing", StrokeMoveComparing)
        ->UseManualTime()
        ->Iterations(310)
        ->Repetitions(repetitions(15))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("compare/toggle_on_full_layout", CompareToggle)
        ->UseManualTime()
        ->Iterations(2)
        ->Repetitions(repetitions(31))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("edit/replace_code_whole_layout", ReplaceCode)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(repetitions(61))
        ->Unit(benchmark::kMillisecond);
    summary.addRow({"Stroke with the status bar and a comparison shown, one move", "stroke/move_one_cell_comparing",
                    {}, {}, Summary::Compare::Limit, 50e-6, {}});
    summary.addRow({"Comparison with another layout begun or ended, call to repainted",
                    "compare/toggle_on_full_layout", {}, {}, Summary::Compare::Limit, 16e-3, {}});
    summary.addRow({"Replace Code over the whole layout, call to repainted", "edit/replace_code_whole_layout",
                    "load/read_1024_files", "read 1024 files", Summary::Compare::Ratio, 3.0, {}});
}
