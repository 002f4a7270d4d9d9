/*
 * Paints a check box itself so that its caption can wrap: the style draws the indicator and the
 * focus frame, the painter draws the text. indicatorRect() places the box, textRect() gives the
 * caption what remains to its right, and fittingFont() measures in that same rectangle, so the
 * text is fitted to the place where it is drawn.
 */
#include "window/WrappingCheckBox.h"

#include <QPainter>
#include <QStyleOptionButton>

WrappingCheckBox::WrappingCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
}

QRect WrappingCheckBox::indicatorRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    // The style's horizontal place and size are kept; only the top is changed, to centre the box
    // beside a caption of several lines.
    indicator.moveTop((height() - indicator.height()) / 2);
    return indicator;
}

QRect WrappingCheckBox::textRect() const
{
    const QRect indicator = indicatorRect();
    const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
    // right() is the last column inside the indicator, hence the + 1: with columns 0 to 15 and a
    // spacing of 6, the text starts at 22.
    return QRect(indicator.right() + 1 + spacing, 0, width() - indicator.right() - 1 - spacing, height());
}

void WrappingCheckBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // initStyleOption sets the whole widget as the rectangle; the primitive is to fill only the
    // indicator's.
    option.rect = indicatorRect();
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.setFont(fittingFont());
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                     text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = textRect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// The user's font may be larger than the place was made for; the caption
// then steps down in size until all of it fits, rather than losing words.
QFont WrappingCheckBox::fittingFont() const
{
    QFont fitting = font();
    const QRect available = textRect();
    // These must stay the flags paintEvent draws with, or the size measured would belong to
    // another wrapping.
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    // A font set in pixels reports a point size of -1, so it skips the loop and comes back
    // unchanged. Otherwise the size falls by half a point a turn and stops at 5 or just below,
    // even if the caption still does not fit.
    while (fitting.pointSizeF() > 5) {
        const QRect needed = QFontMetrics(fitting).boundingRect(available, flags, text());
        if (needed.height() <= available.height() && needed.width() <= available.width())
            break;
        fitting.setPointSizeF(fitting.pointSizeF() - 0.5);
    }
    return fitting;
}

bool WrappingCheckBox::hitButton(const QPoint &position) const
{
    // The whole widget takes the click, the space around a wrapped caption included.
    return rect().contains(position);
}
