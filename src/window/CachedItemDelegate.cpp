/*
 * Paints list entries by copying an image kept from an earlier paint of an equal entry. paint()
 * fills in the option for the index, decides whether the entry may be copied, and looks it up in
 * mDrawn by a key of what its look depends on. On a miss the style draws it once into a new image.
 * Entries that don't qualify go to QStyledItemDelegate.
 */
#include "window/CachedItemDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace {

// Enough for every entry a start list shows in each of its states; a list
// whose entries keep changing starts again.
constexpr int MostDrawn = 512;

} // namespace

void CachedItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget *widget = item.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QTransform toDevice = painter->deviceTransform();
    const qreal ratio = toDevice.m11();
    const QBrush background = item.palette.brush(QPalette::Base);
    // The features must be exactly HasDisplay: an icon, a check box or an alternate row colour
    // adds a flag and rules the copy out. The scale must be a whole number, the same both ways, so
    // that image pixels fall one to one on device pixels.
    const bool plain = item.features == QStyleOptionViewItem::HasDisplay && item.backgroundBrush.style() == Qt::NoBrush
        && background.style() == Qt::SolidPattern && toDevice.type() <= QTransform::TxScale && ratio > 0
        && toDevice.m22() == ratio && ratio == std::floor(ratio);
    if (!plain) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    const QString key = QStringLiteral("%1|%2|%3x%4|%5|%6|%7|%8|%9")
                            .arg(int(item.state))
                            .arg(int(item.displayAlignment))
                            .arg(item.rect.width())
                            .arg(item.rect.height())
                            .arg(ratio)
                            .arg(item.palette.cacheKey())
                            .arg(qintptr(style))
                            .arg(item.font.key(), item.text);
    auto found = mDrawn.constFind(key);
    if (found == mDrawn.constEnd()) {
        if (mDrawn.size() >= MostDrawn)
            mDrawn.clear();
        QImage drawn(item.rect.size() * ratio, QImage::Format_RGB32);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(background.color());
        QPainter itemPainter(&drawn);
        // The style draws at item.rect, in the list's coordinates. An entry at (0, 40) is moved to
        // the image's corner, so the same image serves wherever the entry scrolls.
        itemPainter.translate(-item.rect.topLeft());
        style->drawControl(QStyle::CE_ItemViewItem, &item, &itemPainter, widget);
        itemPainter.end();
        found = mDrawn.insert(key, drawn);
    }
    painter->drawImage(item.rect.topLeft(), found.value());
}
