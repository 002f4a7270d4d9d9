#pragma once

#include <QList>
#include <QRect>

// Qt 6.4's raster engine hands a fill or a picture copy of 96 spans or more
// (a span is a run of pixels on one device row) to its thread pool and waits
// for it. For the few hundred pixels of a control, waking the pool costs more
// than the pixels do, so the window's controls that Load and Clear repaint
// draw their tall parts in bands small enough to stay on the window's thread.
namespace PaintBands {

// A fill of this many device rows or more may go to the thread pool.
inline constexpr int ThreadedRows = 96;

// The tallest band, in widget pixels, that is a whole number of device
// pixels and no taller than 64 device rows; 0 when the scale allows none.
int bandRows(qreal ratio);

// area cut into bands of at most rows rows, top to bottom.
QList<QRect> bands(const QRect &area, int rows);

} // namespace PaintBands
