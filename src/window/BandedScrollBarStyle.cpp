#include "window/BandedScrollBarStyle.h"

#include "window/PaintBands.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionComplex>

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
    const int band = PaintBands::bandRows(ratio);
    const QRect whole = option->rect;
    const bool plainScale = toDevice.type() <= QTransform::TxScale && ratio > 0 && toDevice.m22() == ratio;
    if (control != CC_ScrollBar || !plainScale || band == 0 || whole.height() * ratio < PaintBands::ThreadedRows) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    for (const QRect &strip : PaintBands::bands(whole, band)) {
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
