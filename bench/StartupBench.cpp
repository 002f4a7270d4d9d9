// Start-up on a real X server: the editor against a bare Qt window of the same
// size, both started the same way from a folder that holds the picture set.
#include "Benchmarks.h"
#include "StartupProbe.h"
#include "Summary.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct StartupSetup
{
    QTemporaryDir folder;
    StartupProbe probe;
    std::string error;
};

std::unique_ptr<StartupSetup> theSetup;

// Each benchmark's name and the command it starts.
const std::vector<std::pair<std::string, std::vector<std::string>>> &commands()
{
    static const std::vector<std::pair<std::string, std::vector<std::string>>> all {
        {"startup/tessary", {TESSARY_BINARY}},
        {"startup/minimal_window", {MINIMAL_WINDOW_BINARY}},
        {"startup/minimal_window_label", {MINIMAL_WINDOW_BINARY, "--label"}},
    };
    return all;
}

StartupSetup &setup()
{
    if (theSetup)
        return *theSetup;
    theSetup = std::make_unique<StartupSetup>();
    StartupSetup &made = *theSetup;
    if (!copyPictureSet(made.folder.path()))
        made.error = "cannot copy the pictures";
    if (!made.probe.isValid())
        made.error = "no X server answers on DISPLAY";
    // The first start of each fills the font and shader caches; only later
    // starts are what a user meets.
    for (const auto &command : commands()) {
        if (!made.error.empty())
            break;
        const StartupProbe::Result warm = made.probe.run(command.second, made.folder.path().toStdString());
        if (!warm.ok)
            made.error = warm.error;
    }
    return made;
}

void startup(benchmark::State &state, const std::vector<std::string> &command)
{
    StartupSetup &made = setup();
    if (!made.error.empty()) {
        state.SkipWithError(made.error.c_str());
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        const StartupProbe::Result result = made.probe.run(command, made.folder.path().toStdString());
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
    for (const auto &[name, command] : commands()) {
        benchmark::RegisterBenchmark(name.c_str(), startup, command)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(repetitions(15))
            ->Unit(benchmark::kMillisecond);
    }
    // Any window with text pays for fontconfig and a font before it shows:
    // the floor is a window with one label; the bare window is for comparison.
    summary.addRow({"Start-up to window mapped", "startup/tessary", "startup/minimal_window_label",
                    "minimal Qt window with a label", Summary::Compare::Ratio, 1.2, {}});
    summary.addRow({"Start-up, against a bare window (no text, no fonts)", "startup/tessary",
                    "startup/minimal_window", "bare Qt window", Summary::Compare::Ratio, 0, {}});
    summary.addRow({"Peak resident memory", "startup/tessary", "startup/minimal_window_label",
                    "minimal Qt window with a label", Summary::Compare::Difference, 8.0, "peak_MiB"});
    summary.addRow({"Peak resident memory, against a bare window", "startup/tessary", "startup/minimal_window",
                    "bare Qt window", Summary::Compare::Difference, 0, "peak_MiB"});
}
