// Load, Clear and a stroke in the real window on the offscreen platform, each
// from the click or the mouse event until the window has repainted. The floor
// of Load and Clear is reading the 1024 picture files they show with the
// system's calls, in the same process.
#include "editor/LayoutDocument.h"
#include "Benchmarks.h"
#include "Settle.h"
#include "Summary.h"

#include "layout/LayoutFile.h"
#include "layout/LayoutText.h"
#include "support/WindowControls.h"
#include "window/EditorActions.h"
#include "window/EditorWindow.h"
#include "window/GridView.h"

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

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

const QString LayoutName = QStringLiteral("all-codes.lay");

// A layout that uses every cell code, with a start away from the corner.
Layout allCodes()
{
    Layout layout;
    for (int index = 0; index < CellCount; ++index)
        layout.cells[size_t(index)] = CellCode((index + index / GridColumns) % (MaxCellCode + 1));
    layout.orientation = 2;
    layout.column = 9;
    layout.row = 20;
    layout.perfectCount = 150;
    return layout;
}

// Answers every box and counts them; a layout without a bad value asks none.
class CountingBoxes : public LayoutReadDialogue
{
public:
    void notice(const QString &, const QString &) override { ++count; }
    bool question(const QString &, const QString &) override { ++count; return true; }
    int count = 0;
};

struct EditorSetup
{
    QTemporaryDir folder;
    Layout layout = allCodes();
    CountingBoxes boxes;
    QStringList reports;
    std::unique_ptr<EditorWindow> window;
    std::unique_ptr<WindowControls> ui;
    std::unique_ptr<Settle> settle;
    std::vector<QByteArray> loadFiles;    // the picture of each cell after Load
    std::vector<QByteArray> clearFiles;   // and after Clear
    std::string error;

    bool loaded() const
    {
        return window->document().layout() == layout && boxes.count == 0 && reports.isEmpty();
    }
};

std::unique_ptr<EditorSetup> theSetup;

bool makeFolder(EditorSetup &made)
{
    if (!copyPictureSet(made.folder.path()))
        return false;
    QFile file(made.folder.filePath(LayoutName));
    const QByteArray bytes = layoutFileBytes(made.layout);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

EditorSetup &setup()
{
    if (theSetup)
        return *theSetup;
    theSetup = std::make_unique<EditorSetup>();
    EditorSetup &made = *theSetup;
    if (!made.folder.isValid() || !makeFolder(made) || !QDir::setCurrent(made.folder.path())) {
        made.error = "cannot make the folder with the pictures and the layout";
        return made;
    }
    made.window = std::make_unique<EditorWindow>();
    made.ui = std::make_unique<WindowControls>(*made.window);
    made.window->setReporter([&made](const QString &text) { made.reports << text; });
    made.window->setMessageBoxes(&made.boxes);
    made.settle = std::make_unique<Settle>(made.window.get());
    made.window->show();
    if (!made.settle->repainted())
        made.error = "the window was never painted";
    for (int index = 0; index < CellCount; ++index) {
        const QString picture = QStringLiteral("%1.gif").arg(made.layout.cells[size_t(index)]);
        made.loadFiles.push_back(QFile::encodeName(made.window->pictureFolder() + picture));
        made.clearFiles.push_back(QFile::encodeName(made.window->pictureFolder() + QStringLiteral("0.gif")));
    }
    return made;
}

// The shared setup, or nullptr with the benchmark skipped when it failed.
EditorSetup *readySetup(benchmark::State &state)
{
    EditorSetup &made = setup();
    if (!made.error.empty()) {
        state.SkipWithError(made.error.c_str());
        return nullptr;
    }
    return &made;
}

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void clearLayout(EditorSetup &made)
{
    made.ui->clearButton->click();
    made.settle->repainted();
}

void loadLayout(EditorSetup &made)
{
    made.ui->nameEdit->setText(LayoutName);
    Settle::drain();
    made.ui->loadButton->click();
    made.settle->repainted();
}

// Runs action and waits until the window has repainted; the iteration's time
// is that of both, divided by share. Returns whether the repaint came.
bool timeUntilRepainted(benchmark::State &state, EditorSetup &made, const std::function<void()> &action,
                        double share = 1)
{
    const auto start = Clock::now();
    action();
    const bool painted = made.settle->repainted();
    state.SetIterationTime(seconds(start, Clock::now()) / share);
    return painted;
}

// Opens, reads and closes each file with the system's calls.
bool readFiles(const std::vector<QByteArray> &paths)
{
    char buffer[4096];
    for (const QByteArray &path : paths) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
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
        clearLayout(*made);
        made->ui->nameEdit->setText(LayoutName);
        Settle::drain();
        const auto start = Clock::now();
        made->ui->loadButton->click();
        bool painted = !untilRepainted || made->settle->repainted();
        state.SetIterationTime(seconds(start, Clock::now()));
        if (!untilRepainted)
            painted = made->settle->repainted();
        if (!painted || !made->loaded()) {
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
        loadLayout(made);
        const bool painted = timeUntilRepainted(state, made, [&made] { made.ui->clearButton->click(); });
        if (!painted || made.window->document().cell(7) != 0 || !made.reports.isEmpty()) {
            state.SkipWithError("the layout was not cleared and shown");
            break;
        }
    }
}

void ReadFiles(benchmark::State &state, bool forLoad)
{
    EditorSetup *ready = readySetup(state);
    if (!ready)
        return;
    EditorSetup &made = *ready;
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
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(0, 0, GridPixels + 1, GridPixels + 1);
        for (int k = 0; k < 2; ++k) {
            mPictures[k] = QImage(GridPixels + 1, GridPixels + 1, QImage::Format_RGB32);
            mPictures[k].fill(k == 0 ? Qt::darkBlue : Qt::darkRed);
        }
    }

    // Shows the other picture.
    void swap()
    {
        mShown = 1 - mShown;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, mPictures[mShown]);
    }

