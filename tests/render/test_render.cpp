// tessary-render run as a user runs it, with no display: the picture it
// writes is read back pixel by pixel against what the grid must show, with a
// picture set of solid colours, and its lines and exit status are checked.
#include "RenderFixture.h"

#include <QDir>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <unistd.h>

namespace {

// Gives (column + 2 * row) % 6: one step right adds 1 and one step down adds 2, so no two touching
// cells share a code. Index 37 is column 5 of row 1 and gets (5 + 2) % 6 = 1. layoutBytes() stores
// these codes and expectedGrid() works from them, so a change here moves both together.
int fixtureCode(int index)
{
    return (index % 32 + 2 * (index / 32)) % 6;
}

// The marker's start, counted in cells and not in pixels. Start {} is orientation 0 in the top
// left cell, which many tests use as a layout with nothing to repair.
struct Start
{
    // 0 to 3. It is also the index into MarkerColours, and 3 is the one that expectedGrid() gives
    // the large marker.
    int orientation = 0;
    int column = 0;
    int row = 0;
};

// Builds the 1032 bytes of a layout file: 1024 cell codes, then the start and perfect. Bytes 1025,
// 1027 and 1029 stay zero. With the defaults every value is in range, so a test that wants a
// repair overwrites single bytes of the result.
QByteArray layoutBytes(const Start &start, int perfect = 0)
{
    QByteArray bytes(1032, '\0');
    for (int index = 0; index < 1024; ++index)
        bytes[index] = char(fixtureCode(index));
    // The orientation sits in the top two bits: 1 is stored as 64, or 0x40, and 3 as 192. The
    // lower six bits stay zero, as any of them set would have to be repaired.
    bytes[1024] = char(start.orientation * 64);
    bytes[1026] = char(start.column);
    bytes[1028] = char(start.row);
    bytes[1030] = char(perfect / 256);
    // High byte first: 999 is stored as 3 and 231, since 3 * 256 + 231 = 999.
    bytes[1031] = char(perfect % 256);
    return bytes;
}

// What the grid shows, worked out pixel by pixel from the rules rather than
// drawn: the cell's colour, the marker's where it covers the cell, the grid
// lines over both, dashed four pixels black and four in the window's grey.
QImage expectedGrid(const Start &start, bool gridLines)
{
    QImage image(768, 768, QImage::Format_RGB32);
    // Orientations 0 to 2 are one cell wide but only 12 pixels high here, so the lower half of the
    // marker's cell still shows the cell's own colour. Start {0, 5, 7} covers x 120 to 143 and y
    // 168 to 179.
    const int markerSide = start.orientation == 3 ? LargeMarkerSide : 24;
    const int markerHeight = start.orientation == 3 ? LargeMarkerSide : 12;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 768; ++x) {
            // From pixel to cell index, 24 pixels to a cell and 32 cells to a row: pixel (130,
            // 170) lies in column 5 of row 7, index 229, which has code 1.
            const int code = fixtureCode(x / 24 + y / 24 * 32);
            // Code 5 has no single colour, so its colour is asked for by the position inside the
            // cell.
            QColor colour = code == 5 ? colourOfFive(x % 24, y % 24) : CellColours[size_t(code)];
            // The position inside the marker's picture, negative to the left of it or above it. A
            // marker that reaches past the far edge needs no case of its own, because the loops
            // end at pixel 767.
            const int mx = x - start.column * 24;
            const int my = y - start.row * 24;
            if (mx >= 0 && mx < markerSide && my >= 0 && my < markerHeight)
                colour = MarkerColours[size_t(start.orientation)];
            // Tested last, so that lines lie over the marker too. They take the first pixel row
            // and column of each cell, which leaves none along the right and bottom edges. On row
            // 0, x 0 to 3 is black and 4 to 7 grey; as 24 is a multiple of 8, the dashes start
            // alike in every cell.
            if (gridLines && (x % 24 == 0 || y % 24 == 0))
                colour = (x + y) / 4 % 2 == 0 ? QColor(Qt::black) : QColor(239, 239, 239);
            image.setPixel(x, y, colour.rgb());
        }
    }
    return image;
}

// The first pixel where picture, read at scale, differs from expected.
QString firstDifference(const QImage &picture, const QImage &expected, int scale)
{
    // Comes first because the loops below read expected at picture's coordinates. A picture that
    // could not be read has size 0 x 0 and is reported here, rather than passing with no pixel
    // compared.
    if (picture.size() != expected.size() * scale)
        return QStringLiteral("size %1 x %2").arg(picture.width()).arg(picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Each pixel of expected must fill a block of scale x scale pixels. At scale 3 the
            // picture's x 0 to 2 all compare with expected x 0, so smoothing, or a grid line left
            // one pixel wide, shows as a difference.
            if (picture.pixel(x, y) != expected.pixel(x / scale, y / scale))
                return QStringLiteral("pixel (%1, %2) is %3, not %4")
                        .arg(x).arg(y)
                        .arg(QColor(picture.pixel(x, y)).name(), QColor(expected.pixel(x / scale, y / scale)).name());
        }
    }
    return QString();
}

