#pragma once

#include <QMargins>
#include <QSize>

// How the window opens on a screen: as designed where the designed window,
// frame included, fits the screen's free area; otherwise as large as fits,
// with the grid at the largest zoom at which it shows whole in what the
// window shows of its place.
struct ScreenFit
{
    QSize windowSize;
    bool designed = true;
    // The side of a cell, in pixels.
    int cellSide = 0;
};

// client: the designed client area; bars: the heights of the menu bar above
// it and the status bar below it together; room:
// the screen's free area less the frame; scrollBar: the extent of a scroll
// bar, which the client area shows where it does not fit.
ScreenFit fitToScreen(QSize client, int bars, QSize room, int scrollBar);
