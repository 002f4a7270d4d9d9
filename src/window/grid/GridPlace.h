#pragma once

#include <QScrollArea>

#include <array>

class GridView;

// The grid's place on the form, and its zoom: the grid at the top left,
// scrolled within the place when it is larger. Zooming keeps a point of the
// grid where it is on the screen: the pointer's for the wheel, the middle of
// what shows for the menu's commands.
class GridPlace : public QScrollArea
{
    Q_OBJECT

public:
    // The cell sides that Zoom In and Zoom Out step through, 50 % to 400 %
    // of the designed 24 pixels.
    static constexpr std::array<int, 8> ZoomSteps {12, 16, 20, 24, 32, 48, 72, 96};

    explicit GridPlace(GridView *grid, QWidget *parent = nullptr);

    GridView *grid() const { return mGrid; }

    void zoomIn();
    void zoomOut();
    void actualSize();
    // The largest whole cell side, within the steps' range, at which the
    // whole grid shows in the place.
    void zoomToFit();
    int fittingSide() const;
    // Cells of side pixels, keeping the grid's point around (at the zoom
    // before) where it is on the screen.
    void zoomTo(int side, QPoint around);

signals:
    void zoomChanged(int side);

private:
    void zoomBy(int steps, QPoint around);
    QPoint middleShown() const;

    GridView *mGrid;
};
