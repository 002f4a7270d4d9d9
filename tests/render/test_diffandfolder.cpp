// tessary-render comparing two layouts (--diff) and drawing many into a
// folder (--out-dir), run as a user runs it, with a picture set of solid
// colours so that the pictures can be checked pixel by pixel.
#include "RenderFixture.h"
#include "layout/LayoutCodec.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// qRgb sets alpha to 255, as do the pixels of the RGB32 images from picture(), so the values
// compare directly.
const QRgb Black = qRgb(0, 0, 0);
const QRgb Magenta = qRgb(255, 0, 255);

// Cells striped by row, the start at (3, 4) facing up, 120 rings.
Layout baseLayout()
{
    Layout layout;
    // Row 0 holds code 0, row 9 code 0 and row 31 code 1; the old codes in the expected lines of
    // the diff come from this. The orientation is left at Layout's default, which those lines call
    // up.
    for (int index = 0; index < CellCount; ++index)
        layout.cells[size_t(index)] = CellCode(cellRow(index) % 3);
    layout.column = 3;
    layout.row = 4;
    layout.perfectCount = 120;
    return layout;
}

// The layout is taken by value, so the caller's stays as it was and calls can be nested to change
// several cells.
Layout withCell(Layout layout, int column, int row, int code)
{
    layout.cells[size_t(cellIndex(column, row))] = CellCode(code);
    return layout;
}

// Sets four values at once, so a caller must repeat those that are to stay: 1, 3, 4, 120 on the
// base layout changes the orientation alone.
Layout withStart(Layout layout, int orientation, int column, int row, int perfect)
{
    layout.orientation = orientation;
    layout.column = column;
    layout.row = row;
    layout.perfectCount = perfect;
    return layout;
}

QImage picture(const QString &path)
{
    // A file that is missing or is no picture gives a null image, which folderOfPictures relies
    // on. RGB32 drops the alpha, so later comparisons are of colours alone.
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// Whether the square of cell (column, row) is the same in both pictures,
// leaving out inset pixels at its edges.
bool sameCell(const QImage &a, const QImage &b, int column, int row, int inset = 0)
{
    // Cells are 24 pixels wide, so this fits pictures drawn at the plain scale. An inset of 4
    // leaves the inner 16 x 16 pixels.
    for (int y = row * 24 + inset; y < (row + 1) * 24 - inset; ++y) {
        for (int x = column * 24 + inset; x < (column + 1) * 24 - inset; ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
        }
    }
    return true;
}

// The colour of the ring inset pixels inside the square of cell (column,
// row), or 0 when the ring is not of one colour.
QRgb ringColour(const QImage &image, int column, int row, int inset)
{
    const QRect ring = QRect(column * 24, row * 24, 24, 24).adjusted(inset, inset, -inset, -inset);
    const QRgb colour = image.pixel(ring.topLeft());
    // One k walks the four sides together, which works because the ring is square. QRect's right
    // and bottom are the last pixels inside it, so the corners are included.
    for (int k = 0; k < ring.width(); ++k) {
        for (QPoint p : {QPoint(ring.left() + k, ring.top()), QPoint(ring.left() + k, ring.bottom()),
                         QPoint(ring.left(), ring.top() + k), QPoint(ring.right(), ring.top() + k)}) {
            if (image.pixel(p) != colour)
                return 0;
        }
    }
    // Even black has alpha 255 in an RGB32 image, so a real colour is never mistaken for the 0 of
    // a mixed ring.
    return colour;
}

} // namespace

// Lets a Layout be stored in a QVariant, as the data column "after" needs.
Q_DECLARE_METATYPE(Layout)

class TestDiffAndFolder : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again for each data row, so no row sees the
    // files of another.
    void init();

    void diffNamesEachDifference_data();
    void diffNamesEachDifference();
    void diffOfAFileThatCannotBeRead();
    void diffPictureMarksWhatChanged_data();
    void diffPictureMarksWhatChanged();
    void folderOfPictures();
    void folderRefusesTwoPicturesOfOneName();
    void argumentsThatMakeNoSense_data();
    void argumentsThatMakeNoSense();

