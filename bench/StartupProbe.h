#pragma once

#include <string>
#include <vector>

typedef struct _XDisplay Display;

// Starts a program on the X server named by DISPLAY and times it from the
// start until its window is mapped. No window manager runs there, so a
// mapped window is viewable at once. The probe listens for the map itself
// (MapNotify on the root window), so nothing polls and both programs are seen
// the same way.
class StartupProbe
{
public:
    StartupProbe();
    ~StartupProbe();
    StartupProbe(const StartupProbe &) = delete;
    StartupProbe &operator=(const StartupProbe &) = delete;

    // False when DISPLAY names no server that answers.
    bool isValid() const { return mDisplay != nullptr; }

    struct Result
    {
        bool ok = false;
        double seconds = 0;   // start to window mapped
        double peakMiB = 0;   // peak resident memory of the whole run
        std::string error;
    };

    // Runs program with its arguments in folder with QT_QPA_PLATFORM=xcb
    // until its window is mapped, lets it paint for a moment, ends it and
    // takes its peak memory.
    Result run(const std::vector<std::string> &command, const std::string &folder);

private:
    bool waitForMap(int pid, double *mappedAt, std::string *error);
    bool ownedBy(unsigned long window, int pid);

    Display *mDisplay = nullptr;
    unsigned long mPidAtom = 0;
};
