#include "window/CachedGroupBox.h"

#include "window/PaintBands.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <cmath>

CachedGroupBox::CachedGroupBox(const QString &title, QWidget *parent)
    : QGroupBox(title, parent)
{
    // The copy covers the window's background beneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CachedGroupBox::paintEvent(QPaintEvent *event)
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const qreal ratio = devicePixelRatioF();
    const QString key = QStringLiteral("%1 %2x%3 %4 %5 %6 %7 %8 %9")
                            .arg(int(option.state))
                            .arg(option.rect.width())
                            .arg(option.rect.height())
                            .arg(ratio)
                            .arg(palette().cacheKey())
                            .arg(font().key(), QString::number(qintptr(style())))
                            .arg(int(option.textAlignment))
                            .arg(option.text);
    if (key != mDrawnKey) {
        mDrawn = QImage(size() * ratio, QImage::Format_RGB32);
        mDrawn.setDevicePixelRatio(ratio);
        QPainter painter(&mDrawn);
        // Over the window's background, as the frame is seen: drawn over
        // transparency and blended later, its edges would come out a shade off.
        painter.fillRect(rect(), palette().brush(QPalette::Window));
        // As a painter on the widget itself would start.
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        painter.setLayoutDirection(layoutDirection());
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
        mDrawnKey = key;
    }
    QPainter painter(this);
    // The frame is repainted around the controls within it, a clip of a few
    // spans a row: copied whole, that went to the paint threads (see
    // PaintBands.h). Each part of the region is copied in bands instead; at a
    // fractional scale a band would not start on a device row.
    const int band = PaintBands::bandRows(ratio);
    if (band == 0 || ratio != std::floor(ratio)) {
        painter.drawImage(0, 0, mDrawn);
        return;
    }
    for (const QRect &area : event->region()) {
        for (const QRect &strip : PaintBands::bands(area, band))
            painter.drawImage(strip, mDrawn, QRect(strip.topLeft() * ratio, strip.size() * ratio));
    }
}
