// The picture that tessary-render draws is the window's grid, pixel for
// pixel, with pictures that put the drawing rules to work: stretched up and
// down, not square, partly transparent, missing, and a marker larger than a
// cell; on Qt's standard palette and on a palette of other colours, which
// both take alike.
#include "editor/LayoutDocument.h"
#include "editor/PointerTools.h"
#include "pictures/PictureSet.h"
#include "render/GridPicture.h"
#include "support/FileBytes.h"
#include "window/grid/GridView.h"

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

// Pictures stretched up and down, not square, partly transparent, missing
// (4.gif: the stand-in), and markers of other sizes than a cell.
void writePictureSet(const QString &folder)
{
    const auto picture = [&](const char *name) { return folder + u'/' + QLatin1String(name); };
    writePicture(picture("0.gif"), patterned(24, 24, Qt::red));
    writePicture(picture("1.gif"), patterned(10, 30, Qt::green));
    writePicture(picture("2.gif"), patterned(48, 40, Qt::blue));
    writePicture(picture("3.gif"), patterned(24, 24, Qt::yellow, true));
    writePicture(picture("5.gif"), patterned(1, 1, Qt::cyan));
    writePicture(picture("zoduv0.gif"), patterned(20, 24, Qt::magenta, true));
    writePicture(picture("zoduv1.gif"), patterned(37, 29, Qt::darkGreen, true));
}

// Every cell picture on the grid, no two neighbours alike.
Layout mixedLayout(int orientation, int column, int row)
{
    Layout layout;
    for (int index = 0; index < CellCount; ++index)
        layout.cells[size_t(index)] = CellCode((index * 7 + index / 32) % 6);
    layout.orientation = orientation;
    layout.column = column;
    layout.row = row;
    return layout;
}

// Shows layout on the grid as a Load does: every value set in the document.
void showLayout(LayoutDocument &document, GridView &view, const Layout &layout, bool gridLines)
{
    for (int index = 0; index < CellCount; ++index)
        document.setCell(index, layout.cells[size_t(index)]);
    document.setOrientation(layout.orientation);
    document.setColumn(layout.column);
    document.setRow(layout.row);
    view.setLinesVisible(gridLines);
}

// The first pixel where drawn and shown differ, or nothing.
QString firstDifference(const QImage &drawn, const QImage &shown)
{
    if (drawn.size() != shown.size())
        return QStringLiteral("drawn %1 x %2, the window shows %3 x %4")
                .arg(drawn.width()).arg(drawn.height()).arg(shown.width()).arg(shown.height());
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != shown.pixel(x, y))
                return QStringLiteral("pixel (%1, %2): drawn %3, the window shows %4")
                        .arg(x).arg(y)
                        .arg(QColor(drawn.pixel(x, y)).name(), QColor(shown.pixel(x, y)).name());
        }
    }
    return QString();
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
    QTest::addColumn<bool>("coloured");

    QTest::newRow("small marker, no lines") << 0 << 4 << 9 << false << false;
    QTest::newRow("small marker, lines") << 0 << 0 << 31 << true << false;
    QTest::newRow("large marker, lines") << 1 << 17 << 2 << true << false;
    QTest::newRow("large marker cut off at the corner") << 1 << 31 << 31 << false << false;
    QTest::newRow("stand-in marker") << 2 << 8 << 8 << true << false;
    QTest::newRow("coloured palette, lines") << 1 << 17 << 2 << true << true;
    QTest::newRow("coloured palette, no lines") << 0 << 4 << 9 << false << true;
}

void TestGridPicture::sameAsTheWindowsGrid()
{
    QFETCH(int, orientation);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(bool, gridLines);
    QFETCH(bool, coloured);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writePictureSet(folder.path());
    const Layout layout = mixedLayout(orientation, column, row);
    PictureSet pictures(folder.path());
    QPalette palette = standardPalette();
    if (coloured) {
        palette.setColor(QPalette::Window, QColor(20, 60, 200));
        palette.setColor(QPalette::WindowText, QColor(250, 190, 0));
    }
    const QImage drawn =
            drawGridPicture(layout, readLayoutPictures(pictures, {layout}), palette, GridPictureOptions {gridLines, 1});

    LayoutDocument document;
    PointerTools tools(document);
    GridView view(document, tools, pictures);
    showLayout(document, view, layout, gridLines);
    if (coloured) {
        // Shown once on the standard palette first, so that the change has
        // cells drawn before it to replace.
        view.grab();
        view.setPalette(palette);
    }
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(0, 0, GridPixels, GridPixels);

    // The colours are the palette's, in the window as in the picture: the
    // standard rows hold the renderer's palette to the one Qt gives the window.
    const QPalette &windowPalette = view.palette();
    // In the transparent half of picture 3, clear of the marker in every row.
    const QPoint clear = cellRect(cellIndex(3, 0)).topLeft() + QPoint(12, 20);
    QCOMPARE(layout.cells[size_t(cellIndex(3, 0))], CellCode(3));
    QCOMPARE(QColor(shown.pixel(clear)), windowPalette.color(QPalette::Window));
    if (gridLines) {
        // The line below, dashed in the two colours.
        for (const int x : {clear.x(), clear.x() + GridLineDash}) {
            const QPalette::ColorRole role = isGridLineInk(x, CellPixels) ? QPalette::WindowText : QPalette::Window;
            QCOMPARE(QColor(shown.pixel(x, CellPixels)), windowPalette.color(role));
        }
    }

    const QString difference = firstDifference(drawn, shown);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(TestGridPicture)
#include "test_gridpicture.moc"
