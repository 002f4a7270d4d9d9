#pragma once

#include "editor/GridPainter.h"
#include "editor/Mirror.h"
#include "window/grid/GridMarks.h"

#include <QHash>
#include <QImage>
#include <QWidget>

#include <array>
#include <optional>

class LayoutComparison;
class LayoutDocument;
class PictureSet;
class PointerTools;

// The grid: the 1024 cell pictures, the start marker above them and the 66
// grid lines above both, drawn in one widget at a zoom: each cell is
// cellSide() pixels square, 24 as designed, and the widget grows with it. It is a view of the document:
// it follows the document's changes itself, reading from the picture set
// the picture of each cell that changes (and the marker's) as it changes,
// and the tools' dragged rectangle and mirror axes.
//
// Pointer input goes to the marker where it covers the grid, otherwise to the
// cell beneath, and from there to the pointer tools; lines take none. While
// a button is held the control on which the first button went down keeps the
// pointer (capture), and the document is in a stroke.
//
// The grid takes the keyboard focus (a click, or Tab); while it has it, the
// cell cursor shows as a frame around one cell. The keys themselves are the
// business of its GridKeys, and what a screen reader hears of its
// GridAnnouncer; the grid makes both.
class GridView : public QWidget
{
    Q_OBJECT

public:
    GridView(LayoutDocument &document, PointerTools &tools, PictureSet &pictures, QWidget *parent = nullptr);

    const LayoutDocument &document() const { return mDocument; }

    // Which control an event belongs to: a cell index 0 to 1023, or Marker.
    static constexpr int Marker = -1;
    static constexpr int Nothing = -2;

    // The pictures shown: a cell shows none until it first changes; the
    // marker keeps the size of one cell until it has a picture, then takes
    // the picture's own size.
    const QImage &cellPicture(int index) const { return mCells[size_t(index)]; }
    const QImage &markerPicture() const { return mMarkerPicture; }
    QRect markerRect() const;

    // The side of a cell as shown, in pixels; everything shown and every
    // gesture follows it. The pointer tools work in the designed pixels, so
    // a gesture acts on the same cells at every zoom.
    int cellSide() const { return mCellSide; }
    void setCellSide(int side);
    // The cell (column, row) at a point of the widget; none off the cells.
    std::optional<QPoint> cellAt(QPoint position) const;
    // The same, but none where the grid is scrolled out of sight.
    std::optional<QPoint> cellShownAt(QPoint position) const;
    // The square of the cell at index, in the widget.
    QRect cellSquare(int index) const;

    // Grid line k: 0 to 32 horizontal from the top, 33 to 65 vertical from the left.
    void setLineVisible(int k, bool visible);
    // Shows or hides every line.
    void setLinesVisible(bool visible);
    bool isLineVisible(int k) const { return mLines[size_t(k)]; }

    // The keyboard's cell cursor, on the grid.
    void setCursorCell(QPoint cell);
    QPoint cursorCell() const { return mCursorCell; }

    // The control under a point of the grid, as the pointer sees it.
    int controlAt(QPoint position) const;

    // Marks the comparison's differences over the cells: each cell that
    // differs framed, and the other layout's start crossed out where the
    // start position differs.
    void setComparison(const LayoutComparison *comparison);

    // Whether a button that went down on the grid is still held.
    bool hasCapture() const { return mCapture != Nothing; }

signals:
    // A button went down on cell, the one it acts on: the cell of the
    // control that has the pointer, which for the start marker is the cell
    // beneath its corner.
    void cellPressed(QPoint cell);
    void cursorMoved(QPoint cell);
    // The pointer has moved onto another cell, or off the cells (none).
    void pointerCellChanged(std::optional<QPoint> cell);
    // Ctrl and the wheel over the grid ask for a zoom, in or out by steps,
    // around a point of the widget.
    void zoomAsked(int steps, QPoint around);

protected:
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void showCell(int index, CellCode code);
    void showPicture(int index, const QImage &picture);
    void showOrientation(int orientation);
    void moveMarker(QPoint cell);
    void showMirrorAxes(Mirror mirror);
    void showComparison();
    void notePointer(std::optional<QPoint> cell);
    QPoint cellOfControl(int control) const;
    void replaceOutline(QRect &outline, const QRect &cells);
    void requestRepaint(const QRect &square);
    void updateCells(const QRect &cells);
    // A point of the widget in the designed pixels that the tools use.
    QPointF designedPosition(QPointF position) const;
    // ratio: the device pixels to a pixel.
    const QImage &tileFor(const QImage &picture, qreal ratio);

    LayoutDocument &mDocument;
    PointerTools &mTools;
    PictureSet &mPictures;
    std::array<QImage, CellCount> mCells;
    int mCellSide = CellPixels;
    // The squares asked to be repainted since the last paint, gathered into
    // a few rectangles: a Load changes all 1024 cells, and asking Qt for
    // each square on its own cost more than reading its picture; the four
    // far-apart cells of a mirrored stroke each grow a rectangle of their
    // own, so that the paint copies four squares, not the grid between them.
    std::array<QRect, 4> mRequested;
    // Each picture drawn at cell size over the background, by its
    // cacheKey(), in device pixels: a paint copies a tile for each cell it
    // shows, without scaling. The picture loader hands out one shared image
    // for the same file content, so the six cell pictures make six tiles
    // however often they are read; the bound below covers pictures that
    // keep changing. The tiles are drawn anew for another zoom or screen.
    QHash<qint64, QImage> mTiles;
    QSize mTileSize;
    GridLineSet mLines;
    GridMarks mMarks;
    QPoint mCursorCell;
    std::optional<QPoint> mPointerCell;
    const LayoutComparison *mComparison = nullptr;
    // The comparison as last shown: on or off, and the cell crossed out.
    bool mComparing = false;
    std::optional<QPoint> mCrossedOut;
    QImage mMarkerPicture;
    QPoint mMarkerCell;
    int mCapture = Nothing;
    // What a wheel has turned towards its next step.
    int mWheelAngle = 0;
};
