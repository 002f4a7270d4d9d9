// The picture set and the icon as Qt's own readers see them: sizes, which
// pictures are transparent, that the six cell kinds differ in shape and not
// only in colour, and that each arrow points the way its index says.

#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtTest/QtTest>

namespace {

const QString PicturesDir = QStringLiteral(TESSARY_SOURCE_DIR "/pictures/");
const QString PackagingDir = QStringLiteral(TESSARY_SOURCE_DIR "/packaging/");
constexpr int CellPixels = 24;

// A file that cannot be read gives only a warning and a null image. The size comparisons in
// opaquePictures and arrows then fail, with the reader's reason already in the log.
QImage readImage(const QString &path)
{
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        qWarning("%s: %s", qPrintable(path), qPrintable(reader.errorString()));
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Only alpha 255 counts here and only alpha 0 in transparentPixels, so a half-transparent pixel is
// in neither. GIF has no partial alpha, which makes the two opposites for the pictures read here.
bool isOpaque(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) == 255;
}

int transparentPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) == 0 ? 1 : 0;
    return count;
}

// The pixels where a cell picture departs from the empty floor: its shape,
// whatever its colour.
QList<bool> shapeMask(const QImage &cell, const QImage &floor)
{
    // Filled row by row, so pixel (x, y) is entry y * 24 + x. Masks can be compared entry by entry
    // only because they share this order and the length 576.
    QList<bool> mask;
    for (int y = 0; y < CellPixels; ++y) {
        for (int x = 0; x < CellPixels; ++x) {
            const QRgb a = cell.pixel(x, y);
            const QRgb b = floor.pixel(x, y);
            const int distance = qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b))
                + qAbs(qBlue(a) - qBlue(b));
            // The sum runs from 0 to 765. A pixel 16 off in each channel gives exactly 48 and
            // still counts as floor; one step more in one channel makes it part of the shape.
            mask.append(distance > 48);
        }
    }
    return mask;
}

// Opaque pixels on the outermost line of the arrow in one direction (the
// first row from the top for dy = -1, the last column for dx = 1, ...).
int outermostLine(const QImage &arrow, int dx, int dy)
{
    // The width serves both axes, so the picture must be square, and exactly one of dx and dy must
    // be non-zero.
    const int n = arrow.width();
    for (int depth = 0; depth < n; ++depth) {
        int count = 0;
        for (int along = 0; along < n; ++along) {
            const int line = dx + dy > 0 ? n - 1 - depth : depth;
            const int x = dx != 0 ? line : along;
            const int y = dx != 0 ? along : line;
            count += isOpaque(arrow, x, y) ? 1 : 0;
        }
        if (count > 0)
            return count;
    }
    // Reached only when the picture has no opaque pixel.
    return 0;
}

} // namespace

class TestPackaging : public QObject {
    Q_OBJECT

private slots:
    void opaquePictures_data();
    void opaquePictures();
    void cellKindsDifferInShape();
    void arrows_data();
    void arrows();
    void icon_data();
    void icon();
};

void TestPackaging::opaquePictures_data()
{
    QTest::addColumn<QString>("name");
    for (int code = 0; code <= 5; ++code)
        QTest::addRow("cell %d", code) << QString::number(code) + QStringLiteral(".gif");
    QTest::addRow("start-position tool") << QStringLiteral("zoduv.gif");
}

void TestPackaging::opaquePictures()
{
    QFETCH(QString, name);
    // This reader is asked only for the format; readImage opens the file again for the pixels.
    QImageReader reader(PicturesDir + name);
    QCOMPARE(reader.format(), QByteArray("gif"));
    const QImage image = readImage(PicturesDir + name);
    QCOMPARE(image.size(), QSize(CellPixels, CellPixels));
    QCOMPARE(transparentPixels(image), 0);
}

