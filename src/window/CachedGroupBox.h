#pragma once

#include <QGroupBox>
#include <QImage>

// A group box that draws its frame and title once and copies them after.
// Qt repaints a frame beneath every control in it that changes, and a Load
// changes the controls in three frames: laying out the title each time took
// as long as a fifth of a millisecond per frame. The frame must lie on the
// window's plain background, which its copy includes.
class CachedGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit CachedGroupBox(const QString &title, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage mDrawn;
    // What the drawing depends on; a change of any draws it again.
    QString mDrawnKey;
};
