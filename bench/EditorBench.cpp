// Load, Clear and a stroke in the real window on the offscreen platform, each
// from the click or the mouse event until the window has repainted. The floor
// of Load and Clear is reading the 1024 picture files they show with the
// system's calls, in the same process.
#include "editor/LayoutDocument.h"
#include "Benchmarks.h"
#include "EditorSetup.h"
#include "Summary.h"

#include "layout/LayoutCodec.h"
#include "layout/LayoutText.h"
#include "support/WindowControls.h"
#include "window/commands/EditorActions.h"
#include "window/EditorWindow.h"
#include "window/EditorArea.h"
#include "window/grid/GridPlace.h"
#include "window/grid/GridView.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Opens, reads and closes each file with the system's calls.
bool readFiles(const std::vector<QByteArray> &paths)
{
    // The contents are thrown away, so one small buffer serves every file. A file longer than 4096
    // bytes takes several reads, and a read that returns 0 marks its end.
    char buffer[4096];
    for (const QByteArray &path : paths) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        // The first file that cannot be opened ends the pass. The callers then skip the benchmark,
        // since a partial pass would make the floor look too fast.
        if (fd < 0)
            return false;
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
        ::close(fd);
    }
    return true;
}

// Load from the click until the window has repainted, or, for comparison
// with the floor, the click alone: the picture files read, the cells and the
// controls set.
void TimeLoad(benchmark::State &state, bool untilRepainted)
{
    EditorSetup *made = readySetup(state);
    if (!made)
        return;
    for (auto _ : state) {
        // Each pass starts from a cleared grid, so that the click has something to change.
        // Clearing, setting the name and draining come before the clock starts and do not count in
        // the result.
        clearLayout(*made);
        made->ui->nameEdit->setText(LayoutName);
        Settle::drain();
        const auto start = Clock::now();
        made->ui->loadButton->click();
        // Without untilRepainted the left side is already true, so repainted() is not called here
        // and the time ends right after the click. The repaint is then awaited once the time has
        // been set, so that loaded() is checked after it in both cases.
        bool painted = !untilRepainted || made->settle->repainted();
        state.SetIterationTime(seconds(start, Clock::now()));
        if (!untilRepainted)
            painted = made->settle->repainted();
        // loaded() wants the document equal to made.layout, with no box asked and no report made.
        // Neither the count nor the reports are reset between benchmarks, so one message fails the
        // later checks as well.
        if (!painted || !made->loaded()) {
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            state.SkipWithError("the layout was not loaded and shown");
            break;
        }
    }
}

void Load(benchmark::State &state)
{
    TimeLoad(state, true);
}

void LoadWithoutRepaint(benchmark::State &state)
{
    TimeLoad(state, false);
}

void Clear(benchmark::State &state)
{
    EditorSetup *ready = readySetup(state);
    if (!ready)
        return;
    EditorSetup &made = *ready;
    for (auto _ : state) {
        // Loading is preparation: it gives Clear a layout to empty and stays outside the clock,
        // which timeUntilRepainted starts by itself.
        loadLayout(made);
        const bool painted = timeUntilRepainted(state, made, [&made] { made.ui->clearButton->click(); });
        // Cell 7 is the one cell looked at here; cleared() in HistoryBench.cpp goes through them
        // all.
        if (!painted || made.window->document().cell(7) != 0 || !made.reports.isEmpty()) {
            state.SkipWithError("the layout was not cleared and shown");
            break;
        }
    }
}

void ReadFiles(benchmark::State &state, bool forLoad)
{
    // The floor needs the shared setup too, because the paths are built from the window's picture
    // folder.
    EditorSetup *ready = readySetup(state);
    if (!ready)
        return;
    EditorSetup &made = *ready;
    // Both lists hold one path per cell, so a file is opened again for every cell that shows it:
    // after Clear that is 0.gif each of the 1024 times.
    const std::vector<QByteArray> &paths = forLoad ? made.loadFiles : made.clearFiles;
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool read = readFiles(paths);
        state.SetIterationTime(seconds(start, Clock::now()));
        if (!read) {
            state.SkipWithError("a picture file cannot be read");
            break;
        }
    }
}

