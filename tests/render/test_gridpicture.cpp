// The picture that tessary-render draws is the window's grid, pixel for
// pixel, with pictures that put the drawing rules to work: stretched up and
// down, not square, partly transparent, missing, and a marker larger than a
// cell.
#include "pictures/PictureSet.h"
#include "render/GridPicture.h"
#include "support/FileBytes.h"
#include "window/GridView.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A picture of dots over a gradient, so that any
// difference in how it is stretched shows.
QImage patterned(int width, int height, QColor colour, bool transparentHalf = false)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            QColor pixel = (x + 2 * y) % 3 == 0 ? colour : QColor((x * 37) % 256, (y * 53) % 256, 128);
            if (transparentHalf && y >= height / 2)
                pixel = Qt::transparent;
            image.setPixelColor(x, y, pixel);
        }
    }
    return image;
}

void writePicture(const QString &path, const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    writeFile(path, bytes);
}

} // namespace

class TestGridPicture : public QObject
{
    Q_OBJECT

private slots:
    void sameAsTheWindowsGrid_data();
    void sameAsTheWindowsGrid();
};

void TestGridPicture::sameAsTheWindowsGrid_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("gridLines");

    QTest::newRow("small marker, no lines") << 0 << 4 << 9 << false;
    QTest::newRow("small marker, lines") << 0 << 0 << 31 << true;
    QTest::newRow("large marker, lines") << 1 << 17 << 2 << true;
    QTest::newRow("large marker cut off at the corner") << 1 << 31 << 31 << false;
    QTest::newRow("stand-in marker") << 2 << 8 << 8 << true;
}

void TestGridPicture::sameAsTheWindowsGrid()
{
    QFETCH(int, orientation);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(bool, gridLines);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto picture = [&](const QString &name) { return folder.filePath(name); };
    writePicture(picture("0.gif"), patterned(24, 24, Qt::red));
    writePicture(picture("1.gif"), patterned(10, 30, Qt::green));
    writePicture(picture("2.gif"), patterned(48, 40, Qt::blue));
    writePicture(picture("3.gif"), patterned(24, 24, Qt::yellow, true));
    // 4.gif is missing: the stand-in.
    writePicture(picture("5.gif"), patterned(1, 1, Qt::cyan));
    writePicture(picture("zoduv0.gif"), patterned(20, 24, Qt::magenta, true));
    writePicture(picture("zoduv1.gif"), patterned(37, 29, Qt::darkGreen, true));

    Layout layout;
    for (int index = 0; index < CellCount; ++index)
        layout.cells[size_t(index)] = CellCode((index * 7 + index / 32) % 6);
    layout.orientation = orientation;
    layout.column = column;
    layout.row = row;

    PictureSet pictures(folder.path());
    const QImage drawn = drawGridPicture(layout, pictures, GridPictureOptions {gridLines, 1});

    GridView view;
    for (int index = 0; index < CellCount; ++index)
        view.setCellPicture(index, pictures.cellPicture(layout.cells[size_t(index)]));
    view.setMarkerPicture(pictures.orientationPicture(orientation));
    view.setMarkerLeft(column * CellPixels);
    view.setMarkerTop(row * CellPixels);
    for (int k = 0; k < GridLineCount; ++k)
        view.setLineVisible(k, gridLines);
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(0, 0, GridPixels, GridPixels);

    QCOMPARE(drawn.size(), shown.size());
    for (int y = 0; y < GridPixels; ++y) {
        for (int x = 0; x < GridPixels; ++x) {
            if (drawn.pixel(x, y) != shown.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2): drawn %3, the window shows %4")
                                         .arg(x).arg(y)
                                         .arg(QColor(drawn.pixel(x, y)).name(), QColor(shown.pixel(x, y)).name())));
        }
    }
}

QTEST_MAIN(TestGridPicture)
#include "test_gridpicture.moc"
