// tessary-render as a user runs it, one process per run: one render against
// a minimal Qt program that turns one GIF into a grid-sized PNG; a check of
// 1,000 layout files against reading them with cat; one layout as text, as
// git runs it for each file of a diff, against the program's bare start; and
// 200 layouts drawn into a folder against a minimal program drawing the same
// pictures on one thread.
#include "Benchmarks.h"
#include "Summary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int CheckedFiles = 1000;
constexpr int DrawnFiles = 200;

// The folder the commands run in: the picture set, stage.lay, and the files
// to check under checked/.
struct RenderSetup
{
    QTemporaryDir folder;
    std::string error;
};

std::unique_ptr<RenderSetup> theSetup;

// A layout of every code, its start at the middle.
QByteArray layoutBytes(int seed)
{
    QByteArray bytes(1032, '\0');
    for (int index = 0; index < 1024; ++index)
        bytes[index] = char((index * 7 + seed) % 6);
    bytes[1024] = char(64 * (seed % 4));
    bytes[1026] = 16;
    bytes[1028] = 16;
    bytes[1031] = char(seed % 200);
    return bytes;
}

// The name of the file to check number i, relative to the setup's folder.
std::string checkedName(int i)
{
    return QStringLiteral("checked/%1.lay").arg(i, 4, 10, QLatin1Char('0')).toStdString();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

RenderSetup &setup()
{
    if (theSetup)
        return *theSetup;
    theSetup = std::make_unique<RenderSetup>();
    RenderSetup &made = *theSetup;
    if (!copyPictureSet(made.folder.path()))
        made.error = "cannot copy the pictures";
    if (!writeFile(made.folder.filePath(QStringLiteral("stage.lay")), layoutBytes(0)))
        made.error = "cannot write the layout";
    QDir(made.folder.path()).mkdir(QStringLiteral("checked"));
    for (int i = 0; i < CheckedFiles; ++i) {
        if (!writeFile(made.folder.filePath(QString::fromStdString(checkedName(i))), layoutBytes(i)))
            made.error = "cannot write the layouts to check";
    }
    return made;
}

// Runs command in folder, its output thrown away, and returns its wall time
// in seconds, or a negative time when it did not exit with status 0.
double timeCommand(const std::vector<std::string> &command, const std::string &folder)
{
    std::vector<char *> argv;
    for (const std::string &part : command)
        argv.push_back(const_cast<char *>(part.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    const auto started = std::chrono::steady_clock::now();
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Each run is the sum of the commands' times.
void runCommands(benchmark::State &state, const std::vector<std::vector<std::string>> &commands)
{
    RenderSetup &made = setup();
    if (!made.error.empty()) {
        state.SkipWithError(made.error.c_str());
        return;
    }
    const std::string folder = made.folder.path().toStdString();
    // The first run loads the programs and their libraries from the disk.
    for (const auto &command : commands)
        timeCommand(command, folder);
    for (auto _ : state) {
        double seconds = 0;
        for (const auto &command : commands) {
            const double took = timeCommand(command, folder);
            if (took < 0) {
                state.SkipWithError((command[0] + " failed").c_str());
                return;
            }
            seconds += took;
        }
        state.SetIterationTime(seconds);
    }
}

// command followed by the first count files to check.
std::vector<std::string> withChecked(std::vector<std::string> command, int count = CheckedFiles)
{
    for (int i = 0; i < count; ++i)
        command.push_back(checkedName(i));
    return command;
}

void registerCommands(const char *name, std::vector<std::vector<std::string>> commands, int usualRepetitions = 25)
{
    benchmark::RegisterBenchmark(name, runCommands, std::move(commands))
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(repetitions(usualRepetitions))
        ->Unit(benchmark::kMillisecond);
}

} // namespace

void registerRenderBenchmarks(Summary &summary)
{
    const std::string render = TESSARY_RENDER_BINARY;
    registerCommands("render/tessary_render", {{render, "stage.lay", "stage.png"}});
    registerCommands("render/minimal_render", {{MINIMAL_RENDER_BINARY, "0.gif", "minimal.png"}});
    registerCommands("check/tessary_render", {withChecked({render, "--check"})});
    registerCommands("check/cat_and_start", {withChecked({"/bin/cat"}), {render, "--version"}});
    registerCommands("text/tessary_render", {{render, "--text", "stage.lay"}});
    registerCommands("text/version", {{render, "--version"}});
    // A few seconds a run: fewer repetitions.
    registerCommands("out_dir/tessary_render", {withChecked({render, "--out-dir", "drawn"}, DrawnFiles)}, 7);
    registerCommands("out_dir/minimal_pictures",
                     {{"/bin/mkdir", "-p", "minimal"}, withChecked({MINIMAL_PICTURES_BINARY, ".", "minimal"}, DrawnFiles)},
                     7);

    summary.addRow({"One render, process start to exit", "render/tessary_render", "render/minimal_render",
                    "Qt program: 1 GIF read, 768 x 768 PNG written", Summary::Compare::Ratio, 1.5, {}});
    summary.addRow({"Check of 1,000 layout files, process start to exit", "check/tessary_render",
                    "check/cat_and_start", "cat of the files + one start of tessary-render",
                    Summary::Compare::Ratio, 2.0, {}});
    summary.addRow({"One layout as text (git's textconv), process start to exit", "text/tessary_render",
                    "text/version", "tessary-render --version", Summary::Compare::Ratio, 1.3, {}});
    summary.addRow({"200 layouts drawn to PNG with --out-dir", "out_dir/tessary_render", "out_dir/minimal_pictures",
                    "Qt program: the same 200 pictures drawn and written on one thread", Summary::Compare::Ratio,
                    0.75, {}});
}

void releaseRenderBenchmarks()
{
    theSetup.reset();
}