private:
    std::unique_ptr<QTemporaryDir> mFolder;
    QString path(const QString &name) const { return mFolder->filePath(name); }
    void writeLayout(const QString &name, const Layout &layout) { writeFile(path(name), layoutFileBytes(layout)); }
};

void TestDiffAndFolder::init()
{
    // Replacing the pointer destroys the previous QTemporaryDir, which removes its folder.
    mFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(mFolder->isValid());
    writePictureSet(mFolder->path());
}

void TestDiffAndFolder::diffNamesEachDifference_data()
{
    QTest::addColumn<Layout>("after");
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<int>("status");

    const Layout base = baseLayout();
    QTest::newRow("same") << base << QByteArray() << 0;
    // Differences are expected row by row: column 31 of row 0 comes before column 2 of row 9.
    QTest::newRow("cells") << withCell(withCell(base, 31, 0, 5), 2, 9, 4)
                           << QByteArray("cell 31 0: 0 -> 5\ncell 2 9: 0 -> 4\n") << 1;
    // The start is told as a pair even when only its column moved, so the row 4 appears on both
    // sides.
    QTest::newRow("start values") << withStart(base, 3, 30, 4, 0)
                                  << QByteArray("orientation up -> right\nstart 3 4 -> 30 4\nperfect 120 -> 0\n") << 1;
    // The start and the perfect count repeat the base values and must not be told. Cell lines come
    // before the start values.
    QTest::newRow("both") << withStart(withCell(base, 0, 31, 3), 1, 3, 4, 120)
                          << QByteArray("cell 0 31: 1 -> 3\norientation up -> left\n") << 1;
}

void TestDiffAndFolder::diffNamesEachDifference()
{
    QFETCH(Layout, after);
    QFETCH(QByteArray, lines);
    QFETCH(int, status);
    writeLayout("old.lay", baseLayout());
    writeLayout("new.lay", after);

    // The bare names work because run() makes the temporary folder the program's working
    // directory.
    const Run diff = render(mFolder->path(), {"--diff", "old.lay", "new.lay"});
    QCOMPARE(diff.output, lines);
    QCOMPARE(diff.lines, QStringList());
    QCOMPARE(diff.status, status);
}

void TestDiffAndFolder::diffOfAFileThatCannotBeRead()
{
    writeLayout("old.lay", baseLayout());
    // The missing file is tried on either side, and once with a picture asked for as well.
    for (const QStringList &arguments : {QStringList {"--diff", "old.lay", "missing.lay"},
                                         QStringList {"--diff", "missing.lay", "old.lay", "diff.png"}}) {
        const Run diff = render(mFolder->path(), arguments);
        // Status 2 keeps a failure apart from 1, which means that the layouts differ.
        QCOMPARE(diff.status, 2);
        QCOMPARE(diff.output, QByteArray());
        QCOMPARE(diff.lines.size(), 1);
        QVERIFY2(diff.lines[0].contains("missing.lay"), qPrintable(diff.lines[0]));
        // Matters for the second round, which names diff.png: a failed diff must leave no picture
        // behind.
        QVERIFY(!QFile::exists(path("diff.png")));
    }
}

void TestDiffAndFolder::diffPictureMarksWhatChanged_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::newRow("start moved along its row") << QPoint(20, 4);
    QTest::newRow("start moved along its column") << QPoint(3, 25);
    QTest::newRow("start moved along both") << QPoint(20, 25);
}

