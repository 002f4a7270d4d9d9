#include "window/grid/GridPlace.h"

#include "editor/GridGeometry.h"
#include "window/grid/GridView.h"

#include <QScrollBar>

#include <algorithm>

GridPlace::GridPlace(GridView *grid, QWidget *parent)
    : QScrollArea(parent)
    , mGrid(grid)
{
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The place is no stop of the form's Tab order; the grid is.
    setFocusPolicy(Qt::NoFocus);
    setWidget(grid);
    connect(grid, &GridView::zoomAsked, this, &GridPlace::zoomBy);
    // The keyboard's cell cursor stays in sight, with half a cell around it.
    connect(grid, &GridView::cursorMoved, this, [this](QPoint cell) {
        const QRect square = mGrid->cellSquare(cellIndex(cell.x(), cell.y()));
        ensureVisible(square.center().x(), square.center().y(), square.width(), square.height());
    });
}

void GridPlace::zoomIn()
{
    zoomBy(1, middleShown());
}

void GridPlace::zoomOut()
{
    zoomBy(-1, middleShown());
}

void GridPlace::actualSize()
{
    zoomTo(CellPixels, middleShown());
}

void GridPlace::zoomToFit()
{
    zoomTo(fittingSide(), middleShown());
}

int GridPlace::fittingSide() const
{
    // The place without scroll bars; the grid's last line lies one pixel
    // beyond its cells.
    const QSize room = maximumViewportSize() - QSize(1, 1);
    const int side = std::min(room.width() / GridColumns, room.height() / GridRows);
    return std::clamp(side, ZoomSteps.front(), ZoomSteps.back());
}

void GridPlace::zoomBy(int steps, QPoint around)
{
    int side = mGrid->cellSide();
    for (; steps > 0; --steps) {
        const auto larger = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), side);
        side = larger == ZoomSteps.end() ? ZoomSteps.back() : *larger;
    }
    for (; steps < 0; ++steps) {
        const auto smaller = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), side);
        side = smaller == ZoomSteps.begin() ? ZoomSteps.front() : *std::prev(smaller);
    }
    zoomTo(side, around);
}

void GridPlace::zoomTo(int side, QPoint around)
{
    const int before = mGrid->cellSide();
    if (side == before)
        return;
    const QPoint onScreen = mGrid->mapTo(viewport(), around);
    // A shown grid is resized at once, and the scroll bars follow it.
    mGrid->setCellSide(side);
    const QPoint after = around * side / before;
    horizontalScrollBar()->setValue(after.x() - onScreen.x());
    verticalScrollBar()->setValue(after.y() - onScreen.y());
    emit zoomChanged(side);
}

QPoint GridPlace::middleShown() const
{
    return mGrid->mapFrom(viewport(), viewport()->rect().center());
}