// The least any Qt window does to show a new grid: a bare widget of the
// grid's size, in a bare window of the editor's size, draws one 768 x 768
// picture when asked to repaint.
class BareGrid : public QWidget
{
public:
    explicit BareGrid(QWidget *parent)
        : QWidget(parent)
    {
        // Tells Qt that paintEvent covers every pixel, so the background is not filled first. This
        // holds because the pictures have the widget's own size and RGB32 has no transparency.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(0, 0, GridPixels + 1, GridPixels + 1);
        // Two plain colours, so that every swap changes every pixel.
        for (int k = 0; k < 2; ++k) {
            mPictures[k] = QImage(GridPixels + 1, GridPixels + 1, QImage::Format_RGB32);
            mPictures[k].fill(k == 0 ? Qt::darkBlue : Qt::darkRed);
        }
    }

    // Shows the other picture.
    void swap()
    {
        mShown = 1 - mShown;
        // update() only queues a paint. It is carried out when events are processed, which is why
        // the caller goes on to wait with repainted().
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, mPictures[mShown]);
    }

private:
    // Filled once in the constructor, so that the timed part holds the drawing and not the making
    // of a picture.
    QImage mPictures[2];
    int mShown = 0;
};

// Reads the files as the floor does, then has the bare window show a new
// grid: what any Qt 6.4 window that shows the result must do.
void ReadFilesAndRepaint(benchmark::State &state, bool forLoad)
{
    EditorSetup *ready = readySetup(state);
    if (!ready)
        return;
    const std::vector<QByteArray> &paths = forLoad ? ready->loadFiles : ready->clearFiles;
    // The window owns the grid and deletes it at the end of the function. Settle is declared after
    // the window and so ends before it.
    QWidget window;
    window.setFixedSize(ready->window->size());
    // Made before show(), because a child added to a window already visible stays hidden until it
    // is shown itself.
    auto *grid = new BareGrid(&window);
    Settle settle(&window);
    window.show();
    // Waits for the first paint of the new window here, so that it is not counted in the first
    // iteration.
    settle.repainted();
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool read = readFiles(paths);
        grid->swap();
        const bool painted = settle.repainted();
        state.SetIterationTime(seconds(start, Clock::now()));
        if (!read || !painted) {
            state.SkipWithError("the files were not read or the bare window not repainted");
            break;
        }
    }
}


// Moves the pointer, left button held, from cell to cell along one row, back
// and forth; each move enters exactly one new cell, which a mirror both ways
// paints four times. At a zoom the row and its cells are those in sight.
void StrokeMove(benchmark::State &state, bool mirrored, int side)
{
    EditorSetup *ready = readySetup(state);
    if (!ready)
        return;
    EditorSetup &made = *ready;
    GridView *grid = made.ui->grid;
    GridPlace *place = made.window->area()->gridPlace();
    place->zoomTo(side, QPoint());
    // Counts whole columns in sight: a viewport 700 pixels wide at side 96 shows 700 / 96 = 7, so
    // the pointer stays in columns 0 to 6 and the row is min(10, 6) = 6. In a wide viewport with a
    // small side, GridColumns is the bound.
    const int inSight = std::min(GridColumns, place->viewport()->width() / side);
    const int row = std::min(10, inSight - 1);
    // cellCentre works for CellPixels only, so the point is worked out for the side in use: column
    // 2 at side 96 lies at 2.5 * 96 = 240.
    const auto centre = [side](int column, int row) { return QPointF((column + 0.5) * side, (row + 0.5) * side); };
    // Gives the left button code 3, which the check in the loop looks for.
    made.ui->leftPalette[3]->click();
    made.window->actions().mirror[mirrored ? 3 : 0]->trigger();
    // The press begins the stroke in column 0 before the loop, so the timed part holds moves only.
    // The button stays down until the release after the loop.
    sendToGrid(grid, QEvent::MouseButtonPress, centre(0, row), Qt::LeftButton, Qt::LeftButton);
    made.settle->repainted();

    int column = 0;
    int step = 1;
    for (auto _ : state) {
        // Turns round at either end: with 7 columns in sight the pointer visits 1 to 6, then 5
        // down to 0, then 1 again.
        if (column + step < 0 || column + step >= inSight)
            step = -step;
        column += step;
        const bool painted = timeUntilRepainted(state, made, [&] {
            // A mouse move in Qt has no button of its own; the left one is given only among those
            // held, which is what makes the move part of the stroke.
            sendToGrid(grid, QEvent::MouseMove, centre(column, row), Qt::NoButton, Qt::LeftButton);
        });
        // Only the cell under the pointer is checked, with the mirror on or off.
        if (!painted || made.window->document().cell(cellIndex(column, row)) != 3) {
            state.SkipWithError("the move did not paint its cell");
            break;
        }
    }
    // Reached after a failed check too, so the stroke is ended in any case. Palette, mirror and
    // zoom then go back, because the window is shared: with the side left at 96, the points from
    // cellCentre would fall in other cells.
    sendToGrid(grid, QEvent::MouseButtonRelease, centre(column, row), Qt::LeftButton, Qt::NoButton);
    made.ui->leftPalette[0]->click();
    made.window->actions().mirror[0]->trigger();
    place->zoomTo(CellPixels, QPoint());
    Settle::drain();
}