private:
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
    QWidget window;
    window.setFixedSize(ready->window->size());
    auto *grid = new BareGrid(&window);
    Settle settle(&window);
    window.show();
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

void sendToGrid(GridView *grid, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, at, grid->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(grid, &event);
}

QPointF cellCentre(int column, int row)
{
    return QPointF(column * CellPixels + CellPixels / 2, row * CellPixels + CellPixels / 2);
}

// Moves the pointer, left button held, from cell to cell along one row, back
// and forth; each move enters exactly one new cell, which a mirror both ways
// paints four times.
void StrokeMove(benchmark::State &state, bool mirrored)
{
    EditorSetup *ready = readySetup(state);
    if (!ready)
        return;
    EditorSetup &made = *ready;
    GridView *grid = made.ui->grid;
    const int row = 10;
    made.ui->leftPalette[3]->click();
    made.window->actions().mirror[mirrored ? 3 : 0]->trigger();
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
    sendToGrid(grid, QEvent::MouseButtonRelease, cellCentre(column, row), Qt::LeftButton, Qt::NoButton);
    made.ui->leftPalette[0]->click();
    made.window->actions().mirror[0]->trigger();
    Settle::drain();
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
    QGuiApplication::clipboard()->setText(layoutText(made.layout));
    made.ui->leftPalette[3]->click();
    for (auto _ : state) {
        const bool onLoaded = edit == Edit::Flip || edit == Edit::Rotate || edit == Edit::Move;
        clearLayout(made);
        if (onLoaded)
            loadLayout(made);
        const Layout before = made.window->document().layout();
        const bool painted = timeUntilRepainted(state, made, [&] {
            switch (edit) {
            case Edit::FillWholeGrid:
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
        clearLayout(made);
        loadLayout(made);
        if (command == Command::Clear)
            clearLayout(made);
        if (redo) {
            made.window->document().undo();
            made.settle->repainted();
        }
        const bool painted = timeUntilRepainted(state, made, [&] { redo ? made.window->document().redo() : made.window->document().undo(); });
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
    clearLayout(made);
    made.ui->leftPalette[4]->click();
    for (auto _ : state) {
        sendToGrid(grid, QEvent::MouseButtonPress, cellCentre(0, row), Qt::LeftButton, Qt::LeftButton);
        sendToGrid(grid, QEvent::MouseMove, cellCentre(GridColumns - 1, row), Qt::NoButton, Qt::LeftButton);
        sendToGrid(grid, QEvent::MouseButtonRelease, cellCentre(GridColumns - 1, row), Qt::LeftButton, Qt::NoButton);
        made.settle->repainted();
        if (redo) {
            made.window->document().undo();
            made.settle->repainted();
        }
        const bool painted = timeUntilRepainted(
            state, made, [&] { redo ? made.window->document().redo() : made.window->document().undo(); }, GridColumns);
        if (!painted || made.window->document().cell(cellIndex(GridColumns - 1, row)) != (redo ? 4 : 0)) {
            state.SkipWithError("the stroke was not taken back or done again");
            break;
        }
        if (redo)
            made.window->document().undo();
        made.settle->repainted();
    }
    made.ui->leftPalette[0]->click();
    Settle::drain();
}

} // namespace

void registerEditorBenchmarks(Summary &summary)
{
    const auto once = [](benchmark::internal::Benchmark *benchmark) {
        benchmark->UseManualTime()->Iterations(1)->Repetitions(repetitions(61))->Unit(benchmark::kMillisecond);
    };
    once(benchmark::RegisterBenchmark("load/click", Load));
    once(benchmark::RegisterBenchmark("load/click_before_repaint", LoadWithoutRepaint));
    once(benchmark::RegisterBenchmark("load/read_1024_files", ReadFiles, true));
    once(benchmark::RegisterBenchmark("clear/click", Clear));
    once(benchmark::RegisterBenchmark("clear/read_1024_files", ReadFiles, false));
    once(benchmark::RegisterBenchmark("load/read_1024_files_and_repaint_bare_grid", ReadFilesAndRepaint, true));
    once(benchmark::RegisterBenchmark("clear/read_1024_files_and_repaint_bare_grid", ReadFilesAndRepaint, false));
    once(benchmark::RegisterBenchmark("history/undo_load", TimeHistory, Command::Load, false));
    once(benchmark::RegisterBenchmark("history/redo_load", TimeHistory, Command::Load, true));
    once(benchmark::RegisterBenchmark("history/undo_clear", TimeHistory, Command::Clear, false));
    once(benchmark::RegisterBenchmark("history/redo_clear", TimeHistory, Command::Clear, true));
    for (const bool redo : {false, true}) {
        benchmark::RegisterBenchmark(redo ? "history/redo_stroke_per_cell" : "history/undo_stroke_per_cell",
                                     TimeStrokeHistory, redo)
            ->UseManualTime()
            ->Iterations(20)
            ->Repetitions(repetitions(15))
            ->Unit(benchmark::kMicrosecond);
    }
    for (const bool mirrored : {false, true}) {
        benchmark::RegisterBenchmark(mirrored ? "stroke/mirrored_move_one_cell" : "stroke/move_one_cell", StrokeMove,
                                     mirrored)
            ->UseManualTime()
            ->Iterations(310)
            ->Repetitions(repetitions(15))
            ->Unit(benchmark::kMicrosecond);
    }
    const std::array<std::tuple<const char *, const char *, Edit>, 5> edits {{
        {"Fill of the whole grid, press to repainted", "edit/fill_whole_grid", Edit::FillWholeGrid},
        {"Flip of the whole layout, key to repainted", "edit/flip", Edit::Flip},
        {"Rotation of the whole layout, key to repainted", "edit/rotate", Edit::Rotate},
        {"Move of the whole layout, key to repainted", "edit/move", Edit::Move},
        {"Paste of a whole layout, key to repainted", "edit/paste_layout", Edit::PasteLayout},
    }};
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
    summary.addRow({"Stroke, one move into the next cell", "stroke/move_one_cell", {}, {},
                    Summary::Compare::Limit, 50e-6, {}});
    summary.addRow({"Mirrored stroke (both ways), one move: four cells", "stroke/mirrored_move_one_cell", {}, {},
                    Summary::Compare::Limit, 50e-6, {}});
    const std::array<std::pair<const char *, const char *>, 4> steps {{
        {"Undo of a Load, to repainted", "history/undo_load"},
        {"Redo of a Load, to repainted", "history/redo_load"},
        {"Undo of a Clear, to repainted", "history/undo_clear"},
        {"Redo of a Clear, to repainted", "history/redo_clear"},
    }};
    for (const auto &[measure, name] : steps)
        summary.addRow({measure, name, "load/read_1024_files", "read 1024 files", Summary::Compare::Ratio, 3.0, {}});
    summary.addRow({"Undo of a stroke across a row, per cell", "history/undo_stroke_per_cell", {}, {},
                    Summary::Compare::Limit, 50e-6, {}});
    summary.addRow({"Redo of a stroke across a row, per cell", "history/redo_stroke_per_cell", {}, {},
                    Summary::Compare::Limit, 50e-6, {}});
}

void releaseEditorBenchmarks()
{
    theSetup.reset();
}
