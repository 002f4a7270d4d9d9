#include "window/grid/GridView.h"

#include "editor/GridGeometry.h"
#include "editor/LayoutComparison.h"
#include "editor/LayoutDocument.h"
#include "editor/PointerTools.h"
#include "pictures/PictureSet.h"
#include "window/grid/GridAnnouncer.h"
#include "window/grid/GridKeys.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <iterator>

namespace {

// Pictures are few; the limit guards against a folder whose pictures keep
// changing.
constexpr int MaxTiles = 64;

} // namespace

GridView::GridView(LayoutDocument &document, PointerTools &tools, PictureSet &pictures, QWidget *parent)
    : QWidget(parent)
    , mDocument(document)
    , mTools(tools)
    , mPictures(pictures)
{
    // The bottom and right grid lines lie just outside the cells.
    setFixedSize(gridRect(mCellSide).size() + QSize(1, 1));
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The cell under the pointer is told as the pointer moves.
    setMouseTracking(true);
    // The tiles hold the background under the cells; the paint fills the rest.
    setAttribute(Qt::WA_OpaquePaintEvent, true);

    // Each change shows as it comes: a cell's picture is read anew, even
    // for the code it had, and so is the marker's.
    connect(&document, &LayoutDocument::cellChanged, this, &GridView::showCell);
    connect(&document, &LayoutDocument::cellsChanged, this, [this](const QList<int> &indexes, CellCode code) {
        const QImage picture = mPictures.cellPicture(code);
        for (int index : indexes)
            showPicture(index, picture);
    });
    connect(&document, &LayoutDocument::orientationChanged, this, &GridView::showOrientation);
    connect(&document, &LayoutDocument::columnChanged, this,
            [this](int column) { moveMarker(QPoint(column, mMarkerCell.y())); });
    connect(&document, &LayoutDocument::rowChanged, this,
            [this](int row) { moveMarker(QPoint(mMarkerCell.x(), row)); });
    connect(&document, &LayoutDocument::selectionChanged, this,
            [this](const QRect &cells) { replaceOutline(mMarks.selection, cells); });
    connect(&tools, &PointerTools::draggedRectangleChanged, this,
            [this](const QRect &cells) { replaceOutline(mMarks.dragged, cells); });
    connect(&tools, &PointerTools::mirrorChanged, this, &GridView::showMirrorAxes);
    // The cells show no pictures until they first change; the marker shows
    // from the start.
    mMarkerCell = QPoint(document.column(), document.row());
    showOrientation(document.orientation());
    // The keys on the grid, and its changes told to a screen reader.
    new GridKeys(this, tools, document, this);
    new GridAnnouncer(this, document, this);
}

void GridView::setCellSide(int side)
{
    if (side == mCellSide)
        return;
    mCellSide = side;
    mTiles.clear();
    mRequested = {};
    setFixedSize(gridRect(side).size() + QSize(1, 1));
    update();
}

std::optional<QPoint> GridView::cellAt(QPoint position) const
{
    return cellAtPixel(position, mCellSide);
}

std::optional<QPoint> GridView::cellShownAt(QPoint position) const
{
    if (!visibleRegion().contains(position))
        return std::nullopt;
    return cellAt(position);
}

QRect GridView::cellSquare(int index) const
{
    return cellRect(index, mCellSide);
}

QPointF GridView::designedPosition(QPointF position) const
{
    return position * CellPixels / mCellSide;
}

void GridView::showCell(int index, CellCode code)
{
    showPicture(index, mPictures.cellPicture(code));
}

void GridView::showPicture(int index, const QImage &picture)
{
    mCells[size_t(index)] = picture;
    requestRepaint(cellSquare(index));
}

void GridView::requestRepaint(const QRect &square)
{
    // Until the next paint, a square within a rectangle asked for is
    // already on its way; the paint forgets the rectangles. A square joins
    // the first rectangle it touches, else an unused one, else the last.
    for (const QRect &requested : mRequested) {
        if (requested.contains(square))
            return;
    }
    const QRect reach = square.adjusted(-1, -1, 1, 1);
    auto joined = std::find_if(mRequested.begin(), mRequested.end(), [&](const QRect &requested) {
        return requested.isNull() || requested.intersects(reach);
    });
    if (joined == mRequested.end())
        joined = std::prev(mRequested.end());
    *joined |= square;
    update(*joined);
}

