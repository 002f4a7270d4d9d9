// A folder of 100,000 files opened in the window's file panel, against
// "ls -a" in the C locale on the same folder.
#include "Benchmarks.h"
#include "Settle.h"
#include "Summary.h"

#include "window/filebrowser/DirectoryList.h"
#include "window/filebrowser/FileList.h"
#include "support/WindowControls.h"
#include "window/EditorWindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int FileCount = 100000;

// Members end in reverse order: settle, controls and window go before the two folders, which are
// then removed from disk.
struct FolderSetup
{
    QTemporaryDir home;   // where the window starts: a folder of its own
    QTemporaryDir big;
    std::unique_ptr<EditorWindow> window;
    std::unique_ptr<WindowControls> ui;
    std::unique_ptr<Settle> settle;
    std::string error;
};

std::unique_ptr<FolderSetup> theSetup;

// Names of the kind a user keeps: a word and a number, some with a capital.
bool makeFiles(const QString &folder)
{
    const QByteArray base = QFile::encodeName(folder) + '/';
    for (int i = 0; i < FileCount; ++i) {
        // Every seventh name has the capital: Stage0.lay, stage1.lay and so on to stage6.lay, then
        // Stage7.lay. The number keeps all names distinct even where case is ignored.
        const QByteArray path = base + (i % 7 == 0 ? "Stage" : "stage") + QByteArray::number(i) + ".lay";
        // O_EXCL refuses a name that exists, so success means that FileCount new files were made,
        // the number the benchmarks later expect in the list.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Closed at once, since 100,000 open files would go past the usual limit of a process.
        if (fd < 0 || ::close(fd) != 0)
            return false;
    }
    return true;
}