// The picture is NEW as drawn plainly, but for a frame around each changed
// cell and a cross over the start that was, at (3, 4).
void TestDiffAndFolder::diffPictureMarksWhatChanged()
{
    QFETCH(QPoint, start);
    // Cell (10, 12) goes from 0 to 5, as 12 % 3 is 0. The start turns as well as moves, and the
    // perfect count stays.
    const Layout after = withStart(withCell(baseLayout(), 10, 12, 5), 2, start.x(), start.y(), 120);
    writeLayout("old.lay", baseLayout());
    writeLayout("new.lay", after);
    // The plain drawing of the new layout is the reference for the pixels compared below.
    QCOMPARE(render(mFolder->path(), {"new.lay", "plain.png"}).status, 0);
    const Run diff = render(mFolder->path(), {"--diff", "old.lay", "new.lay", "diff.png"});
    QCOMPARE(diff.lines, QStringList());
    QCOMPARE(diff.status, 1);

    const QImage plain = picture(path("plain.png"));
    const QImage marked = picture(path("diff.png"));
    QCOMPARE(marked.size(), QSize(768, 768));
    for (int row = 0; row < 32; ++row) {
        for (int column = 0; column < 32; ++column) {
            // Only the changed cell and the old start are left out. The new start, (20, 4) in the
            // first row, is still compared, so it must carry no mark of its own.
            if ((column == 10 && row == 12) || (column == 3 && row == 4))
                continue;
            QVERIFY2(sameCell(plain, marked, column, row), qPrintable(QStringLiteral("cell %1 %2").arg(column).arg(row)));
        }
    }
    // The frame from the outside in, four pixels wide; the cell inside it must be untouched.
    const QRgb frame[] = {Black, Magenta, Magenta, Black};
    for (int inset = 0; inset < 4; ++inset)
        QCOMPARE(ringColour(marked, 10, 12, inset), frame[inset]);
    QVERIFY(sameCell(plain, marked, 10, 12, 4));
    // The middle of the old start's cell is pixel (84, 108), where the cross must pass. The next
    // check shows that the magenta is not there without the diff.
    QCOMPARE(marked.pixel(3 * 24 + 12, 4 * 24 + 12), Magenta);
    QVERIFY(plain.pixel(3 * 24 + 12, 4 * 24 + 12) != Magenta);
}

// Every layout that can be read is drawn, as the drawing command draws it,
// and the status is the worst of them: a layout that cannot be read and a
// picture that cannot be written (its name is a folder) are each told in a
// line of their own, and the others are drawn all the same.
void TestDiffAndFolder::folderOfPictures()
{
    constexpr int Missing = 17;
    constexpr int Unwritable = 5;
    const QString blocked = QStringLiteral("pictures/drawn/stage%1.v2.png").arg(Unwritable);
    // A folder under the picture's own name makes writing stage5.v2.png fail. It also creates
    // pictures/drawn beforehand.
    QVERIFY(QDir(mFolder->path()).mkpath(blocked));
    QStringList arguments {"--scale", "2", "--out-dir", "pictures/drawn"};
    for (int k = 0; k < 50; ++k) {
        if (k == Missing) {
            arguments << "missing.lay";
            continue;
        }
        const QString name = QStringLiteral("stage%1.v2.lay").arg(k);
        // Each layout has its one cell of code 3 in a different place, (1, 1) for k = 33, so a
        // picture saved under the wrong name would be noticed.
        writeLayout(name, withCell(Layout(), k % 32, k / 32, 3));
        arguments << name;
    }
    const Run drawn = render(mFolder->path(), arguments);
    QCOMPARE(drawn.status, 2);
    QCOMPARE(drawn.lines.size(), 2);
    // The unreadable layout is told first although it is number 17 and the unwritable picture
    // number 5, so this order does not follow the arguments.
    QVERIFY2(drawn.lines[0].contains("missing.lay"), qPrintable(drawn.lines[0]));
    QVERIFY2(drawn.lines[1].contains(blocked), qPrintable(drawn.lines[1]));

    const QDir folder(path("pictures/drawn"));
    // 50 less the two failures; QDir::Files leaves out the folder that blocks stage5.v2.png.
    QCOMPARE(folder.entryList(QDir::Files).size(), 48);
    for (int k = 0; k < 50; ++k) {
        // Only the last suffix gives way to .png; the .v2 stays in the name.
        const QImage image = picture(folder.filePath(QStringLiteral("stage%1.v2.png").arg(k)));
        if (k == Missing || k == Unwritable) {
            QVERIFY(image.isNull());
            continue;
        }
        QCOMPARE(image.size(), QSize(1536, 1536));
        // At scale 2 a cell is 48 pixels wide, so for k = 33 the centre is (72, 72). The pixel 48
        // below it lies in the next row's cell, which still has code 0.
        const QPoint centre((k % 32) * 48 + 24, (k / 32) * 48 + 24);
        QCOMPARE(QColor(image.pixel(centre)), CellColours[3]);
        QCOMPARE(QColor(image.pixel(centre + QPoint(0, 48))), CellColours[0]);
    }
    // One picture is drawn again by the plain command with the same scale, and the two must agree
    // pixel by pixel.
    QCOMPARE(render(mFolder->path(), {"--scale", "2", "stage33.v2.lay", "one.png"}).status, 0);
    QCOMPARE(picture(folder.filePath("stage33.v2.png")), picture(path("one.png")));
}

