#include "window/CachedGroupBox.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

CachedGroupBox::CachedGroupBox(const QString &title, QWidget *parent)
    : QGroupBox(title, parent)
{
    // The copy covers the window's background beneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CachedGroupBox::paintEvent(QPaintEvent *)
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
        mDrawn = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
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
    painter.drawImage(0, 0, mDrawn);
}
