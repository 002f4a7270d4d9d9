// The keyboard on the grid in the real window on the offscreen platform: a
// move of the cell cursor and a digit's paint, each from the key until the
// window has repainted.
#include "Benchmarks.h"
#include "EditorSetup.h"
#include "Summary.h"

#include "window/grid/GridView.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

enum class Key { CursorMove, Digit };

void sendKey(GridView *grid, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString());
    QApplication::sendEvent(grid, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString());
    QApplication::sendEvent(grid, &release);
}

// The cursor goes back and forth along a row; the digits paint its cell 3,
// then 4, so that every key changes it.
void TimeKey(benchmark::State &state, Key key)
{
    EditorSetup *ready = readySetup(state);
    if (!ready)
        return;
    EditorSetup &made = *ready;
    GridView *grid = made.ui->grid;
    QApplication::setActiveWindow(made.window.get());
    grid->setFocus();
    Settle::drain();
    if (!grid->hasFocus()) {
        state.SkipWithError("the grid does not have the focus");
        return;
    }
    grid->setCursorCell(QPoint(0, 10));
    made.settle->repainted();

    int step = 1;
    CellCode code = 3;
    for (auto _ : state) {
        const QPoint at = grid->cursorCell();
        if (at.x() + step < 0 || at.x() + step >= GridColumns)
            step = -step;
        code = code == 3 ? 4 : 3;
        const bool painted = timeUntilRepainted(state, made, [&] {
            if (key == Key::CursorMove)
                sendKey(grid, step > 0 ? Qt::Key_Right : Qt::Key_Left);
            else
                sendKey(grid, Qt::Key(Qt::Key_0 + code));
        });
        const bool done = key == Key::CursorMove ? grid->cursorCell() == at + QPoint(step, 0)
                                                 : made.window->document().cell(cellIndex(at.x(), at.y())) == code;
        if (!painted || !done) {
            state.SkipWithError("the key was not handled and shown");
            break;
        }
    }
    made.ui->clearButton->setFocus();
    Settle::drain();
}

} // namespace

void registerKeyboardBenchmarks(Summary &summary)
{
    const std::array<std::tuple<const char *, const char *, Key>, 2> keys {{
        {"Cursor move on the grid, key to repainted", "keys/cursor_move", Key::CursorMove},
        {"Digit painting the cursor's cell, key to repainted", "keys/digit_paint", Key::Digit},
    }};
    for (const auto &[measure, name, key] : keys) {
        benchmark::RegisterBenchmark(name, TimeKey, key)
            ->UseManualTime()
            ->Iterations(100)
            ->Repetitions(repetitions(15))
            ->Unit(benchmark::kMicrosecond);
        summary.addRow({measure, name, {}, {}, Summary::Compare::Limit, 2e-3, {}});
    }
}
