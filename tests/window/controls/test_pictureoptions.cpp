// The pictures of the palettes and the orientation options at the screen's
// device pixel ratio: an icon hands out the picture at the device's size for
// it, stretched without smoothing, so that no pixel is blurred. The chosen
// option stands out in a light palette and a dark one alike.
#include "window/controls/PictureOptions.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPalette>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QWidget>

class TestPictureOptions : public QObject
{
    Q_OBJECT

private slots:
    void iconsStayCrisp_data();
    void iconsStayCrisp();
    void chosenOptionIsFramedInAnyPalette_data();
    void chosenOptionIsFramedInAnyPalette();
};

void TestPictureOptions::chosenOptionIsFramedInAnyPalette_data()
{
    QTest::addColumn<QPalette>("palette");
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, QColor(35, 35, 35));
    QTest::newRow("light") << QApplication::palette();
    QTest::newRow("dark") << dark;
}

// The chosen option's whole edge is the highlight; no other option has a
// pixel of it.
void TestPictureOptions::chosenOptionIsFramedInAnyPalette()
{
    QFETCH(QPalette, palette);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(palette);
    QWidget frame;
    QToolButton *chosen = createPictureOption(&frame, QRect(0, 0, 42, 36), QStringLiteral("chosen"));
    QToolButton *other = createPictureOption(&frame, QRect(44, 0, 42, 36), QStringLiteral("other"));
    groupPictureOptions(&frame, {chosen, other});
    chosen->setChecked(true);
    const QRgb highlight = palette.color(QPalette::Highlight).rgb();
    const QImage chosenLook = chosen->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage otherLook = other->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QApplication::setPalette(before);
    for (int x = 0; x < chosenLook.width(); ++x) {
        for (int y : {0, ChosenFrameWidth - 1, chosenLook.height() - 1})
            QCOMPARE(chosenLook.pixel(x, y), highlight);
    }
    for (int y = 0; y < chosenLook.height(); ++y)
        QCOMPARE(chosenLook.pixel(chosenLook.width() - 1, y), highlight);
    for (int y = 0; y < otherLook.height(); ++y) {
        for (int x = 0; x < otherLook.width(); ++x)
            QVERIFY(otherLook.pixel(x, y) != highlight);
    }
}

void TestPictureOptions::iconsStayCrisp_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("deviceSide");
    QTest::newRow("1") << 1.0 << 24;
    QTest::newRow("1.25") << 1.25 << 30;
    QTest::newRow("1.5") << 1.5 << 36;
    QTest::newRow("2") << 2.0 << 48;
}

void TestPictureOptions::iconsStayCrisp()
{
    QFETCH(qreal, ratio);
    QFETCH(int, deviceSide);
    // A checkerboard of single pixels: any smoothing mixes its two colours.
    QImage picture(24, 24, QImage::Format_RGB32);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x)
            picture.setPixel(x, y, (x + y) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    }
    const QImage shown = optionIcon(picture, ratio).pixmap(QSize(24, 24), ratio).toImage();
    QCOMPARE(shown.size(), QSize(deviceSide, deviceSide));
    QSet<QRgb> colours;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            colours.insert(shown.pixel(x, y) | 0xff000000);
    }
    QCOMPARE(colours, QSet<QRgb>({qRgb(255, 0, 0), qRgb(0, 0, 255)}));
}

QTEST_MAIN(TestPictureOptions)
#include "test_pictureoptions.moc"