// What shrinking image smoothly to side x side pixels must give: each pixel
// the mean of the part of image it covers, a pixel of image partly covered
// weighing as much as is covered.
QImage areaMean(const QImage &image, int side)
{
    // How many pixels of image one pixel of the result covers along an axis: 6 for side 128, but
    // 0.768 for side 1000. The width serves both axes, so image must be square.
    const double step = double(image.width()) / side;
    // The source pixels under one result pixel along one axis, with weights that add up to 1. At
    // side 1000, pixel 1 covers 0.768 to 1.536: source 0 gets 0.232 / 0.768, about 0.30, and
    // source 1 gets 0.536 / 0.768, about 0.70.
    auto covered = [&](int at) {
        QList<std::pair<int, double>> weights;
        const double from = at * step;
        const double to = from + step;
        // The check against the width is for rounding: the last pixel's end can come out a hair
        // above 768, and source 768 would lie outside the image.
        for (int source = int(from); source < to && source < image.width(); ++source)
            weights.append({source, (std::min(to, source + 1.0) - std::max(from, double(source))) / step});
        return weights;
    };
    // Worked out once for each position and used for rows and columns alike, which holds because
    // both the image and the result are square.
    QList<QList<std::pair<int, double>>> lines;
    for (int at = 0; at < side; ++at)
        lines.append(covered(at));
    QImage mean(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            double red = 0, green = 0, blue = 0;
            // The row weight times the column weight is the share of the result pixel's area that
            // this source pixel covers.
            for (const auto &[row, rowWeight] : lines[y]) {
                for (const auto &[column, columnWeight] : lines[x]) {
                    const QRgb pixel = image.pixel(column, row);
                    red += qRed(pixel) * rowWeight * columnWeight;
                    green += qGreen(pixel) * rowWeight * columnWeight;
                    blue += qBlue(pixel) * rowWeight * columnWeight;
                }
            }
            // Rounded only here, after all the shares are added, so the result is at most half a
            // step from the exact mean.
            mean.setPixel(x, y, qRgb(qRound(red), qRound(green), qRound(blue)));
        }
    }
    return mean;
}

// The largest difference in any colour channel of any pixel.
int largestDifference(const QImage &picture, const QImage &expected, QPoint *where)
{
    // The two pictures must have the same size, which the caller checks beforehand. If no pixel
    // differs, where is left as it was.
    int largest = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb a = picture.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            const int difference = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                             std::abs(qBlue(a) - qBlue(b))});
            // Strictly greater, so where ends at the first pixel, in reading order, that has the
            // largest difference.
            if (difference > largest) {
                largest = difference;
                *where = QPoint(x, y);
            }
        }
    }
    return largest;
}

} // namespace

// Lets Start be the type of a test data column. The macro has to stand at global scope, so it
// comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Start)

class TestRender : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void drawsTheGrid_data();
    void drawsTheGrid();
    void valuesOutOfRangeAreNamedAndRepaired();
    void thumbnailIsTheGridShrunkSmoothly_data();
    void thumbnailIsTheGridShrunkSmoothly();
    void thumbnailOfADamagedLayout_data();
    void thumbnailOfADamagedLayout();
    void thumbnailOfAFileThatIsNoLayout_data();
    void thumbnailOfAFileThatIsNoLayout();
    void unusablePictureIsTheStandIn_data();
    void unusablePictureIsTheStandIn();
    void failuresLeaveNoPicture_data();
    void failuresLeaveNoPicture();
    void fullDiskLeavesThePictureThere();
    void checkNamesOnlyTheFilesWithProblems_data();
    void checkNamesOnlyTheFilesWithProblems();
    void checkReadsANameThatIsNotUtf8();
    void helpAndVersion();
    void readmePictureIsCurrent();

private:
    // Made anew by init(). Replacing it deletes the folder of the run before with all that was
    // written there.
    std::unique_ptr<QTemporaryDir> mFolder;
    // The full path, for the test's own reading and writing. The command lines mostly give bare
    // names instead, which the program finds because render() is handed this folder.
    QString path(const QString &name) const { return mFolder->filePath(name); }
};

// Qt Test calls this before every test function and again before every data row, so each row
// starts with the picture set alone and may remove or overwrite files freely.
void TestRender::init()
{
    mFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(mFolder->isValid());
    writePictureSet(mFolder->path());
}

