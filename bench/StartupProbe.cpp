/*
 * Starts a program with posix_spawn and times it on one monotonic clock until its window is mapped
 * or shows a given colour. The constructor opens the display and subscribes to maps under the root
 * window; each run first throws away old events, then spawns, waits for a map whose window carries
 * the child's pid, and may go on to read pixels of that window. The memory peak is read from /proc
 * while the child still lives, and only then is it ended and reaped. Failures come back as text in
 * the result.
 */
#include "StartupProbe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

double now()
{
    // CLOCK_MONOTONIC is not moved when the wall clock is set, so differences and deadlines hold.
    // 2 s and 500,000,000 ns give 2.5.
    timespec at {};
    clock_gettime(CLOCK_MONOTONIC, &at);
    return double(at.tv_sec) + double(at.tv_nsec) * 1e-9;
}

// A window of an ended program may be asked about after it has gone.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

// The environment of the bench itself, with the programs on X.
std::vector<std::string> childEnvironment()
{
    std::vector<std::string> entries;
    for (char **entry = environ; *entry; ++entry) {
        // The 16 characters include the equals sign, so a longer name such as
        // QT_QPA_PLATFORM_PLUGIN_PATH is kept. The old entry is dropped because a second one of
        // the same name could be shadowed by it.
        if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0)
            entries.emplace_back(*entry);
    }
    entries.emplace_back("QT_QPA_PLATFORM=xcb");
    return entries;
}

// VmHWM of a running process, in MiB; 0 when it cannot be read.
double peakResidentMiB(int pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    FILE *status = std::fopen(path.c_str(), "r");
    if (!status)
        return 0;
    char line[256];
    double kib = 0;
    while (std::fgets(line, sizeof line, status)) {
        // The space in the format matches any run of blanks: "VmHWM:   20480 kB" gives 20480,
        // returned as 20 MiB. Other lines convert nothing and leave kib alone.
        if (std::sscanf(line, "VmHWM: %lf kB", &kib) == 1)
            break;
    }
    std::fclose(status);
    return kib / 1024.0;
}

} // namespace

StartupProbe::StartupProbe()
{
    mDisplay = XOpenDisplay(nullptr);
    if (!mDisplay)
        return;
    // Xlib's default handler ends the process on a protocol error. With this one the calls below
    // report failure by their return values.
    XSetErrorHandler(ignoreErrors);
    mPidAtom = XInternAtom(mDisplay, "_NET_WM_PID", False);
    XSelectInput(mDisplay, DefaultRootWindow(mDisplay), SubstructureNotifyMask);
    XSync(mDisplay, True);
}

StartupProbe::~StartupProbe()
{
    if (mDisplay)
        XCloseDisplay(mDisplay);
}

bool StartupProbe::ownedBy(unsigned long window, int pid)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    const int status = XGetWindowProperty(mDisplay, window, mPidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                          &count, &remaining, &data);
    // Xlib hands out format 32 data as an array of long, even where long has 64 bits, hence the
    // cast. A window without the property has format 0 and is not owned.
    const bool owned = status == Success && data && format == 32 && count == 1
        && *reinterpret_cast<unsigned long *>(data) == static_cast<unsigned long>(pid);
    if (data)
        XFree(data);
    return owned;
}

bool StartupProbe::waitForMap(int pid, unsigned long *window, double *mappedAt, std::string *error)
{
    const double deadline = now() + 20.0;
    pollfd connection {ConnectionNumber(mDisplay), POLLIN, 0};
    while (now() < deadline) {
        // The queue is emptied before poll: events Xlib has already read no longer make the socket
        // readable, so poll would sleep past them.
        while (XPending(mDisplay) > 0) {
            XEvent event;
            XNextEvent(mDisplay, &event);
            if (event.type != MapNotify || event.xmap.event != DefaultRootWindow(mDisplay))
                continue;
            // Taken before the round trips to the server below, which would otherwise count as
            // start-up time.
            const double at = now();
            if (!ownedBy(event.xmap.window, pid))
                continue;
            XWindowAttributes attributes {};
            if (!XGetWindowAttributes(mDisplay, event.xmap.window, &attributes)
                || attributes.map_state != IsViewable) {
                *error = "the window was mapped but is not viewable";
                return false;
            }
            *mappedAt = at;
            *window = event.xmap.window;
            return true;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            *error = "the program ended before its window was mapped";
            return false;
        }
        // An event on the connection ends the wait at once; the 100 ms only bound how late the
        // child's end or the deadline is noticed.
        poll(&connection, 1, 100);
    }
    *error = "no window was mapped within 20 seconds";
    return false;
}

// Polls: a pixel is no event. One small rectangle of the window a
// millisecond costs the X server a few microseconds.
bool StartupProbe::waitForPixel(int pid, unsigned long window, const Pixel &pixel, double *shownAt,
                                std::string *error)
{
    const double deadline = now() + 20.0;
    while (now() < deadline) {
        // A failed read, for instance of a rectangle reaching outside the window, gives null and
        // is tried again until the deadline.
        if (XImage *area = XGetImage(mDisplay, window, pixel.x, pixel.y, unsigned(pixel.width),
                                     unsigned(pixel.height), AllPlanes, ZPixmap)) {
            bool found = false;
            for (int y = 0; y < pixel.height && !found; ++y) {
                // Only the low 24 bits are compared, so 0xff102030 matches an rgb of 0x102030. An
                // rgb with higher bits set would never match.
                for (int x = 0; x < pixel.width && !found; ++x)
                    found = (XGetPixel(area, x, y) & 0xffffff) == pixel.rgb;
            }
            XDestroyImage(area);
            if (found) {
                *shownAt = now();
                return true;
            }
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            *error = "the program ended before its window showed what it should";
            return false;
        }
        usleep(1000);
    }
    *error = "the window did not show what it should within 20 seconds";
    return false;
}

// Needs a valid display and a command with at least the program's path.
StartupProbe::Result StartupProbe::run(const std::vector<std::string> &command, const std::string &folder,
                                       const Pixel *shown)
{
    const std::string &program = command.front();
    Result result;
    // Events of the run before are of no interest.
    XSync(mDisplay, True);

    // The pointers in envp and argv lead into these strings, so both vectors are complete before
    // any pointer is taken and stay untouched until the spawn.
    std::vector<std::string> environment = childEnvironment();
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = command;
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // Both programs say the same things about the session; no one reads them.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Read before the spawn, so that creating the process and loading the program count.
    const double started = now();
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        result.error = program + " cannot be started: " + std::strerror(failed);
        return result;
    }

    double mapped = 0;
    unsigned long window = 0;
    result.ok = waitForMap(pid, &window, &mapped, &result.error);
    // On success this replaces the map's time with the time of the sight, so seconds then runs
    // until the colour shows.
    if (result.ok && shown)
        result.ok = waitForPixel(pid, window, *shown, &mapped, &result.error);
    result.seconds = mapped - started;
    // The first paint follows the map; the peak memory should include it.
    if (result.ok)
        usleep(300 * 1000);

    // Not the child's rusage: Linux carries the spawning process's peak
    // across exec into ru_maxrss, while VmHWM belongs to the new image alone.
    result.peakMiB = peakResidentMiB(pid);
    // Sent after the memory is read, since an ended process has no VmHWM line any more.
    kill(pid, SIGTERM);
    int status = 0;
    // Reaps the child and repeats only when a signal interrupts the wait. If a wait above has
    // already reaped it, the call fails with ECHILD and the loop ends.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return result;
}
