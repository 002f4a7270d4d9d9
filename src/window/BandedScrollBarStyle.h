#pragma once

#include <QProxyStyle>

class QScrollBar;

// The application's style, with one difference: a tall scroll bar is drawn
// in bands of a few dozen pixel rows, each clipped to its band.
//
// Qt 6.4's raster engine hands any fill of 96 rows or more to a thread pool
// and waits for it, so a list's scroll bar (its groove, its slider and the
// slider's edges) woke the pool's threads several times per paint: on a Load
// that scrolls the three start lists, two thirds of a millisecond, more than
// a third of what the whole window's repaint takes. Banded, each fill stays
// on the window's thread; the pixels are the same.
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
