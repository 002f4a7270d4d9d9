/*
 * Finds a band height that ends on a whole device row, and cuts areas into bands.
 */
#include "window/PaintBands.h"

#include <cmath>

namespace PaintBands {

int bandRows(qreal ratio)
{
    constexpr int MostRows = 64;
    if (!(ratio > 0))
        return 0;
    // Tries the tallest first: at ratio 1.25, 51 gives 63.75 rows and is passed over, while 48
    // gives 60 and is returned.
    for (int band = int(std::floor(MostRows / ratio)); band > 0; --band) {
        const qreal rows = band * ratio;
        if (std::abs(rows - std::round(rows)) < 1e-6)
            return band;
    }
    return 0;
}

QList<QRect> bands(const QRect &area, int rows)
{
    QList<QRect> cut;
    // rows must be above 0, or top would never advance; the last band takes what is left.
    for (int top = area.top(); top <= area.bottom(); top += rows)
        cut.append(QRect(area.left(), top, area.width(), qMin(rows, area.bottom() + 1 - top)));
    return cut;
}

} // namespace PaintBands
