#include "window/BandedScrollBarStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionComplex>

#include <cmath>

namespace {

// A fill of this many device rows or more goes to the thread pool; bands
// stay well below.
constexpr int ThreadedRows = 96;
constexpr int BandRows = 64;

// The tallest band, in the widget's pixels, that is a whole number of device
// pixels no taller than BandRows; 0 when the scale allows none.
int bandHeight(qreal ratio)
{
    for (int band = int(std::floor(BandRows / ratio)); band > 0; --band) {
        const qreal rows = band * ratio;
        if (std::abs(rows - std::round(rows)) < 1e-6)
            return band;
    }
    return 0;
}

} // namespace

BandedScrollBarStyle::BandedScrollBarStyle(QStyle *base)
    : QProxyStyle(base)
{
}

void BandedScrollBarStyle::apply(QScrollBar *scrollBar)
{
    // One style for every scroll bar, made of the application's style of the
    // moment; the proxy owns its base, so the base is a copy.
    static QPointer<BandedScrollBarStyle> shared;
    if (!shared) {
        shared = new BandedScrollBarStyle(QStyleFactory::create(QApplication::style()->name()));
        shared->setParent(qApp);
    }
    scrollBar->setStyle(shared);
}

// Each band is drawn into a picture of its own and copied onto the bar. A
// clip on the painter would not do: the style sets clips of its own for parts
// of the groove, and those would be drawn at full height once per band.
void BandedScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                              QPainter *painter, const QWidget *widget) const
{
    // Device pixels per widget pixel, whatever scales them: the screen, or
    // a picture the widget is rendered into.
    const QTransform toDevice = painter->deviceTransform();
    const qreal ratio = toDevice.m11();
    const int band = bandHeight(ratio);
    const QRect whole = option->rect;
    const bool plainScale = toDevice.type() <= QTransform::TxScale && ratio > 0 && toDevice.m22() == ratio;
    if (control != CC_ScrollBar || !plainScale || band == 0 || whole.height() * ratio < ThreadedRows) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    for (int top = whole.top(); top <= whole.bottom(); top += band) {
        const QRect strip(whole.left(), top, whole.width(), qMin(band, whole.bottom() + 1 - top));
        QImage drawn(strip.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        QPainter stripPainter(&drawn);
        // As the widget's painter would start.
        stripPainter.setFont(painter->font());
        stripPainter.setPen(painter->pen());
        stripPainter.setBrush(painter->brush());
        stripPainter.setLayoutDirection(painter->layoutDirection());
        stripPainter.setRenderHints(painter->renderHints());
        stripPainter.translate(-strip.topLeft());
        QProxyStyle::drawComplexControl(control, option, &stripPainter, widget);
        stripPainter.end();
        painter->drawImage(strip.topLeft(), drawn);
    }
}
