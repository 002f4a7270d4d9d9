#include "window/grid/GridView.h"

#include "editor/GridGeometry.h"
#include "editor/LayoutDocument.h"
#include "editor/PointerTools.h"
#include "pictures/PictureSet.h"
#include "window/grid/GridAnnouncer.h"
#include "window/grid/GridKeys.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cstring>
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
    setFixedSize(GridPixels + 1, GridPixels + 1);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The canvas holds the background under the cells; the paint fills the rest.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    mStale.set();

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
            [this](int column) { moveMarker(QPoint(cellCorner({column, 0}).x(), mMarkerCorner.y())); });
    connect(&document, &LayoutDocument::rowChanged, this,
            [this](int row) { moveMarker(QPoint(mMarkerCorner.x(), cellCorner({0, row}).y())); });
    connect(&document, &LayoutDocument::selectionChanged, this,
            [this](const QRect &cells) { replaceOutline(mSelection, cells); });
    connect(&tools, &PointerTools::draggedRectangleChanged, this,
            [this](const QRect &cells) { replaceOutline(mDraggedRectangle, cells); });
    connect(&tools, &PointerTools::mirrorChanged, this, &GridView::showMirrorAxes);
    // The cells show no pictures until they first change; the marker shows
    // from the start.
    mMarkerCorner = cellCorner(QPoint(document.column(), document.row()));
    showOrientation(document.orientation());
    // The keys on the grid, and its changes told to a screen reader.
    new GridKeys(this, tools, document, this);
    new GridAnnouncer(this, document, this);
}

void GridView::showCell(int index, CellCode code)
{
    showPicture(index, mPictures.cellPicture(code));
}

void GridView::showPicture(int index, const QImage &picture)
{
    mCells[size_t(index)] = picture;
    mStale.set(size_t(index));
    requestRepaint(cellRect(index));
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

QRect GridView::markerRect() const
{
    const QSize size = mMarkerPicture.isNull() ? QSize(CellPixels, CellPixels) : mMarkerPicture.size();
    return QRect(mMarkerCorner, size);
}

void GridView::showOrientation(int orientation)
{
    update(markerRect());
    mMarkerPicture = mPictures.orientationPicture(orientation);
    update(markerRect());
}

void GridView::moveMarker(QPoint corner)
{
    update(markerRect());
    mMarkerCorner = corner;
    update(markerRect());
}

void GridView::setLineVisible(int k, bool visible)
{
    if (mLines.test(size_t(k)) == visible)
        return;
    mLines.set(size_t(k), visible);
    update(gridLineRect(k));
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
    const std::optional<QPoint> cell = cellAtPixel(position);
    return cell ? cellIndex(cell->x(), cell->y()) : Nothing;
}

QPoint GridView::cellOfControl(int control) const
{
    if (control == Marker)
        return cellAtPixel(mMarkerCorner).value_or(QPoint());
    return QPoint(cellColumn(control), cellRow(control));
}

int GridView::canvasRatio() const
{
    // Whole device pixels to a pixel, so that pictures scale without smoothing.
    return qMax(1, qCeil(devicePixelRatioF()));
}

const QImage &GridView::tileFor(const QImage &picture)
{
    // A null picture has key 0 and leaves the bare background.
    const qint64 key = picture.cacheKey();
    const auto found = mTiles.constFind(key);
    if (found != mTiles.constEnd())
        return found.value();
    if (mTiles.size() >= MaxTiles)
        mTiles.clear();
    const int ratio = canvasRatio();
    QImage tile(CellPixels * ratio, CellPixels * ratio, QImage::Format_RGB32);
    tile.setDevicePixelRatio(ratio);
    QPainter painter(&tile);
    GridPainter(painter, palette()).drawCell(QRect(0, 0, CellPixels, CellPixels), picture);
    painter.end();
    return mTiles.insert(key, tile).value();
}

void GridView::refreshCanvas(const QRect &dirty)
{
    const int ratio = canvasRatio();
    if (mCanvas.width() != GridPixels * ratio) {
        mCanvas = QImage(GridPixels * ratio, GridPixels * ratio, QImage::Format_RGB32);
        mTiles.clear();
        mStale.set();
    }
    const int side = CellPixels * ratio;
    const qsizetype canvasLine = mCanvas.bytesPerLine();
    uchar *canvas = mCanvas.bits();
    const QRect cells = cellsTouching(dirty);
    for (int row = cells.top(); row <= cells.bottom(); ++row) {
        for (int column = cells.left(); column <= cells.right(); ++column) {
            const int index = cellIndex(column, row);
            if (!mStale.test(size_t(index)))
                continue;
            const QImage &tile = tileFor(mCells[size_t(index)]);
            uchar *corner = canvas + row * side * canvasLine + column * side * 4;
            for (int line = 0; line < side; ++line)
                std::memcpy(corner + line * canvasLine, tile.constScanLine(line), size_t(side) * 4);
            mStale.reset(size_t(index));
        }
    }
}

void GridView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange) {
        mTiles.clear();
        mStale.set();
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

    const QRect gridPixels = gridRect();
    const int ratio = canvasRatio();
    for (const QRect &part : event->region()) {
        const QRect cells = part & gridPixels;
        if (cells.isEmpty())
            continue;
        refreshCanvas(cells);
        painter.drawImage(cells, mCanvas, QRect(cells.topLeft() * ratio, cells.size() * ratio));
    }
    // The bottom and right grid lines lie outside the cells, over the background.
    for (const QRect &edge : event->region().subtracted(gridPixels))
        grid.fillBackground(edge);

    if (!mMarkerPicture.isNull() && markerRect().intersects(dirty))
        grid.drawMarker(mMarkerCorner, mMarkerPicture);
    grid.drawLines(mLines, dirty);
    drawMarks(painter, dirty);
}