// The scale column repeats what the options ask for, because the test does not parse them; the two
// must agree. Grid lines have no column, as the test looks for --grid among the options.
void TestRender::drawsTheGrid_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("scale");

    QTest::newRow("codes, marker over its cell") << Start {0, 5, 7} << QStringList() << "out.png" << 1;
    QTest::newRow("marker at its own size over its neighbours") << Start {3, 10, 0} << QStringList() << "out.png" << 1;
    // The marker starts at pixel 31 * 24 = 744 both ways, so only 24 x 24 pixels of it fit.
    QTest::newRow("marker cut off at the far corner") << Start {3, 31, 31} << QStringList() << "out.png" << 1;
    QTest::newRow("grid lines over cells and marker") << Start {1, 0, 0} << QStringList {"--grid"} << "out.png" << 1;
    QTest::newRow("scale 3 with grid lines") << Start {2, 31, 4} << QStringList {"--grid", "--scale", "3"} << "out.png" << 3;
    // Gives the value after an equals sign, where the row above gives it as an argument of its
    // own, so both spellings are run.
    QTest::newRow("scale 2 as BMP") << Start {1, 12, 30} << QStringList {"--scale=2"} << "out.bmp" << 2;
    QTest::newRow("PPM") << Start {0, 0, 31} << QStringList() << "out.ppm" << 1;
    QTest::newRow("upper-case suffix") << Start {0, 3, 3} << QStringList() << "OUT.PNG" << 1;
    QTest::newRow("the largest scale, 8") << Start {3, 30, 2} << QStringList {"--scale", "8"} << "out.png" << 8;
}