// A zoom from 300 % to 400 % of the loaded layout, or back, from the call
// until the window has repainted.
void ZoomChange(benchmark::State &state)
{
    EditorSetup *ready = readySetup(state);
    if (!ready)
        return;
    EditorSetup &made = *ready;
    loadLayout(made);
    GridPlace *place = made.window->area()->gridPlace();
    // Brought to 72 and painted before the clock starts, so the first timed step goes from 72 to
    // 96.
    place->zoomTo(72, QPoint());
    made.settle->repainted();
    for (auto _ : state) {
        // The next side follows from what the grid shows now: 72 after 96, otherwise 96.
        const int side = made.ui->grid->cellSide() == 96 ? 72 : 96;
        const bool painted = timeUntilRepainted(state, made, [&] { place->zoomTo(side, QPoint()); });
        if (!painted || made.ui->grid->cellSide() != side) {
            state.SkipWithError("the zoom was not shown");
            break;
        }
    }
    place->zoomTo(CellPixels, QPoint());
    clearLayout(made);
}

enum class Edit { FillWholeGrid, Flip, Rotate, Move, PasteLayout };

// One edit of the whole layout, from the press or the key until the window
// has repainted. The fill starts on a cleared grid, the others on the
// loaded layout; a paste replaces the cleared layout with it.
void TimeEdit(benchmark::State &state, Edit edit)
{
    EditorSetup *ready = readySetup(state);
    if (!ready)
        return;
    EditorSetup &made = *ready;
    const EditorActions &actions = made.window->actions();
    // Set before the loop, so that making the text is no part of the time of a paste.
    QGuiApplication::clipboard()->setText(layoutText(made.layout));
    made.ui->leftPalette[3]->click();
    for (auto _ : state) {
        const bool onLoaded = edit == Edit::Flip || edit == Edit::Rotate || edit == Edit::Move;
        // Every edit begins with a clear, also those that then load, so what the last iteration
        // left behind does not matter.
        clearLayout(made);
        if (onLoaded)
            loadLayout(made);
        // Kept by value, since it must still hold the old cells once the edit has changed the
        // document.
        const Layout before = made.window->document().layout();
        const bool painted = timeUntilRepainted(state, made, [&] {
            switch (edit) {
            case Edit::FillWholeGrid:
                // The press with Ctrl fills from cell (5, 5) with the code chosen above. A cleared
                // grid has the same code everywhere, so the fill can reach every cell.
                sendToGrid(made.ui->grid, QEvent::MouseButtonPress, cellCentre(5, 5), Qt::LeftButton, Qt::LeftButton,
                           Qt::ControlModifier);
                sendToGrid(made.ui->grid, QEvent::MouseButtonRelease, cellCentre(5, 5), Qt::LeftButton, Qt::NoButton);
                break;
            case Edit::Flip: actions.flipLeftRight->trigger(); break;
            case Edit::Rotate: actions.rotateClockwise->trigger(); break;
            case Edit::Move: actions.move[3]->trigger(); break;
            case Edit::PasteLayout: actions.paste->trigger(); break;
            }
        });
        const Layout &after = made.window->document().layout();
        // Each kind of edit has its own proof. A paste must equal made.layout; the fill must have
        // reached cell 1023, the last one; a flip, rotation or move must have changed the layout,
        // whatever the result is.
        const bool done = edit == Edit::PasteLayout ? after == made.layout
                        : edit == Edit::FillWholeGrid ? after.cells[1023] == 3 : !(after == before);
        if (!painted || !done || !made.reports.isEmpty()) {
            state.SkipWithError("the edit was not made and shown");
            break;
        }
    }
    made.ui->leftPalette[0]->click();
    Settle::drain();
}

} // namespace