// The outline lies on the edge pixels of its cells; a pixel of room on
// every side covers the pen. Nothing is repainted while nothing changes.
void GridView::replaceOutline(QRect &outline, const QRect &cells)
{
    if (cells == outline)
        return;
    for (const QRect &old : {outline, cells}) {
        if (!old.isEmpty())
            update(cellsRect(old).adjusted(-1, -1, 1, 1));
    }
    outline = cells;
}

void GridView::setCursorCell(QPoint cell)
{
    if (cell == mCursorCell)
        return;
    if (hasFocus()) {
        update(cellsRect(QRect(mCursorCell, QSize(1, 1))).adjusted(-1, -1, 1, 1));
        update(cellsRect(QRect(cell, QSize(1, 1))).adjusted(-1, -1, 1, 1));
    }
    mCursorCell = cell;
    emit cursorMoved(cell);
}

void GridView::focusInEvent(QFocusEvent *event)
{
    update(cellsRect(QRect(mCursorCell, QSize(1, 1))).adjusted(-1, -1, 1, 1));
    QWidget::focusInEvent(event);
}

void GridView::focusOutEvent(QFocusEvent *event)
{
    update(cellsRect(QRect(mCursorCell, QSize(1, 1))).adjusted(-1, -1, 1, 1));
    QWidget::focusOutEvent(event);
}

void GridView::showMirrorAxes(Mirror mirror)
{
    mColumnAxis = mirror == Mirror::LeftRight || mirror == Mirror::BothWays;
    mRowAxis = mirror == Mirror::TopBottom || mirror == Mirror::BothWays;
    update();
}

// The marks take the palette's highlight, which stands out against the
// background and the lines; the selection's dashes alternate it with the
// highlighted text colour, so that they show over any picture.
void GridView::drawMarks(QPainter &painter, const QRect &dirty) const
{
    const QColor mark = palette().color(QPalette::Highlight);
    const int middle = GridPixels / 2;
    if (mColumnAxis && dirty.intersects(QRect(middle - 1, 0, 2, GridPixels)))
        painter.fillRect(QRect(middle - 1, 0, 2, GridPixels), mark);
    if (mRowAxis && dirty.intersects(QRect(0, middle - 1, GridPixels, 2)))
        painter.fillRect(QRect(0, middle - 1, GridPixels, 2), mark);
    painter.setBrush(Qt::NoBrush);
    if (!mDraggedRectangle.isEmpty()) {
        painter.setPen(QPen(mark, 2));
        painter.drawRect(QRectF(cellsRect(mDraggedRectangle)).adjusted(1, 1, -1, -1));
    }
    if (!mSelection.isEmpty()) {
        const QRectF outline = QRectF(cellsRect(mSelection)).adjusted(1, 1, -1, -1);
        painter.setPen(QPen(palette().color(QPalette::HighlightedText), 2));
        painter.drawRect(outline);
        painter.setPen(QPen(mark, 2, Qt::DashLine));
        painter.drawRect(outline);
    }
    // The cursor: a solid frame of the highlight inside a thin one of the
    // highlighted text's colour, unlike the dashes of the selection.
    if (hasFocus()) {
        const QRectF frame = QRectF(cellsRect(QRect(mCursorCell, QSize(1, 1))));
        painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1));
        painter.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setPen(QPen(mark, 2));
        painter.drawRect(frame.adjusted(2, 2, -2, -2));
    }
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
    mTools.press(cell, event->button(), event->position(), event->modifiers());
    emit cellPressed(cell);
}

void GridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A second click is a press like any other.
    mousePressEvent(event);
}

void GridView::mouseMoveEvent(QMouseEvent *event)
{
    if (mCapture == Nothing)
        return;
    mTools.move(event->position());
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
