#pragma once

#include <QHash>
#include <QImage>
#include <QStyledItemDelegate>

// Draws each entry of a list as the application's style does, once, and
// copies it after. Load and Clear scroll the three start lists, and Qt lays
// out and draws the text of every entry in view anew each time: about a third
// of a millisecond per Load. An entry that shows only text, on the list's
// plain background (which its copy includes), is copied; any other is drawn
// as usual.
class CachedItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // By text, state, size, scale, palette, font and style.
    mutable QHash<QString, QImage> mDrawn;
};