void TestDiffAndFolder::folderRefusesTwoPicturesOfOneName()
{
    QVERIFY(QDir(mFolder->path()).mkpath("a") && QDir(mFolder->path()).mkpath("b"));
    writeLayout("a/stage.lay", Layout());
    // The layouts differ in both folder and suffix, yet only the base name goes into the picture's
    // name, so they collide.
    writeLayout("b/stage.dat", Layout());
    const Run drawn = render(mFolder->path(), {"--out-dir", "drawn", "a/stage.lay", "b/stage.dat"});
    QCOMPARE(drawn.status, 2);
    QCOMPARE(drawn.lines,
             QStringList {"tessary-render: --out-dir: a/stage.lay and b/stage.dat would both be drawn to stage.png. "
                          "See --help."});
    // The refusal must come before any work: not even the output folder is created.
    QVERIFY(!QFile::exists(path("drawn")));
}

void TestDiffAndFolder::argumentsThatMakeNoSense_data()
{
    // None of the layout or text files named here is written, so the arguments alone must be what
    // is refused.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("two modes") << QStringList {"--text", "--check", "a.lay"};
    QTest::newRow("text of two") << QStringList {"--text", "a.lay", "b.lay"};
    QTest::newRow("text with grid") << QStringList {"--grid", "--text", "a.lay"};
    QTest::newRow("from-text, no layout") << QStringList {"--from-text", "a.txt"};
    QTest::newRow("from-text with scale") << QStringList {"--scale", "2", "--from-text", "a.txt", "a.lay"};
    QTest::newRow("diff of one") << QStringList {"--diff", "a.lay"};
    QTest::newRow("diff of four") << QStringList {"--diff", "a.lay", "b.lay", "c.png", "d.png"};
    // With --diff alone, two layouts are enough; it is --grid without a picture to draw it on that
    // makes this wrong.
    QTest::newRow("diff, grid, no picture") << QStringList {"--grid", "--diff", "a.lay", "b.lay"};
    QTest::newRow("out-dir, no layout") << QStringList {"--out-dir", "drawn"};
    QTest::newRow("out-dir and diff") << QStringList {"--out-dir", "drawn", "--diff", "a.lay", "b.lay"};
}

void TestDiffAndFolder::argumentsThatMakeNoSense()
{
    QFETCH(QStringList, arguments);
    const Run run = render(mFolder->path(), arguments);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.lines.size(), 1);
    // The beginning and the end are fixed while the reason between them is free, so rewording a
    // reason does not break the rows.
    QVERIFY2(run.lines[0].startsWith("tessary-render: ") && run.lines[0].endsWith(" See --help."),
             qPrintable(run.lines[0]));
    QCOMPARE(run.output, QByteArray());
}

// No GUI application is needed here: the test only reads and compares images, and tessary-render
// runs as a process of its own.
QTEST_GUILESS_MAIN(TestDiffAndFolder)
#include "test_diffandfolder.moc"
