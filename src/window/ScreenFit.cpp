#include "window/ScreenFit.h"

#include "editor/GridGeometry.h"
#include "window/EditorArea.h"
#include "window/grid/GridPlace.h"

#include <algorithm>

ScreenFit fitToScreen(QSize client, int bars, QSize room, int scrollBar)
{
    const QSize designed = client + QSize(0, bars);
    if (designed.width() <= room.width() && designed.height() <= room.height())
        return {designed, true, CellPixels};

    QSize window = designed.boundedTo(room);
    // What the client area shows of itself, less the scroll bars it needs:
    // one down where it is too low, for which the window is made wider if
    // the screen has the room, and one across where it is too narrow.
    QSize shown(window.width(), window.height() - bars);
    bool tooLow = shown.height() < client.height();
    if (tooLow) {
        window.setWidth(std::min(room.width(), window.width() + scrollBar));
        shown.setWidth(window.width() - scrollBar);
    }
    if (shown.width() < client.width()) {
        shown.rheight() -= scrollBar;
        if (!tooLow && shown.height() < client.height()) {
            tooLow = true;
            shown.rwidth() -= scrollBar;
        }
    }
    // The grid's place is at the left and the top.
    const QSize gridShown = shown.boundedTo(QSize(EditorArea::GridPixelsShown, EditorArea::GridPixelsShown));
    // Its last line lies one pixel beyond the cells.
    const int side = std::min((gridShown.width() - 1) / GridColumns, (gridShown.height() - 1) / GridRows);
    return {window, false, std::clamp(side, GridPlace::ZoomSteps.front(), CellPixels)};
}