// The pixels of cells with a pixel of room on every side, where outlines
// and the cursor's frame lie.
void GridView::updateCells(const QRect &cells)
{
    update(cellsRect(cells, mCellSide).adjusted(-1, -1, 1, 1));
}

QRect GridView::markerRect() const
{
    // The marker's picture grows with the cells.
    const QSize size = mMarkerPicture.isNull() ? QSize(CellPixels, CellPixels) : mMarkerPicture.size();
    return QRect(cellCorner(mMarkerCell, mCellSide), size * mCellSide / CellPixels);
}

void GridView::showOrientation(int orientation)
{
    update(markerRect());
    mMarkerPicture = mPictures.orientationPicture(orientation);
    update(markerRect());
}

void GridView::moveMarker(QPoint cell)
{
    update(markerRect());
    mMarkerCell = cell;
    update(markerRect());
}

void GridView::setLineVisible(int k, bool visible)
{
    if (mLines.test(size_t(k)) == visible)
        return;
    mLines.set(size_t(k), visible);
    update(gridLineRect(k, mCellSide));
}

void GridView::setLinesVisible(bool visible)
{
    for (int k = 0; k < GridLineCount; ++k)
        setLineVisible(k, visible);
}

int GridView::controlAt(QPoint position) const
{
    if (markerRect().contains(position))
        return Marker;
    const std::optional<QPoint> cell = cellAt(position);
    return cell ? cellIndex(cell->x(), cell->y()) : Nothing;
}

QPoint GridView::cellOfControl(int control) const
{
    if (control == Marker)
        return mMarkerCell;
    return QPoint(cellColumn(control), cellRow(control));
}

const QImage &GridView::tileFor(const QImage &picture, qreal ratio)
{
    // Whole device pixels to a tile: at 1.25, 1.5 or 2 device pixels to a
    // pixel the cell's side makes a whole number of them, and the picture
    // is stretched over them without smoothing.
    const int deviceSide = qRound(mCellSide * ratio);
    const QSize tileSize(deviceSide, deviceSide);
    if (tileSize != mTileSize) {
        mTiles.clear();
        mTileSize = tileSize;
    }
    // A null picture has key 0 and leaves the bare background.
    const qint64 key = picture.cacheKey();
    const auto found = mTiles.constFind(key);
    if (found != mTiles.constEnd())
        return found.value();
    if (mTiles.size() >= MaxTiles)
        mTiles.clear();
    QImage tile(tileSize, QImage::Format_RGB32);
    QPainter painter(&tile);
    GridPainter(painter, palette()).drawCell(QRect(QPoint(), tileSize), picture);
    painter.end();
    tile.setDevicePixelRatio(deviceSide / qreal(mCellSide));
    return mTiles.insert(key, tile).value();
}

void GridView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange) {
        mTiles.clear();
        update();
    }
    QWidget::changeEvent(event);
}

void GridView::paintEvent(QPaintEvent *event)
{
    const QRect dirty = event->rect();
    mRequested = {};
    QPainter painter(this);
    GridPainter grid(painter, palette());

    // Each cell that the paint reaches gets its tile; the painter's clip
    // keeps the rest as it is.
    const QRect gridPixels = gridRect(mCellSide);
    // Asked once: the window's screen is a walk up the widgets away.
    const qreal ratio = devicePixelRatioF();
    for (const QRect &part : event->region()) {
        const QRect shown = part & gridPixels;
        if (shown.isEmpty())
            continue;
        const QRect cells = cellsTouching(shown, mCellSide);
        for (int row = cells.top(); row <= cells.bottom(); ++row) {
            for (int column = cells.left(); column <= cells.right(); ++column) {
                const QImage &tile = tileFor(mCells[size_t(cellIndex(column, row))], ratio);
                painter.drawImage(cellCorner(QPoint(column, row), mCellSide), tile);
            }
        }
    }
    // The bottom and right grid lines lie outside the cells, over the background.
    for (const QRect &edge : event->region().subtracted(gridPixels))
        grid.fillBackground(edge);

    if (!mMarkerPicture.isNull() && markerRect().intersects(dirty))
        painter.drawImage(markerRect(), mMarkerPicture);
    // A line is one pixel of the device, however many it has to a pixel.
    grid.drawLines(mLines, dirty, mCellSide, 1 / ratio);
    if (mComparing)
        mMarks.drawComparison(grid, *mComparison, mCrossedOut, mCellSide, dirty);
    mMarks.draw(painter, palette(), mCellSide, dirty, hasFocus() ? std::optional(mCursorCell) : std::nullopt);
}