void TestPackaging::cellKindsDifferInShape()
{
    const QImage floor = readImage(PicturesDir + QStringLiteral("0.gif"));
    QList<QList<bool>> masks;
    for (int code = 1; code <= 5; ++code) {
        const QList<bool> mask = shapeMask(readImage(PicturesDir + QString::number(code) + ".gif"), floor);
        // At least 100 of the 576 pixels must stand out from picture 0. This covers the floor
        // itself, which has no mask in the list below.
        QVERIFY2(mask.count(true) >= 100, qPrintable(QStringLiteral("cell %1 barely differs from the floor").arg(code)));
        masks.append(mask);
    }
    for (int a = 0; a < masks.size(); ++a) {
        // Starting at a + 1 takes each of the ten pairs once and never a mask with itself. Mask 0
        // belongs to cell 1, hence the + 1 in the message.
        for (int b = a + 1; b < masks.size(); ++b) {
            int differing = 0;
            for (int i = 0; i < masks[a].size(); ++i)
                differing += masks[a][i] != masks[b][i] ? 1 : 0;
            QVERIFY2(differing >= 40,
                qPrintable(QStringLiteral("cells %1 and %2 have nearly the same shape (%3 pixels apart)")
                               .arg(a + 1).arg(b + 1).arg(differing)));
        }
    }
}

void TestPackaging::arrows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    // Image rows grow downwards, so up is dy = -1.
    QTest::newRow("zoduv0 up") << QStringLiteral("zoduv0.gif") << 0 << -1;
    QTest::newRow("zoduv1 left") << QStringLiteral("zoduv1.gif") << -1 << 0;
    QTest::newRow("zoduv2 down") << QStringLiteral("zoduv2.gif") << 0 << 1;
    QTest::newRow("zoduv3 right") << QStringLiteral("zoduv3.gif") << 1 << 0;
}

void TestPackaging::arrows()
{
    QFETCH(QString, name);
    QFETCH(int, dx);
    QFETCH(int, dy);
    const QImage arrow = readImage(PicturesDir + name);
    QCOMPARE(arrow.size(), QSize(CellPixels, CellPixels));

    // the cell beneath shows around the arrow
    const int last = CellPixels - 1;
    QVERIFY(!isOpaque(arrow, 0, 0) && !isOpaque(arrow, last, 0));
    QVERIFY(!isOpaque(arrow, 0, last) && !isOpaque(arrow, last, last));
    QVERIFY(isOpaque(arrow, CellPixels / 2, CellPixels / 2));
    // At least 192 of the 576 pixels.
    QVERIFY(transparentPixels(arrow) >= CellPixels * CellPixels / 3);

    // a narrow tip on the side it points to, the broad end of the shaft opposite
    const int tip = outermostLine(arrow, dx, dy);
    const int tail = outermostLine(arrow, -dx, -dy);
    // A tip of 2 with a tail of 4 passes, 3 with 5 does not. The test for tip > 0 is needed
    // because 0 * 2 <= 0 would hold for an empty picture.
    QVERIFY2(tip > 0 && tip * 2 <= tail, qPrintable(QStringLiteral("tip %1, tail %2").arg(tip).arg(tail)));

    // a dark outline wherever the arrow meets the transparent part
    for (int y = 0; y < CellPixels; ++y) {
        for (int x = 0; x < CellPixels; ++x) {
            if (!isOpaque(arrow, x, y))
                continue;
            // The border tests come first so that the neighbours are looked up only inside the
            // picture. Diagonal neighbours do not make an edge.
            const bool edge = x == 0 || y == 0 || x == last || y == last || !isOpaque(arrow, x - 1, y)
                || !isOpaque(arrow, x + 1, y) || !isOpaque(arrow, x, y - 1) || !isOpaque(arrow, x, y + 1);
            // qGray weighs the channels: pure blue gives 39 and passes as dark, pure red gives 87
            // and does not.
            if (edge)
                QVERIFY2(qGray(arrow.pixel(x, y)) < 64, qPrintable(QStringLiteral("light edge at %1,%2").arg(x).arg(y)));
        }
    }
}

void TestPackaging::icon_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    // This path is a Qt resource, so it must be built into the test program; the other two are
    // read from the source tree.
    QTest::newRow("window icon resource") << QStringLiteral(":/tessary.png") << 32;
    QTest::newRow("64 pixels") << PackagingDir + QStringLiteral("tessary-64.png") << 64;
    QTest::newRow("128 pixels") << PackagingDir + QStringLiteral("tessary-128.png") << 128;
}

void TestPackaging::icon()
{
    QFETCH(QString, path);
    QFETCH(int, size);
    QImageReader reader(path);
    const QImage raw = reader.read();
    QVERIFY2(!raw.isNull(), qPrintable(reader.errorString()));
    // Asked of the image as read: after the conversion to ARGB32 it would be true for any picture.
    QVERIFY(raw.hasAlphaChannel());
    const QImage image = raw.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(size - 1, size - 1)), 0);
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
}

QTEST_GUILESS_MAIN(TestPackaging)
#include "test_packaging.moc"
