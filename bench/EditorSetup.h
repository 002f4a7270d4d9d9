#pragma once

// The editor's window as the benchmarks of its commands and keys use it: one
// window, shown on the offscreen platform in a folder with the picture set
// and a layout of every code, shared by them all.
#include "Settle.h"

#include "editor/LayoutDocument.h"
#include "layout/Layout.h"
#include "layout/LayoutCodec.h"
#include "support/WindowControls.h"
#include "window/EditorWindow.h"
#include "window/commands/FileCommands.h"

#include <benchmark/benchmark.h>

#include <QPointF>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GridView;

using Clock = std::chrono::steady_clock;

inline const QString LayoutName = QStringLiteral("all-codes.lay");

// A layout that uses every cell code, with a start away from the corner.
inline Layout allCodes()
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

// The shared setup, or nullptr with the benchmark skipped when it failed.
EditorSetup *readySetup(benchmark::State &state);
void releaseEditorSetup();

double seconds(Clock::time_point from, Clock::time_point to);
void clearLayout(EditorSetup &made);
void loadLayout(EditorSetup &made);
// Runs action and waits until the window has repainted; the iteration's time
// is that of both, divided by share. Returns whether the repaint came.
bool timeUntilRepainted(benchmark::State &state, EditorSetup &made, const std::function<void()> &action,
                        double share = 1);

void sendToGrid(GridView *grid, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier);
QPointF cellCentre(int column, int row);
