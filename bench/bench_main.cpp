// Runs every benchmark, each many times in an interleaved order, and prints
// the table of medians beside their floors. Exits 1 when a target is missed.
#include "Benchmarks.h"
#include "Summary.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <iostream>

bool copyPictureSet(const QString &folder)
{
    const QDir pictures(QStringLiteral(TESSARY_PICTURES_DIR));
    for (const QString &name : pictures.entryList({QStringLiteral("*.gif")}, QDir::Files)) {
        if (!QFile::copy(pictures.filePath(name), QDir(folder).filePath(name)))
            return false;
    }
    return true;
}

int repetitions(int usual)
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("TESSARY_BENCH_REPETITIONS", &ok);
    return ok && asked > 0 ? asked : usual;
}

int main(int argc, char *argv[])
{
    // The editor's own window runs offscreen in this process, on a screen
    // that holds it as designed; the start-up benchmark starts its programs
    // on the X server of DISPLAY.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TESSARY_OFFSCREEN_SCREEN);
    // Layouts kept for recovery and the settings, of this process's windows
    // and the editors it starts, go to a folder of the run's own.
    const QTemporaryDir state;
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(state.path()));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    Summary summary;
    registerStartupBenchmarks(summary);
    registerEditorBenchmarks(summary);
    registerHistoryBenchmarks(summary);
    registerStatusBenchmarks(summary);
    registerKeyboardBenchmarks(summary);
    registerFolderBenchmarks(summary);
    registerRenderBenchmarks(summary);
    benchmark::RunSpecifiedBenchmarks(&summary);
    releaseEditorBenchmarks();
    releaseFolderBenchmarks();
    releaseRenderBenchmarks();
    benchmark::Shutdown();

    const bool met = summary.printTable(std::cout);
    return met ? 0 : 1;
}