void TestRender::drawsTheGrid()
{
    QFETCH(Start, start);
    QFETCH(QStringList, options);
    QFETCH(QString, picture);
    QFETCH(int, scale);
    writeFile(path("stage.lay"), layoutBytes(start));

    const Run run = render(mFolder->path(), options + QStringList {"stage.lay", picture});

    QCOMPARE(run.lines, QStringList());
    QCOMPARE(run.status, 0);
    // A picture at scale 8 (6144 x 6144) is larger than Qt reads by default.
    QImageReader::setAllocationLimit(256);
    // At four bytes a pixel, 6144 x 6144 takes 144 MiB, which the limit of 256 lets through. The
    // limit must be set before this line, since the constructor reads the file at once.
    const QImage written(path(picture));
    QVERIFY2(!written.isNull(), qPrintable(picture));
    const QString difference = firstDifference(written, expectedGrid(start, options.contains("--grid")), scale);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestRender::valuesOutOfRangeAreNamedAndRepaired()
{
    // One value of each kind is put out of range. The 1024 for perfect is stored as bytes 4 and 0;
    // the others are overwritten below.
    QByteArray bytes = layoutBytes(Start {1, 9, 9}, 1024);
    bytes[37] = char(200);
    // 0x45 is orientation 1 (0x40) with surplus low bits. The repair drops the 5 and keeps the
    // orientation, so the picture must still show marker 1.
    bytes[1024] = char(0x45);
    bytes[1026] = char(45);
    bytes[1028] = char(32);
    writeFile(path("odd.lay"), bytes);

    const Run run = render(mFolder->path(), {"odd.lay", "odd.png"});

    // The whole list is compared, so the order counts as well: cells, orientation, x, y, perfect,
    // as the values stand in the file.
    QCOMPARE(run.lines, QStringList({
        "odd.lay: Element 37 is 200. It has been set to 0.",
        "odd.lay: The starting orientation was $45, and it has been set to the lower value $40.",
        "odd.lay: Error with the x starting position, which is 45. It has been reset to 0.",
        "odd.lay: Error with the y starting position, which is 32. It has been reset to 0.",
        "odd.lay: Error with the rings needed to achieve a perfect, which are 1024. They have been reset to 0.",
    }));
    // 1 says that a picture was written but something had to be repaired; a run that fails
    // outright ends with 2.
    QCOMPARE(run.status, 1);
    // Drawn as Yes leaves it: cell 37 code 0, the marker of orientation 1 at 0, 0.
    QImage expected = expectedGrid(Start {1, 0, 0}, false);
    // Cell 37 is column 5 of row 1, where expectedGrid() put code 1, so it is painted over with
    // code 0. The painter is a temporary: it has finished with the image by the end of this
    // statement, before the image is compared.
    QPainter(&expected).fillRect(5 * 24, 1 * 24, 24, 24, CellColours[0]);
    const QString difference = firstDifference(QImage(path("odd.png")), expected, 1);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestRender::thumbnailIsTheGridShrunkSmoothly_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("gridLines");
    QTest::addColumn<QString>("picture");

    // One pixel covers 48 x 48 pixels of the grid, which is two by two cells.
    QTest::newRow("the smallest, 16") << 16 << false << "thumb.png";
    QTest::newRow("128 with grid lines") << 128 << true << "thumb.png";
    // Grid lines every 24 pixels, shrunk by a third: every third pixel is a mean of line and cell.
    QTest::newRow("256 with grid lines") << 256 << true << "thumb.png";
    // Each pixel covers exactly one pixel of the grid, so the mean is the grid itself.
    QTest::newRow("the grid's own size") << 768 << true << "thumb.png";
    // One pixel covers 0.768 of a grid pixel, so some blend two neighbours and others lie within
    // one.
    QTest::newRow("larger than the grid, 1000") << 1000 << true << "thumb.png";
    QTest::newRow("the largest, 1024") << 1024 << false << "thumb.png";
    // The names a file manager gives the picture it asks for; thumbnails are PNG.
    QTest::newRow("a name without a suffix") << 128 << false << "thumb";
    QTest::newRow("a suffix that names no format") << 128 << false << "thumb.Xq81zB";
    QTest::newRow("a suffix that names another format") << 128 << false << "thumb.bmp";
}

void TestRender::thumbnailIsTheGridShrunkSmoothly()
{
    QFETCH(int, size);
    QFETCH(bool, gridLines);
    QFETCH(QString, picture);
    // The marker starts at pixel 720, 48 short of the right edge, so the large marker takes part
    // in the means too.
    const Start start {3, 30, 2};
    writeFile(path("stage.lay"), layoutBytes(start));
    const QStringList options = gridLines ? QStringList {"--grid"} : QStringList();

    const Run run = render(mFolder->path(), options + QStringList {"--size", QString::number(size), "stage.lay", picture});

    QCOMPARE(run.lines, QStringList());
    QCOMPARE(run.status, 0);
    QImageReader reader(path(picture));
    // Asks for the format of the content and not of the name: thumb.bmp must hold a PNG as well.
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage written = reader.read().convertToFormat(QImage::Format_RGB32);
    // Has to come before the pixels are compared, because largestDifference() reads both pictures
    // at the coordinates of this one. A failed QCOMPARE leaves the function.
    QCOMPARE(written.size(), QSize(size, size));
    // Drawn at a whole scale and shrunk, the picture is within rounding of
    // the exact means; picking pixels instead of averaging them would be
    // off by most of the way from a grid line's black to a cell's colour.
    QPoint where;
    const int difference = largestDifference(written, areaMean(expectedGrid(start, gridLines), size), &where);
    QVERIFY2(difference <= 4, qPrintable(QStringLiteral("pixel (%1, %2) is %3 off the mean of what it covers")
                                                 .arg(where.x()).arg(where.y()).arg(difference)));
}

// A file manager keeps a thumbnail only from a command that succeeded: a
// layout that the Load repairs, or one drawn with a picture standing in,
// still gives one and status 0, its lines said all the same.
void TestRender::thumbnailOfADamagedLayout_data()
{
    QTest::addColumn<QByteArray>("layout");
    QTest::addColumn<bool>("pictureMissing");
    // FOLDER stands for the temporary folder, which the test puts in later: the data rows are made
    // before init() has made the folder that a row runs in.
    QTest::addColumn<QStringList>("lines");

    QByteArray repaired = layoutBytes(Start {1, 9, 9});
    repaired[37] = char(200);
    repaired[1028] = char(32);
    QTest::newRow("values repaired") << repaired << false << QStringList {
        "stage.lay: Element 37 is 200. It has been set to 0.",
        "stage.lay: Error with the y starting position, which is 32. It has been reset to 0."};
    // The layout itself is in order, so the missing picture alone accounts for the line.
    QTest::newRow("a picture stands in") << layoutBytes(Start {}) << true << QStringList {
        "tessary-render: FOLDER/4.gif cannot be opened: No such file or directory; the stand-in is drawn in its place."};
}

void TestRender::thumbnailOfADamagedLayout()
{
    QFETCH(QByteArray, layout);
    QFETCH(bool, pictureMissing);
    QFETCH(QStringList, lines);
    writeFile(path("stage.lay"), layout);
    if (pictureMissing)
        QVERIFY(QFile::remove(path("4.gif")));

    const Run run = render(mFolder->path(), {"--size", "128", "stage.lay", "thumb"});

    lines.replaceInStrings("FOLDER", QDir(mFolder->path()).absolutePath());
    QCOMPARE(run.lines, lines);
    // Were --size left out, the same repairs would end with status 1, as
    // valuesOutOfRangeAreNamedAndRepaired() expects.
    QCOMPARE(run.status, 0);
    QCOMPARE(QImage(path("thumb")).size(), QSize(128, 128));
}

// Read as the Load reads it, a file of another length would be drawn as a
// layout of scraps; a file manager shows its generic icon when the command
// fails and writes nothing.
void TestRender::thumbnailOfAFileThatIsNoLayout_data()
{
    QTest::addColumn<int>("length");
    // Nothing at all, one byte short, one byte over, and far too long.
    for (int length : {0, 1031, 1033, 5000})
        QTest::addRow("%d bytes", length) << length;
}

void TestRender::thumbnailOfAFileThatIsNoLayout()
{
    QFETCH(int, length);
    // The last argument lets leftJustified() cut as well as pad: 1033 adds a zero byte, 1031 drops
    // the last one. Without it the two shorter rows would keep all 1032 bytes and be proper
    // layouts.
    writeFile(path("stage.lay"), layoutBytes(Start {}).leftJustified(length, '\0', true));
    // The file manager makes the file that it names for the picture.
    writeFile(path("thumb"), QByteArray());
    // Taken after the test has written its own files, so that the comparison at the end shows only
    // what the program added or removed.
    const QStringList before = QDir(mFolder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const Run run = render(mFolder->path(), {"--size", "128", "stage.lay", "thumb"});

    QCOMPARE(run.lines, QStringList {QStringLiteral("tessary-render: stage.lay is not a layout: %1 bytes, not 1032; "
                                                    "no picture is drawn.").arg(length)});
    QCOMPARE(run.status, 2);
    // The file that was there is neither removed nor written to: it must still exist and still be
    // empty.
    QCOMPARE(fileBytes(path("thumb")), QByteArray());
    QCOMPARE(QDir(mFolder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void TestRender::unusablePictureIsTheStandIn_data()
{
    QTest::addColumn<QByteArray>("content");   // of 4.gif; empty: no such file
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << QByteArray() << "cannot be opened: No such file or directory";
    // Starts with the signature of a GIF but holds no image, so the file opens and it is the
    // content that must be refused.
    QTest::newRow("not a picture") << QByteArray("GIF89a and then nothing") << "is not a picture that can be shown";
}

void TestRender::unusablePictureIsTheStandIn()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QVERIFY(QFile::remove(path("4.gif")));
    if (!content.isEmpty())
        writeFile(path("4.gif"), content);
    writeFile(path("stage.lay"), layoutBytes(Start {}));

    const Run run = render(mFolder->path(), {"stage.lay", "out.png"});

    // Named once, though a hundred and seventy cells show it.
    QCOMPARE(run.lines.size(), 1);
    const QString picturePath = QDir(mFolder->path()).absoluteFilePath("4.gif");
    // Only the start and the end of the line are compared, which leaves room for more detail after
    // the reason.
    QVERIFY2(run.lines[0].startsWith("tessary-render: " + picturePath + u' ' + reason), qPrintable(run.lines[0]));
    QVERIFY2(run.lines[0].endsWith("; the stand-in is drawn in its place."), qPrintable(run.lines[0]));
    QCOMPARE(run.status, 1);
    const QImage written(path("out.png"));
    const QImage standIn = PictureSet::standIn();
    const int cell = 4;   // fixtureCode(4) == 4
    for (const QPoint at : {QPoint(0, 0), QPoint(5, 5), QPoint(17, 6), QPoint(20, 20)})
        QCOMPARE(QColor(written.pixel(cell * 24 + at.x(), at.y())), QColor(standIn.pixel(at)));
}

void TestRender::failuresLeaveNoPicture_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");   // the one line; a trailing "..." matches its start

    QTest::newRow("layout missing") << QStringList {"missing.lay", "keep.png"}
        << "tessary-render: missing.lay cannot be opened: No such file or directory.";
    QTest::newRow("layout is a folder") << QStringList {"folder", "keep.png"}
        << "tessary-render: folder is a folder, not a layout file.";
    // What follows the bracket is not compared: the formats that Qt can write depend on the
    // plugins installed.
    QTest::newRow("unknown suffix") << QStringList {"stage.lay", "out.xyz"}
        << "tessary-render: out.xyz: the suffix names no picture format that can be written (...";
    QTest::newRow("no suffix") << QStringList {"stage.lay", "out"}
        << "tessary-render: out: the suffix names no picture format that can be written (...";
    QTest::newRow("folder of the picture missing") << QStringList {"stage.lay", "nowhere/out.png"}
        << "tessary-render: nowhere/out.png cannot be written: No such file or directory.";
    QTest::newRow("picture is a folder") << QStringList {"stage.lay", "folder.png"}
        << "tessary-render: folder.png is a folder, not a picture file.";
    // Icons hold 256 x 256 pixels at the most and would shrink the grid.
    QTest::newRow("icon") << QStringList {"stage.lay", "out.ico"}
        << "tessary-render: out.ico: the ICO format cannot hold a picture of 768 x 768 pixels.";
    QTest::newRow("cursor") << QStringList {"stage.lay", "out.cur"}
        << "tessary-render: out.cur: the CUR format cannot hold a picture of 768 x 768 pixels.";
    QTest::newRow("scale 0") << QStringList {"--scale", "0", "stage.lay", "keep.png"}
        << "tessary-render: --scale takes a whole number from 1 to 8, not \"0\". See --help.";
    QTest::newRow("scale 9") << QStringList {"--scale", "9", "stage.lay", "keep.png"}
        << "tessary-render: --scale takes a whole number from 1 to 8, not \"9\". See --help.";
    // Begins with a proper number, so a reader that stopped at the first wrong character would
    // take it as 2.
    QTest::newRow("scale not a number") << QStringList {"--scale", "2x", "stage.lay", "keep.png"}
        << "tessary-render: --scale takes a whole number from 1 to 8, not \"2x\". See --help.";
    QTest::newRow("picture missing") << QStringList {"stage.lay"}
        << "tessary-render: Give one LAYOUT and one PICTURE. See --help.";
    QTest::newRow("one argument too many") << QStringList {"stage.lay", "keep.png", "other.png"}
        << "tessary-render: Give one LAYOUT and one PICTURE. See --help.";
    QTest::newRow("unknown option") << QStringList {"--colour", "stage.lay", "keep.png"}
        << "tessary-render: Unknown option 'colour'. See --help.";
    // Each drawing option is tried alone with --check, and all three must give the same line.
    for (const QStringList &drawing : {QStringList {"--grid"}, QStringList {"--scale", "2"},
                                       QStringList {"--pictures", "folder"}}) {
        QTest::addRow("check with %s", qPrintable(drawing.first()))
            << QStringList {"--check"} + drawing + QStringList {"stage.lay"}
            << "tessary-render: --check draws nothing: --pictures, --grid and --scale do not go with it. See --help.";
    }
    QTest::newRow("check without a layout") << QStringList {"--check"}
        << "tessary-render: --check needs at least one LAYOUT. See --help.";
    // 15 and 1025 are the nearest values outside the range; 1e3 would be 1000, and in range, if it
    // were read as a floating-point number.
    for (const char *size : {"15", "1025", "1e3"}) {
        QTest::addRow("size %s", size) << QStringList {"--size", size, "stage.lay", "keep.png"}
            << QStringLiteral("tessary-render: --size takes a whole number from 16 to 1024, not \"%1\". See --help.")
                       .arg(size);
    }
    QTest::newRow("size and scale") << QStringList {"--size", "128", "--scale", "2", "stage.lay", "keep.png"}
        << "tessary-render: --size and --scale do not go together. See --help.";
    QTest::newRow("size with out-dir") << QStringList {"--size", "128", "--out-dir", "drawn", "stage.lay"}
        << "tessary-render: --size draws one LAYOUT to one PICTURE: it does not go with --out-dir. See --help.";
    // Two layouts and a picture are a full set of arguments for --diff, so --size is the only
    // thing to object to.
    QTest::newRow("size with diff") << QStringList {"--size", "128", "--diff", "stage.lay", "stage.lay", "keep.png"}
        << "tessary-render: --size draws one LAYOUT to one PICTURE: it does not go with --diff. See --help.";
    QTest::newRow("thumbnail of a missing layout") << QStringList {"--size", "128", "missing.lay", "keep.png"}
        << "tessary-render: missing.lay cannot be opened: No such file or directory.";
    QTest::newRow("thumbnail to a folder") << QStringList {"--size", "128", "stage.lay", "folder.png"}
        << "tessary-render: folder.png is a folder, not a picture file.";
}

void TestRender::failuresLeaveNoPicture()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // Every row finds the same folder: a good layout, a picture that must survive, and two
    // folders. The name folder.png has a suffix that can be written, so only its being a folder
    // can be the reason for failing.
    writeFile(path("stage.lay"), layoutBytes(Start {}));
    writeFile(path("keep.png"), "a picture of the user's");
    QVERIFY(QDir(mFolder->path()).mkdir("folder"));
    QVERIFY(QDir(mFolder->path()).mkdir("folder.png"));
    const QStringList before = QDir(mFolder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const Run run = render(mFolder->path(), arguments);

    QCOMPARE(run.status, 2);
    // Checked before lines[0] is read below: a run without a line then fails here instead of
    // reading past the end of the list.
    QCOMPARE(run.lines.size(), 1);
    if (message.endsWith("..."))
        QVERIFY2(run.lines[0].startsWith(message.chopped(3)), qPrintable(run.lines[0]));
    else
        QCOMPARE(run.lines[0], message);
    // This is where --help and --version print; a failure must put nothing there.
    QCOMPARE(run.output, QByteArray());
    // Nothing created (the missing layout included), nothing changed.
    QCOMPARE(QDir(mFolder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(fileBytes(path("keep.png")), QByteArray("a picture of the user's"));
}

void TestRender::fullDiskLeavesThePictureThere()
{
    if (::geteuid() != 0)
        QSKIP("mounting a small file system needs root");
    const QString disk = path("disk");
    QVERIFY(QDir().mkdir(disk));
    // A file system of 64 KiB inside the temporary folder. If the mount fails, the test ends here,
    // before the guard below exists, so nothing is unmounted that was not mounted.
    QCOMPARE(QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tessary-test", disk}), 0);
    // Runs on every way out, a failed check included, and so before the temporary folder is
    // deleted. With -l the folder is detached even while something still uses it.
    const auto unmount = qScopeGuard([&] { QProcess::execute("umount", {"-l", disk}); });
    // Must follow the mount: written earlier, the file would lie hidden beneath the small file
    // system.
    writeFile(disk + "/keep.bmp", "a picture of the user's");
    writeFile(path("stage.lay"), layoutBytes(Start {}));

    // A BMP file of the grid is 1.7 MiB: more than the disk holds.
    const Run run = render(mFolder->path(), {"stage.lay", "disk/keep.bmp"});

    QCOMPARE(run.status, 2);
    QCOMPARE(run.lines, QStringList {"tessary-render: disk/keep.bmp cannot be written: No space left on device."});
    QCOMPARE(fileBytes(disk + "/keep.bmp"), QByteArray("a picture of the user's"));
    // No half-written file may stay beside the old picture.
    QCOMPARE(QDir(disk).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList {"keep.bmp"});
}

void TestRender::checkNamesOnlyTheFilesWithProblems_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("status");

    const QString rowLine = "row.lay: Error with the y starting position, which is 40. It has been reset to 0.";
    const QString cellLine = "cells.lay: Element 1023 is 6. It has been set to 0.";
    const QString missingLine = "tessary-render: gone.lay cannot be opened: No such file or directory.";
    QTest::newRow("clean files say nothing") << QStringList {"clean.lay"} << QStringList() << 0;
    // Read as the editor reads them, and said so.
    QTest::newRow("files of the wrong length") << QStringList {"empty.lay", "short.lay", "long.lay", "clean.lay"}
        << QStringList {"empty.lay: 0 bytes, not 1032: the missing bytes read as 0",
                        "short.lay: 500 bytes, not 1032: the missing bytes read as 0",
                        "long.lay: 5000 bytes, not 1032: the bytes after the 1032nd are not part of the layout"}
        << 1;
    QTest::newRow("values out of range") << QStringList {"clean.lay", "row.lay", "cells.lay"}
        << QStringList {rowLine, cellLine} << 1;
    // The lines come in the order of the arguments, and the status is that of the worst file: 2
    // for the missing one outranks 1 for the values out of range.
    QTest::newRow("a missing file fails, the others are checked")
        << QStringList {"row.lay", "gone.lay", "clean.lay", "cells.lay"}
        << QStringList {rowLine, missingLine, cellLine} << 2;
}

void TestRender::checkNamesOnlyTheFilesWithProblems()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, lines);
    QFETCH(int, status);
    // The last column and row, 31, and a perfect of 999, all of which must pass without a line.
    writeFile(path("clean.lay"), layoutBytes(Start {2, 31, 31}, 999));
    writeFile(path("empty.lay"), QByteArray());
    // The other 524 cells and the start read as 0, which is in range, so the length is all there
    // is to report.
    writeFile(path("short.lay"), layoutBytes(Start {}).left(500));
    // Adds 3968 bytes of 7. The expected line speaks of the length alone, so these must not be
    // checked as cells.
    writeFile(path("long.lay"), layoutBytes(Start {}) + QByteArray(5000 - 1032, '\7'));
    QByteArray row = layoutBytes(Start {});
    row[1028] = char(40);
    writeFile(path("row.lay"), row);
    QByteArray cells = layoutBytes(Start {});
    // The last cell with the first value above the codes 0 to 5, to catch a check that stops one
    // short at either limit.
    cells[1023] = char(6);
    writeFile(path("cells.lay"), cells);
    const QStringList before = QDir(mFolder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const Run run = render(mFolder->path(), QStringList {"--check"} + files);

    QCOMPARE(run.lines, lines);
    QCOMPARE(run.status, status);
    // Checking must not create or remove a file, not even the missing gone.lay.
    QCOMPARE(QDir(mFolder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void TestRender::checkReadsANameThatIsNotUtf8()
{
    QByteArray layout = layoutBytes(Start {});
    // Something to report, as a layout without problems gives no line and its name would never be
    // shown.
    layout[0] = char(9);
    // Named by the shell, so the name's byte 0xFF reaches the program as it
    // is on the disk; the shell removes it again, as QDir cannot name it.
    writeFile(path("odd.lay"), layout);
    // Octal 377 is the byte 0xFF, and $0 is the program, the first argument after the script.
    // Status 99 marks a failure to make the file, which the program's own statuses in these tests
    // cannot be mistaken for. The status is kept before rm runs, because rm would replace it.
    const char *script = R"sh(name=$(printf 'odd\377.lay') && mv odd.lay "$name" || exit 99
                              "$0" --check "$name"; status=$?; rm -f "$name"; exit $status)sh";
    const Run checked = run(mFolder->path(), "sh", {"-c", script, TESSARY_RENDER});

    // The byte 0xFF never occurs in UTF-8, so the name in the line shows the replacement character
    // U+FFFD in its place.
    QCOMPARE(checked.lines, QStringList {QString::fromUtf8("odd\uFFFD.lay: Element 0 is 9. It has been set to 0.")});
    QCOMPARE(checked.status, 1);
}

void TestRender::helpAndVersion()
{
    const Run version = render(mFolder->path(), {"--version"});
    QCOMPARE(version.status, 0);
    QCOMPARE(version.output, QByteArray("tessary-render " TESSARY_VERSION "\n"));
    const Run help = render(mFolder->path(), {"--help"});
    QCOMPARE(help.status, 0);
    for (const char *form : {"tessary-render [--pictures DIR] [--grid] [--scale N] LAYOUT PICTURE",
                             "tessary-render [--pictures DIR] [--grid] --size N LAYOUT PICTURE",
                             "tessary-render [--pictures DIR] [--grid] [--scale N] --out-dir DIR LAYOUT...",
                             "tessary-render --check [--count-code K] LAYOUT...",
                             "tessary-render --stats LAYOUT...", "tessary-render --replace A=B LAYOUT...",
                             "tessary-render --text LAYOUT",
                             "tessary-render --from-text TEXT LAYOUT",
                             "tessary-render [--pictures DIR] [--grid] [--scale N] --diff OLD NEW [PICTURE]"})
        QVERIFY2(help.output.contains(form), qPrintable(QString::fromUtf8(help.output) + "\nlacks: " + form));

    // Every option --help lists heads a paragraph of the manual page too: the
    // line after a .TP names it, with troff's escaped hyphens.
    QFile manual(QStringLiteral(TESSARY_SOURCE_DIR "/packaging/man/tessary-render.1"));
    QVERIFY(manual.open(QIODevice::ReadOnly));
    const QStringList pageLines = QString::fromUtf8(manual.readAll()).split('\n');
    QString headings;
    // Starts at 1 because each step looks back at the line before.
    for (qsizetype i = 1; i < pageLines.size(); ++i) {
        if (pageLines[i - 1] == QLatin1String(".TP"))
            headings += QString(pageLines[i]).remove('\\') + '\n';
    }
    // Takes only an option that begins an indented line, with or without a short form: "  -h,
    // --help" gives --help. With the multiline option ^ matches at each line, and an option named
    // in the middle of a line is passed over.
    static const QRegularExpression optionName(QStringLiteral("^\\s+(?:-\\w, )?(--[a-z-]+)"),
                                               QRegularExpression::MultilineOption);
    QStringList listed;
    for (const QRegularExpressionMatch &match : optionName.globalMatch(QString::fromUtf8(help.output))) {
        listed << match.captured(1);
        QVERIFY2(headings.contains(match.captured(1)),
                 qPrintable("the manual page does not describe " + match.captured(1)));
    }
    // If the expression no longer fitted the layout of --help, the loop would find nothing and
    // check nothing. One option known to be there shows that the list was really read.
    QVERIFY2(listed.contains(QLatin1String("--from-text")), qPrintable("options read from --help: " + listed.join(' ')));
}

// The README shows docs/example.png as drawn from docs/example.lay with the
// picture set and grid lines; it must be what the program draws today.
void TestRender::readmePictureIsCurrent()
{
    const QString source = QStringLiteral(TESSARY_SOURCE_DIR);
    const Run run = render(mFolder->path(), {"--pictures", source + "/pictures", "--grid",
                                             source + "/docs/example.lay", "example.png"});
    QCOMPARE(run.lines, QStringList());
    QCOMPARE(run.status, 0);
    const QImage committed = QImage(source + "/docs/example.png").convertToFormat(QImage::Format_RGB32);
    // Compares pixels and not the bytes of the files, so another compression of the same picture
    // still passes.
    const QString difference = firstDifference(QImage(path("example.png")), committed, 1);
    QVERIFY2(difference.isEmpty(),
             qPrintable(difference + ": draw docs/example.png again with tessary-render --pictures pictures "
                                     "--grid docs/example.lay docs/example.png"));
}

// Starts without a window system, so the tests need no display. That is enough for QImage and for
// filling rectangles on it, but drawing text here would need a GUI application.
QTEST_GUILESS_MAIN(TestRender)
#include "test_render.moc"
