// Start-up on a real X server: the editor against a bare Qt window of the same
// size, both started the same way from a folder that holds the picture set.
#include "Benchmarks.h"
#include "StartupProbe.h"
#include "Summary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct StartupSetup
{
    QTemporaryDir folder;
    StartupProbe probe;
    std::string error;
};

std::unique_ptr<StartupSetup> theSetup;

StartupSetup &setup()
{
    if (theSetup)
        return *theSetup;
    theSetup = std::make_unique<StartupSetup>();
    StartupSetup &made = *theSetup;
    const QDir pictures(QStringLiteral(TESSARY_PICTURES_DIR));
    for (const QString &name : pictures.entryList({QStringLiteral("*.gif")}, QDir::Files)) {
        if (!QFile::copy(pictures.filePath(name), made.folder.filePath(name)))
            made.error = "cannot copy the pictures";
    }
    if (!made.probe.isValid())
        made.error = "no X server answers on DISPLAY";
    // The first start of each fills the font and shader caches; only later
    // starts are what a user meets.
    for (const char *program : {TESSARY_BINARY, MINIMAL_WINDOW_BINARY}) {
        if (!made.error.empty())
            break;
        const StartupProbe::Result warm = made.probe.run(program, made.folder.path().toStdString());
        if (!warm.ok)
            made.error = warm.error;
    }
    return made;
}

void startup(benchmark::State &state, const char *program)
{
    StartupSetup &made = setup();
    if (!made.error.empty()) {
        state.SkipWithError(made.error.c_str());
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        const StartupProbe::Result result = made.probe.run(program, made.folder.path().toStdString());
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
    for (const auto &[name, program] : {std::pair {"startup/tessary", TESSARY_BINARY},
                                        std::pair {"startup/minimal_window", MINIMAL_WINDOW_BINARY}}) {
        benchmark::RegisterBenchmark(name, startup, program)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(repetitions(15))
            ->Unit(benchmark::kMillisecond);
    }
    summary.addRow({"Start-up to window mapped", "startup/tessary", "startup/minimal_window", "minimal Qt window",
                    Summary::Compare::Ratio, 1.3, {}});
    summary.addRow({"Peak resident memory", "startup/tessary", "startup/minimal_window", "minimal Qt window",
                    Summary::Compare::Difference, 12.0, "peak_MiB"});
}
