// Painting on the real grid widget with Qt's mouse events: the buttons'
// tools, strokes under pointer capture, the marker taking the presses over
// its area, and the repaint of only the cells that were set.
#include "editor/LayoutDocument.h"
#include "GridInput.h"
#include "WindowFixture.h"

#include "pictures/PictureSet.h"
#include "window/grid/GridView.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QToolButton>

namespace {

// Gathers the regions that the grid repaints.
class PaintSpy : public QObject
{
public:
    // The filter is installed on the widget alone, so paints of its children or its window are not
    // gathered. Qt drops the filter when the spy is destroyed, so a spy on the stack needs no
    // removal.
    explicit PaintSpy(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Regions add up over several paint events until a test resets them, so a repaint split in
        // two still compares as one region.
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // False passes the event on: the grid still paints while it is watched.
        return false;
    }
    QRegion painted;
};

} // namespace

// Each test gets a fresh window from init() and drives the grid with mouse events, then compares
// the document's codes with what the grid shows for them.
class TestPainting : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void threeButtonsThreeTools();
    void strokeUnderCapture();
    void pressesOnTheMarker();
    void largeMarkerTakesItsWholeArea();
    void startPositionTool();
    void moveRepaintsOnlyItsCell();
    void pictureMessageWaitsForTheRelease();

private:
    // Owns the window and its controls; the three pointers below are borrowed from it and dangle
    // after cleanup() until the next init().
    std::unique_ptr<WindowFixture> mFixture;
    EditorWindow *mWindow = nullptr;
    const WindowControls *mUi = nullptr;
    GridView *mGrid = nullptr;
    // Decodes the fixture's own file at each call, so the expected picture follows whatever a test
    // has done to that file.
    QImage picture(int code) const { return decodedPicture(mFixture->picturePath(QStringLiteral("%1.gif").arg(code))); }
};

void TestPainting::init()
{
    mFixture = std::make_unique<WindowFixture>();
    mWindow = mFixture->window.get();
    mUi = mFixture->ui.get();
    mGrid = mUi->grid;
    mWindow->show();
    QApplication::setActiveWindow(mWindow);
    // Waits until the window is really on screen, so that the tests' events and repaints do not
    // run ahead of it.
    QVERIFY(QTest::qWaitForWindowExposed(mWindow));
}

void TestPainting::cleanup()
{
    mFixture.reset();
}

void TestPainting::threeButtonsThreeTools()
{
    QTest::mouseClick(mUi->leftPalette[3], Qt::LeftButton);
    QTest::mouseClick(mUi->wheelPalette[4], Qt::LeftButton);
    QTest::mouseClick(mUi->rightPalette[5], Qt::LeftButton);
    // With Click & Draw off, each press stands alone and leaves no stroke behind, which the last
    // check relies on.
    mUi->clickAndDrawCheck->setChecked(false);

    const std::array<std::pair<Qt::MouseButton, int>, 3> presses {
        {{Qt::LeftButton, 3}, {Qt::MiddleButton, 4}, {Qt::RightButton, 5}}};
    int column = 0;
    for (const auto &[button, code] : presses) {
        press(mGrid, cellCentre(column, 2), button);
        release(mGrid, cellCentre(column, 2), button);
        QCOMPARE(mWindow->document().cell(cellIndex(column, 2)), CellCode(code));
        QCOMPARE(mGrid->cellPicture(cellIndex(column, 2)), picture(code));
        // Each button gets its own empty cell: code 3 lands in column 0, code 4 in column 1, code
        // 5 in column 2.
        ++column;
    }
    QVERIFY(!mWindow->tools().isDrawing());
}

void TestPainting::strokeUnderCapture()
{
    QTest::mouseClick(mUi->leftPalette[2], Qt::LeftButton);
    press(mGrid, cellCentre(1, 10), Qt::LeftButton);
    QVERIFY(mWindow->tools().isDrawing());
    // A quick move across the row, out of the grid into the panel, and back
    // in on another row: the grid keeps the pointer.
    move(mGrid, cellCentre(6, 10), Qt::LeftButton);
    // The grid is 32 * 24 = 768 pixels wide, so x = 900 is outside it, at the height of row 10's
    // middle. The change to row 12 happens out there, which is why row 11 stays unpainted.
    move(mGrid, QPoint(900, 10 * 24 + 12), Qt::LeftButton);
    move(mGrid, QPoint(900, 12 * 24 + 12), Qt::LeftButton);
    move(mGrid, cellCentre(30, 12), Qt::LeftButton);
    // A second button neither paints nor ends the stroke.
    press(mGrid, cellCentre(0, 0), Qt::RightButton, Qt::LeftButton);
    release(mGrid, cellCentre(0, 0), Qt::RightButton, Qt::LeftButton);
    QVERIFY(mWindow->tools().isDrawing());
    // The release ends the stroke without drawing a line to its own position: no cell on the way
    // to the top left corner is painted.
    release(mGrid, QPoint(-50, -50), Qt::LeftButton);
    QVERIFY(!mWindow->tools().isDrawing());

    // Every cell that the pointer passed on the grid, and no other.
    for (int i = 0; i < CellCount; ++i) {
        // Row 10 is painted from column 1 to the right edge, though the mouse reported only
        // columns 1 and 6 there; row 12 gets columns 31 and 30 on the way back in.
        const bool passed = (cellRow(i) == 10 && cellColumn(i) >= 1) || (cellRow(i) == 12 && cellColumn(i) >= 30);
        QCOMPARE(mWindow->document().cell(i), CellCode(passed ? 2 : 0));
    }
    QCOMPARE(mGrid->cellPicture(cellIndex(4, 10)), picture(2));
}