// The outline lies on the edge pixels of its cells; a pixel of room on
// every side covers the pen. Nothing is repainted while nothing changes.
void GridView::replaceOutline(QRect &outline, const QRect &cells)
{
    if (cells == outline)
        return;
    for (const QRect &old : {outline, cells}) {
        if (!old.isEmpty())
            updateCells(old);
    }
    outline = cells;
}

void GridView::setCursorCell(QPoint cell)
{
    if (cell == mCursorCell)
        return;
    if (hasFocus()) {
        updateCells(QRect(mCursorCell, QSize(1, 1)));
        updateCells(QRect(cell, QSize(1, 1)));
    }
    mCursorCell = cell;
    emit cursorMoved(cell);
}

void GridView::focusInEvent(QFocusEvent *event)
{
    updateCells(QRect(mCursorCell, QSize(1, 1)));
    QWidget::focusInEvent(event);
}

void GridView::focusOutEvent(QFocusEvent *event)
{
    updateCells(QRect(mCursorCell, QSize(1, 1)));
    QWidget::focusOutEvent(event);
}

void GridView::showMirrorAxes(Mirror mirror)
{
    mMarks.columnAxis = mirror == Mirror::LeftRight || mirror == Mirror::BothWays;
    mMarks.rowAxis = mirror == Mirror::TopBottom || mirror == Mirror::BothWays;
    update();
}

void GridView::mousePressEvent(QMouseEvent *event)
{
    // A press while another button is held acts where the first one went
    // down: that control keeps the pointer.
    if (mCapture == Nothing) {
        mCapture = controlAt(event->position().toPoint());
        if (mCapture == Nothing)
            return;
        mDocument.beginStroke();
    }
    const QPoint cell = cellOfControl(mCapture);
    mTools.press(cell, event->button(), designedPosition(event->position()), event->modifiers());
    emit cellPressed(cell);
}

void GridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A second click is a press like any other.
    mousePressEvent(event);
}

void GridView::mouseMoveEvent(QMouseEvent *event)
{
    notePointer(cellAt(event->position().toPoint()));
    if (mCapture == Nothing)
        return;
    mTools.move(designedPosition(event->position()));
}

void GridView::leaveEvent(QEvent *event)
{
    notePointer(std::nullopt);
    QWidget::leaveEvent(event);
}

void GridView::notePointer(std::optional<QPoint> cell)
{
    if (cell == mPointerCell)
        return;
    mPointerCell = cell;
    emit pointerCellChanged(cell);
}

void GridView::setComparison(const LayoutComparison *comparison)
{
    mComparison = comparison;
    connect(comparison, &LayoutComparison::changed, this, &GridView::showComparison);
    showComparison();
}

// A cell whose difference comes or goes is repainted as the cell changes;
// only the comparison's start and its beginning and end are for the
// comparison to show.
void GridView::showComparison()
{
    const bool comparing = mComparison && mComparison->isActive();
    const std::optional<QPoint> crossedOut = comparing ? mComparison->otherStartCrossedOut() : std::nullopt;
    if (comparing != mComparing) {
        update();
    } else if (crossedOut != mCrossedOut) {
        for (const std::optional<QPoint> &cell : {mCrossedOut, crossedOut}) {
            if (cell)
                updateCells(QRect(*cell, QSize(1, 1)));
        }
    }
    mComparing = comparing;
    mCrossedOut = crossedOut;
}


void GridView::mouseReleaseEvent(QMouseEvent *event)
{
    if (mCapture == Nothing)
        return;
    if (event->buttons() == Qt::NoButton)
        mCapture = Nothing;
    mTools.release(event->button());
    if (mCapture == Nothing)
        mDocument.endStroke();
}

void GridView::wheelEvent(QWheelEvent *event)
{
    // Ctrl and the wheel zoom; the wheel alone scrolls the place the grid is in.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    mWheelAngle += event->angleDelta().y();
    const int steps = mWheelAngle / QWheelEvent::DefaultDeltasPerStep;
    mWheelAngle -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0)
        emit zoomAsked(steps, event->position().toPoint());
    event->accept();
}