void registerEditorBenchmarks(Summary &summary)
{
    const auto once = [](benchmark::internal::Benchmark *benchmark) {
        // UseManualTime makes the library take the time given to SetIterationTime, which keeps the
        // preparation out. With one iteration each, every repetition is a result of its own.
        benchmark->UseManualTime()->Iterations(1)->Repetitions(repetitions(61))->Unit(benchmark::kMillisecond);
    };
    // The summary rows here and in HistoryBench.cpp repeat these names, so a name changed here
    // must be changed there as well.
    once(benchmark::RegisterBenchmark("load/click", Load));
    once(benchmark::RegisterBenchmark("load/click_before_repaint", LoadWithoutRepaint));
    once(benchmark::RegisterBenchmark("load/read_1024_files", ReadFiles, true));
    once(benchmark::RegisterBenchmark("clear/click", Clear));
    once(benchmark::RegisterBenchmark("clear/read_1024_files", ReadFiles, false));
    once(benchmark::RegisterBenchmark("load/read_1024_files_and_repaint_bare_grid", ReadFilesAndRepaint, true));
    once(benchmark::RegisterBenchmark("clear/read_1024_files_and_repaint_bare_grid", ReadFilesAndRepaint, false));
    const std::array<std::tuple<const char *, bool, int>, 3> strokes {{
        {"stroke/move_one_cell", false, CellPixels},
        {"stroke/mirrored_move_one_cell", true, CellPixels},
        {"stroke/move_one_cell_at_400_percent", false, 96},
    }};
    for (const auto &[name, mirrored, side] : strokes) {
        // The time of one repetition is the mean of its 310 moves. The press, the release and the
        // resetting of the window happen once per repetition.
        benchmark::RegisterBenchmark(name, StrokeMove, mirrored, side)
            ->UseManualTime()
            ->Iterations(310)
            ->Repetitions(repetitions(15))
            ->Unit(benchmark::kMicrosecond);
    }
    once(benchmark::RegisterBenchmark("zoom/to_400_percent_and_back", ZoomChange));
    const std::array<std::tuple<const char *, const char *, Edit>, 5> edits {{
        {"Fill of the whole grid, press to repainted", "edit/fill_whole_grid", Edit::FillWholeGrid},
        {"Flip of the whole layout, key to repainted", "edit/flip", Edit::Flip},
        {"Rotation of the whole layout, key to repainted", "edit/rotate", Edit::Rotate},
        {"Move of the whole layout, key to repainted", "edit/move", Edit::Move},
        {"Paste of a whole layout, key to repainted", "edit/paste_layout", Edit::PasteLayout},
    }};
    // The edits read no files in the timed part that this code asks for, yet they are held against
    // the same floor as Load.
    for (const auto &[measure, name, edit] : edits) {
        once(benchmark::RegisterBenchmark(name, TimeEdit, edit));
        summary.addRow({measure, name, "load/read_1024_files", "read 1024 files", Summary::Compare::Ratio, 3.0, {}});
    }

    summary.addRow({"Load, click to grid repainted", "load/click", "load/read_1024_files",
                    "read 1024 files", Summary::Compare::Ratio, 3.0, {}});
    summary.addRow({"Load, the click alone, before the repaint", "load/click_before_repaint",
                    "load/read_1024_files", "read 1024 files", Summary::Compare::Ratio, 0, {}});
    summary.addRow({"Clear, click to grid repainted", "clear/click", "clear/read_1024_files",
                    "read 1024 files", Summary::Compare::Ratio, 3.0, {}});
    summary.addRow({"Load, against reading the files and a bare Qt widget repainting a 768 x 768 grid",
                    "load/click", "load/read_1024_files_and_repaint_bare_grid",
                    "read 1024 files, bare grid repainted", Summary::Compare::Ratio, 0, {}});
    summary.addRow({"Clear, against reading the files and a bare Qt widget repainting a 768 x 768 grid",
                    "clear/click", "clear/read_1024_files_and_repaint_bare_grid",
                    "read 1024 files, bare grid repainted", Summary::Compare::Ratio, 0, {}});
    // Limit rows are given a number and no second benchmark, unlike the Ratio rows above.
    summary.addRow({"Stroke, one move into the next cell", "stroke/move_one_cell", {}, {},
                    Summary::Compare::Limit, 50e-6, {}});
    summary.addRow({"Mirrored stroke (both ways), one move: four cells", "stroke/mirrored_move_one_cell", {}, {},
                    Summary::Compare::Limit, 50e-6, {}});
    summary.addRow({"Stroke at 400 %, one move into the next cell", "stroke/move_one_cell_at_400_percent", {}, {},
                    Summary::Compare::Limit, 50e-6, {}});
    summary.addRow({"Zoom between 300 % and 400 %, call to repainted", "zoom/to_400_percent_and_back", {}, {},
                    Summary::Compare::Limit, 16e-3, {}});
}

void releaseEditorBenchmarks()
{
    // The history benchmarks use this setup too, so it has to outlast their runs as well. A
    // readySetup after this would build a new window.
    releaseEditorSetup();
}
