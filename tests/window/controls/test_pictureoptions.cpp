// The pictures of the palettes and the orientation options at the screen's
// device pixel ratio: an icon hands out the picture at the device's size for
// it, stretched without smoothing, so that no pixel is blurred.
#include "window/controls/PictureOptions.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QTest>

class TestPictureOptions : public QObject
{
    Q_OBJECT

private slots:
    void iconsStayCrisp_data();
    void iconsStayCrisp();
};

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
