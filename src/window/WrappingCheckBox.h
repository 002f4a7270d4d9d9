#pragma once

#include <QCheckBox>

// A check box whose caption wraps onto more lines beside its box, for a long
// caption in a narrow place.
class WrappingCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit WrappingCheckBox(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &position) const override;

private:
    QRect indicatorRect() const;
    QRect textRect() const;
    QFont fittingFont() const;
};
