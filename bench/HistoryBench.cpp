// Undo and redo in the real window on the offscreen platform, from the call
// until the window has repainted: of a Load and of a Clear, against reading
// the 1024 picture files they show, and of a stroke across a row, per cell.
#include "Benchmarks.h"
#include "EditorSetup.h"
#include "Summary.h"

#include "window/grid/GridView.h"

#include <QToolButton>

#include <array>

namespace {

// Every cell must be 0 and no report made, a stricter test than the single cell that Clear looks
// at.
bool cleared(const EditorSetup &made)
{
    for (int index = 0; index < CellCount; ++index) {
        if (made.window->document().cell(index) != 0)
            return false;
    }
    return made.reports.isEmpty();
}

enum class Command { Load, Clear };

// Undo, or redo, of a Load (from a cleared layout) or of a Clear (of the
// loaded one), from the call until the window has repainted.
void TimeHistory(benchmark::State &state, Command command, bool redo)
{
    EditorSetup *ready = readySetup(state);
    if (!ready)
        return;
    EditorSetup &made = *ready;
    for (auto _ : state) {
        // Clear and then load make the Load the last step in the history. For Command::Clear one
        // more clear follows, so that it is the last step instead.
        clearLayout(made);
        loadLayout(made);
        if (command == Command::Clear)
            clearLayout(made);
        if (redo) {
            // A redo needs a step that was taken back, so the undo and its repaint come first,
            // outside the clock.
            made.window->document().undo();
            made.settle->repainted();
        }
        const bool painted = timeUntilRepainted(state, made, [&] { redo ? made.window->document().redo() : made.window->document().undo(); });
        // The loaded layout shows after the redo of a Load (true == true) and the undo of a Clear
        // (false == false). The other two pairs leave a cleared grid.
        const bool showsLoaded = (command == Command::Load) == redo;
        if (!painted || !(showsLoaded ? made.loaded() : cleared(made))) {
            state.SkipWithError("the step was not taken back or done again");
            break;
        }
    }
}

// Undo, or redo, of a stroke across a whole row, per cell it set.
void TimeStrokeHistory(benchmark::State &state, bool redo)
{
    EditorSetup *ready = readySetup(state);
    if (!ready)
        return;
    EditorSetup &made = *ready;
    GridView *grid = made.ui->grid;
    const int row = 12;
    // The row starts with code 0, which the check expects after an undo; code 4 from the palette
    // is what a redo must bring back.
    clearLayout(made);
    made.ui->leftPalette[4]->click();
    for (auto _ : state) {
        sendToGrid(grid, QEvent::MouseButtonPress, cellCentre(0, row), Qt::LeftButton, Qt::LeftButton);
        // One move jumps from the first column to the last, and the stroke is expected to set the
        // cells between. Press, move and release come before the clock starts.
        sendToGrid(grid, QEvent::MouseMove, cellCentre(GridColumns - 1, row), Qt::NoButton, Qt::LeftButton);
        sendToGrid(grid, QEvent::MouseButtonRelease, cellCentre(GridColumns - 1, row), Qt::LeftButton, Qt::NoButton);
        made.settle->repainted();
        if (redo) {
            made.window->document().undo();
            made.settle->repainted();
        }
        // The share is GridColumns, so the time of the whole step is divided by the number of
        // cells in the row.
        const bool painted = timeUntilRepainted(
            state, made, [&] { redo ? made.window->document().redo() : made.window->document().undo(); }, GridColumns);
        // The last cell of the row is checked, where the stroke ended.
        if (!painted || made.window->document().cell(cellIndex(GridColumns - 1, row)) != (redo ? 4 : 0)) {
            state.SkipWithError("the stroke was not taken back or done again");
            break;
        }
        // After a redo the row is painted again, so it is taken back here. Both variants then
        // begin the next iteration with an empty row.
        if (redo)
            made.window->document().undo();
        made.settle->repainted();
    }
    // Puts the left button back to code 0 for the benchmarks that use the window next.
    made.ui->leftPalette[0]->click();
    Settle::drain();
}

} // namespace

void registerHistoryBenchmarks(Summary &summary)
{
    const auto once = [](benchmark::internal::Benchmark *benchmark) {
        // Same settings as in EditorBench.cpp, so these steps can be set beside Load and Clear.
        benchmark->UseManualTime()->Iterations(1)->Repetitions(repetitions(61))->Unit(benchmark::kMillisecond);
    };
    once(benchmark::RegisterBenchmark("history/undo_load", TimeHistory, Command::Load, false));
    once(benchmark::RegisterBenchmark("history/redo_load", TimeHistory, Command::Load, true));
    once(benchmark::RegisterBenchmark("history/undo_clear", TimeHistory, Command::Clear, false));
    once(benchmark::RegisterBenchmark("history/redo_clear", TimeHistory, Command::Clear, true));
    // Each repetition makes, and takes back, 20 strokes; its result is their mean time per cell.
    for (const bool redo : {false, true}) {
        benchmark::RegisterBenchmark(redo ? "history/redo_stroke_per_cell" : "history/undo_stroke_per_cell",
                                     TimeStrokeHistory, redo)
            ->UseManualTime()
            ->Iterations(20)
            ->Repetitions(repetitions(15))
            ->Unit(benchmark::kMicrosecond);
    }
    const std::array<std::pair<const char *, const char *>, 4> steps {{
        {"Undo of a Load, to repainted", "history/undo_load"},
        {"Redo of a Load, to repainted", "history/redo_load"},
        {"Undo of a Clear, to repainted", "history/undo_clear"},
        {"Redo of a Clear, to repainted", "history/redo_clear"},
    }};
    // The floor named here is registered in EditorBench.cpp, so these rows need that group
    // registered as well.
    for (const auto &[measure, name] : steps)
        summary.addRow({measure, name, "load/read_1024_files", "read 1024 files", Summary::Compare::Ratio, 3.0, {}});
    summary.addRow({"Undo of a stroke across a row, per cell", "history/undo_stroke_per_cell", {}, {},
                    Summary::Compare::Limit, 50e-6, {}});
    summary.addRow({"Redo of a stroke across a row, per cell", "history/redo_stroke_per_cell", {}, {},
                    Summary::Compare::Limit, 50e-6, {}});
}
