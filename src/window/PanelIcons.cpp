/*
 * Paints the folder and drive icons by code. Each public function gives drawn() a painting
 * function that works on a 16-unit square; drawn() supplies a transparent pixmap and a painter
 * already scaled to it, so the shapes need not know the extent or the device ratio.
 */
#include "window/PanelIcons.h"

#include <QPainter>
#include <QPixmap>

#include <functional>

namespace {

// Draws on a 16-unit square, scaled to extent pixels.
QIcon drawn(int extent, qreal ratio, const std::function<void(QPainter &)> &draw)
{
    // The size here is in device pixels: extent 16 at ratio 2 makes 32 x 32, and with the ratio
    // set on the pixmap one drawing unit covers two of them.
    QPixmap pixmap(QSize(extent, extent) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(extent / 16.0, extent / 16.0);
    draw(painter);
    // The painter must finish with the pixmap before the icon takes it.
    painter.end();
    return QIcon(pixmap);
}

} // namespace

QIcon PanelIcons::folder(bool open, int extent, qreal ratio)
{
    return drawn(extent, ratio, [open](QPainter &painter) {
        painter.setPen(QPen(QColor(150, 110, 30), 1));
        painter.setBrush(QColor(226, 180, 72));
        // The tab and the back.
        painter.drawPolygon(QPolygonF({{1.5, 3.5}, {6.5, 3.5}, {7.5, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}}));
        painter.setBrush(QColor(246, 210, 110));
        if (open)
            painter.drawPolygon(QPolygonF({{3.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {1.5, 13.5}}));
        else
            painter.drawRect(QRectF(1.5, 6.5, 13, 7));
    });
}

QIcon PanelIcons::drive(int extent, qreal ratio)
{
    return drawn(extent, ratio, [](QPainter &painter) {
        painter.setPen(QPen(QColor(90, 90, 90), 1));
        painter.setBrush(QColor(200, 200, 200));
        painter.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1.5, 1.5);
        // Without this the small green rectangle would get the grey outline too.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 170, 60));
        painter.drawRect(QRectF(11, 8, 2, 1.5));
    });
}