FolderSetup &setup()
{
    if (theSetup)
        return *theSetup;
    theSetup = std::make_unique<FolderSetup>();
    FolderSetup &made = *theSetup;
    // The empty home folder becomes the current one before the window is made, so the window does
    // not start in the big folder. The current folder belongs to the whole process.
    if (!made.home.isValid() || !made.big.isValid() || !makeFiles(made.big.path())
        || !QDir::setCurrent(made.home.path())) {
        made.error = "cannot make the folder of 100,000 files";
        return made;
    }
    made.window = std::make_unique<EditorWindow>();
    made.ui = std::make_unique<WindowControls>(*made.window);
    // Reports are dropped; the benchmarks judge success by the number of files listed.
    made.window->setReporter([](const QString &) {});
    made.settle = std::make_unique<Settle>(made.window.get());
    made.window->show();
    if (!made.settle->repainted())
        made.error = "the window was never painted";
    return made;
}

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Waits until neither list is still reading, then until the panel has
// repainted what they show. A folder that takes longer than a moment is
// answered on the next turns of the event loop.
bool listedAndRepainted(FolderSetup &made)
{
    QElapsedTimer waited;
    waited.start();
    // Both lists are waited for, also when only the file list was given a new path. Events must be
    // handled meanwhile, as they bring the answer of a slow read.
    while (made.ui->folderList->isReading() || made.ui->fileList->isReading()) {
        // Gives up after 10 seconds, so a read that never ends fails the benchmark instead of
        // hanging it.
        if (waited.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    // The lists may already have painted while the loop above handled events. This asks for one
    // more paint, so that there is one for repainted() to wait for.
    made.ui->fileList->viewport()->update();
    return made.settle->repainted();
}

// The user opens the folder in the directory list: both lists read it, and
// the panel repaints.
void OpenFolder(benchmark::State &state)
{
    FolderSetup &made = setup();
    if (!made.error.empty()) {
        state.SkipWithError(made.error.c_str());
        return;
    }
    for (auto _ : state) {
        // Going back to the small folder is not timed. It makes the next setPath a real change of
        // folder in every iteration.
        made.ui->folderList->setPath(made.home.path());
        listedAndRepainted(made);
        const auto start = Clock::now();
        made.ui->folderList->setPath(made.big.path());
        const bool painted = listedAndRepainted(made);
        state.SetIterationTime(seconds(start, Clock::now()));
        // A repaint alone proves little, as it could show a partial list; the count must be all
        // 100,000.
        if (!painted || made.ui->fileList->count() != FileCount) {
            state.SkipWithError("the folder was not listed");
            break;
        }
    }
}

// The file list alone reads the folder and repaints.
void ListFiles(benchmark::State &state)
{
    FolderSetup &made = setup();
    if (!made.error.empty()) {
        state.SkipWithError(made.error.c_str());
        return;
    }
    for (auto _ : state) {
        // The path goes straight to the file list, past the directory list, so the time leaves out
        // the second read that OpenFolder includes.
        made.ui->fileList->setPath(made.home.path());
        listedAndRepainted(made);
        const auto start = Clock::now();
        made.ui->fileList->setPath(made.big.path());
        const bool painted = listedAndRepainted(made);
        state.SetIterationTime(seconds(start, Clock::now()));
        if (!painted || made.ui->fileList->count() != FileCount) {
            state.SkipWithError("the folder was not listed");
            break;
        }
    }
}

bool listWithLs(const std::string &folder)
{
    std::vector<std::string> environment;
    // Copies the environment without its LC_ALL, so that the one added below is the only one. In
    // the C locale ls sorts by byte value and not by the rules of a language.
    for (char **entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, "LC_ALL=", 7) != 0)
            environment.emplace_back(*entry);
    }
    environment.emplace_back("LC_ALL=C");
    // The pointers are taken only when the environment is complete: a vector that grows moves its
    // strings, and earlier pointers would no longer hold.
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    // argv takes pointers to characters that may be changed, so the words are held in local
    // strings that live until the function returns.
    std::string ls = "ls", all = "-a", path = folder;
    char *argv[] = {ls.data(), all.data(), path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's output goes to /dev/null, so no terminal or pipe slows the listing.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Searches PATH for ls and returns an error number, not -1, when the child cannot be started.
    const int failed = posix_spawnp(&pid, "ls", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    // A child ended by a signal has not exited in this sense and counts as failed, like one with a
    // status other than 0.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Ls(benchmark::State &state)
{
    FolderSetup &made = setup();
    if (!made.error.empty()) {
        state.SkipWithError(made.error.c_str());
        return;
    }
    const std::string folder = made.big.path().toStdString();
    for (auto _ : state) {
        const auto start = Clock::now();
        // The time covers the whole life of the process, from copying the environment to the exit
        // of ls.
        const bool listed = listWithLs(folder);
        state.SetIterationTime(seconds(start, Clock::now()));
        if (!listed) {
            state.SkipWithError("ls -a failed");
            break;
        }
    }
}

} // namespace

void registerFolderBenchmarks(Summary &summary)
{
    using Function = void (*)(benchmark::State &);
    const std::pair<const char *, Function> benchmarks[] {
        {"folder/open_folder", OpenFolder}, {"folder/file_list", ListFiles}, {"folder/ls_a", Ls}};
    // All three run once per repetition and are timed by hand, so the ls rows compare like with
    // like.
    for (const auto &[name, function] : benchmarks) {
        benchmark::RegisterBenchmark(name, function)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(repetitions(15))
            ->Unit(benchmark::kMillisecond);
    }
    summary.addRow({"100,000-file folder, file list", "folder/file_list", "folder/ls_a", "LC_ALL=C ls -a",
                    Summary::Compare::Ratio, 2.0, {}});
    summary.addRow({"100,000-file folder, whole panel (folder opened)", "folder/open_folder", "folder/ls_a",
                    "LC_ALL=C ls -a", Summary::Compare::Ratio, 2.0, {}});
}

void releaseFolderBenchmarks()
{
    // Removing the big folder deletes its 100,000 files, so this can take a moment.
    theSetup.reset();
}
