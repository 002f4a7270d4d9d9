// Start-up on a real X server: the editor against a bare Qt window of the same
// size, both started the same way from a folder that holds the picture set;
// and the editor started with a layout to load, until the layout shows,
// against the label window until its label shows.
#include "Benchmarks.h"
#include "StartupProbe.h"
#include "Summary.h"

#include "editor/GridGeometry.h"
#include "layout/LayoutCodec.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The layout that the editor loads at its start: every cell code 2, whose
// picture is red in its middle.
const char LayoutName[] = "stage.lay";
constexpr CellCode LayoutCode = 2;

struct StartupSetup
{
    QTemporaryDir folder;
    StartupProbe probe;
    // The loaded layout shows: the middle of the first column of cells, below
    // the menu bar, has the middle colour of the picture of LayoutCode.
    StartupProbe::Pixel layoutShown;
    // The label window is painted: around its label at (8, 8), the window's
    // background, which an unpainted window does not show (it reads black).
    StartupProbe::Pixel labelShown;
    std::string error;
};

std::unique_ptr<StartupSetup> theSetup;

// What a start is timed to: the map of the window, or a sight after it.
enum class Until { Mapped, LayoutShown, LabelShown };

struct StartupCommand
{
    std::string name;
    std::vector<std::string> command;
    Until until = Until::Mapped;
};

const StartupProbe::Pixel *sightOf(const StartupSetup &made, Until until)
{
    switch (until) {
    case Until::Mapped:
        return nullptr;
    case Until::LayoutShown:
        return &made.layoutShown;
    case Until::LabelShown:
        return &made.labelShown;
    }
    return nullptr;
}

const std::vector<StartupCommand> &commands()
{
    static const std::vector<StartupCommand> all {
        {"startup/tessary", {TESSARY_BINARY}},
        {"startup/tessary_with_layout", {TESSARY_BINARY, LayoutName}, Until::LayoutShown},
        {"startup/minimal_window", {MINIMAL_WINDOW_BINARY}},
        {"startup/minimal_window_label", {MINIMAL_WINDOW_BINARY, "--label"}},
        {"startup/minimal_window_label_shown", {MINIMAL_WINDOW_BINARY, "--label"}, Until::LabelShown},
    };
    return all;
}

bool writeLayout(StartupSetup &made)
{
    Layout layout;
    layout.cells.fill(LayoutCode);
    QFile file(made.folder.filePath(QLatin1String(LayoutName)));
    const QImage picture(made.folder.filePath(QStringLiteral("%1.gif").arg(LayoutCode)));
    if (picture.isNull() || !file.open(QIODevice::WriteOnly) || file.write(layoutFileBytes(layout)) != LayoutFileSize)
        return false;
    const int middle = CellPixels / 2;
    made.layoutShown = {middle, 0, 1, 3 * CellPixels, QColor(picture.pixel(middle, middle)).rgb() & 0xffffffu};
    made.labelShown = {8, 8, 24, 24, QApplication::palette().color(QPalette::Window).rgb() & 0xffffffu};
    return true;
}

StartupSetup &setup()
{
    if (theSetup)
        return *theSetup;
    theSetup = std::make_unique<StartupSetup>();
    StartupSetup &made = *theSetup;
    if (!copyPictureSet(made.folder.path()) || !writeLayout(made))
        made.error = "cannot copy the pictures or write the layout";
    if (!made.probe.isValid())
        made.error = "no X server answers on DISPLAY";
    // The first start of each fills the font and shader caches; only later
    // starts are what a user meets.
    for (const StartupCommand &command : commands()) {
        if (!made.error.empty())
            break;
        const StartupProbe::Result warm = made.probe.run(command.command, made.folder.path().toStdString(),
                                                         sightOf(made, command.until));
        if (!warm.ok)
            made.error = warm.error;
    }
    return made;
}

void startup(benchmark::State &state, const StartupCommand &command)
{
    StartupSetup &made = setup();
    if (!made.error.empty()) {
        state.SkipWithError(made.error.c_str());
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        const StartupProbe::Result result = made.probe.run(command.command, made.folder.path().toStdString(),
                                                           sightOf(made, command.until));
        if (!result.ok) {
            state.SkipWithError(result.error.c_str());
            break;
        }
        state.SetIterationTime(result.seconds);
        peak = std::max(peak, result.peakMiB);
    }
    state.counters["peak_MiB"] = peak;
}

} // namespace

void registerStartupBenchmarks(Summary &summary)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "DISPLAY is not set: the start-up benchmarks are left out.\n");
        return;
    }
    for (const StartupCommand &command : commands()) {
        benchmark::RegisterBenchmark(command.name.c_str(), startup, command)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(repetitions(15))
            ->Unit(benchmark::kMillisecond);
    }
    // Any window with text pays for fontconfig and a font before it shows:
    // the floor is a window with one label; the bare window is for comparison.
    summary.addRow({"Start-up to window mapped", "startup/tessary", "startup/minimal_window_label",
                    "minimal Qt window with a label", Summary::Compare::Ratio, 1.2, {}});
    summary.addRow({"Start-up with a layout to load, until it shows", "startup/tessary_with_layout",
                    "startup/minimal_window_label_shown", "minimal Qt window with a label, until it shows",
                    Summary::Compare::Ratio, 1.2, {}, "load/click"});
    summary.addRow({"Start-up, against a bare window (no text, no fonts)", "startup/tessary",
                    "startup/minimal_window", "bare Qt window", Summary::Compare::Ratio, 0, {}});
    summary.addRow({"Peak resident memory", "startup/tessary", "startup/minimal_window_label",
                    "minimal Qt window with a label", Summary::Compare::Difference, 8.0, "peak_MiB"});
    summary.addRow({"Peak resident memory, against a bare window", "startup/tessary", "startup/minimal_window",
                    "bare Qt window", Summary::Compare::Difference, 0, "peak_MiB"});
}
