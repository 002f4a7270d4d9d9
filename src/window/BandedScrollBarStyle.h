#pragma once

#include <QProxyStyle>

class QScrollBar;

// The application's style, with one difference: a tall scroll bar is drawn
// in bands (see PaintBands.h). A list's scroll bar (its groove, its slider and
// the slider's edges) otherwise woke Qt's paint threads several times per
// paint: on a Load that scrolls the three start lists, 0.6 ms, a third of
// what the whole window's repaint took. The pixels are the same.
class BandedScrollBarStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Gives a scroll bar the shared banded style.
    static void apply(QScrollBar *scrollBar);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;

private:
    explicit BandedScrollBarStyle(QStyle *base);
};