void TestPainting::pressesOnTheMarker()
{
    mWindow->document().setColumn(3);
    mWindow->document().setRow(4);
    QTest::mouseClick(mUi->leftPalette[5], Qt::LeftButton);
    QCOMPARE(mGrid->controlAt(cellCentre(3, 4)), GridView::Marker);

    // A stroke begun on the marker takes its anchor there.
    press(mGrid, cellCentre(3, 4), Qt::LeftButton);
    move(mGrid, cellCentre(5, 4), Qt::LeftButton);
    release(mGrid, cellCentre(5, 4), Qt::LeftButton);
    for (int column = 3; column <= 5; ++column)
        QCOMPARE(mWindow->document().cell(cellIndex(column, 4)), CellCode(5));
    // Painting under the marker does not move it: 3 * 24 = 72 and 4 * 24 = 96.
    QCOMPARE(mGrid->markerRect().topLeft(), QPoint(72, 96));
}

void TestPainting::largeMarkerTakesItsWholeArea()
{
    // A marker picture of two cells square covers its neighbours; presses
    // there act on the marker's own cell.
    QImage big(48, 48, QImage::Format_ARGB32);
    big.fill(Qt::red);
    QVERIFY(big.save(mFixture->picturePath("zoduv1.gif.png"), "PNG"));
    // QFile::rename() does not overwrite, so the old picture has to go first.
    QFile::remove(mFixture->picturePath("zoduv1.gif"));
    QVERIFY(QFile::rename(mFixture->picturePath("zoduv1.gif.png"), mFixture->picturePath("zoduv1.gif")));
    mWindow->document().setColumn(10);
    mWindow->document().setRow(10);
    mWindow->document().setOrientation(1);
    // The corner is the start's cell, 10 * 24 = 240; the size is the picture's, not one cell's.
    QCOMPARE(mGrid->markerRect(), QRect(240, 240, 48, 48));

    mUi->clickAndDrawCheck->setChecked(false);
    QTest::mouseClick(mUi->rightPalette[1], Qt::LeftButton);
    // The centre of cell (11, 11) is at 276, inside the marker's 240 to 287 both ways.
    press(mGrid, cellCentre(11, 11), Qt::RightButton);
    release(mGrid, cellCentre(11, 11), Qt::RightButton);
    QCOMPARE(mWindow->document().cell(cellIndex(10, 10)), CellCode(1));
    QCOMPARE(mWindow->document().cell(cellIndex(11, 11)), CellCode(0));
}

void TestPainting::startPositionTool()
{
    QTest::mouseClick(mUi->wheelPalette[6], Qt::LeftButton);
    press(mGrid, cellCentre(20, 7), Qt::MiddleButton);
    move(mGrid, cellCentre(22, 7), Qt::MiddleButton);
    release(mGrid, cellCentre(22, 7), Qt::MiddleButton);
    // The press alone places the start; the move to column 22 does not drag it along.
    QCOMPARE(mWindow->document().column(), 20);
    QCOMPARE(mWindow->document().row(), 7);
    QCOMPARE(mGrid->markerRect().topLeft(), QPoint(480, 168));
    QVERIFY(!mWindow->tools().isDrawing());
    for (int i = 0; i < CellCount; ++i)
        QVERIFY(mGrid->cellPicture(i).isNull());
}

void TestPainting::moveRepaintsOnlyItsCell()
{
    QTest::mouseClick(mUi->leftPalette[4], Qt::LeftButton);
    press(mGrid, cellCentre(8, 8), Qt::LeftButton);
    // Flushes the repaint of the pressed cell before the spy exists, or it would be counted with
    // the move's.
    QApplication::processEvents();
    PaintSpy spy(mGrid);
    move(mGrid, cellCentre(9, 8), Qt::LeftButton);
    QApplication::processEvents();
    QCOMPARE(spy.painted, QRegion(9 * 24, 8 * 24, 24, 24));

    // Moving within the cell sets it again, and repaints it again.
    spy.painted = QRegion();
    move(mGrid, cellCentre(9, 8) + QPoint(3, 3), Qt::LeftButton);
    QApplication::processEvents();
    QCOMPARE(spy.painted, QRegion(9 * 24, 8 * 24, 24, 24));
    release(mGrid, cellCentre(9, 8), Qt::LeftButton);
}

void TestPainting::pictureMessageWaitsForTheRelease()
{
    // The file goes before code 4 is first painted in this window.
    QVERIFY(QFile::remove(mFixture->picturePath("4.gif")));
    QTest::mouseClick(mUi->leftPalette[4], Qt::LeftButton);
    press(mGrid, cellCentre(0, 0), Qt::LeftButton);
    move(mGrid, cellCentre(3, 0), Qt::LeftButton);
    QVERIFY(mFixture->reports.isEmpty());
    QVERIFY(mWindow->tools().isDrawing());
    release(mGrid, cellCentre(3, 0), Qt::LeftButton);
    // Four cells lack their picture, yet the stroke gives one report.
    QCOMPARE(mFixture->reports.size(), 1);
    QVERIFY(mFixture->reports.first().contains(QLatin1String("4.gif")));
    // The codes are set all the same; only the display falls back. In row 0 a cell's index equals
    // its column.
    for (int column = 0; column <= 3; ++column) {
        QCOMPARE(mWindow->document().cell(column), CellCode(4));
        QCOMPARE(mGrid->cellPicture(column), PictureSet::standIn());
    }
}

QTEST_MAIN(TestPainting)
#include "test_painting.moc"
