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

    // A colour to wait for once the window is mapped: any pixel of the
    // rectangle of the window that shows rgb.
    struct Pixel
    {
        int x = 0;
        int y = 0;
        int width = 1;
        int height = 1;
        unsigned long rgb = 0;
    };

    // Runs program with its arguments in folder with QT_QPA_PLATFORM=xcb
    // until its window is mapped (and, given shown, until the window shows
    // that pixel), lets it paint for a moment, ends it and takes its peak
    // memory.
    Result run(const std::vector<std::string> &command, const std::string &folder,
               const Pixel *shown = nullptr);

private:
    bool waitForMap(int pid, unsigned long *window, double *mappedAt, std::string *error);
    bool waitForPixel(int pid, unsigned long window, const Pixel &pixel, double *shownAt, std::string *error);
    bool ownedBy(unsigned long window, int pid);

    Display *mDisplay = nullptr;
    unsigned long mPidAtom = 0;
};
