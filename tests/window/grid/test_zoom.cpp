// The grid at every zoom, through the real window offscreen: each gesture
// acts on the same cells as at 24 pixels a cell, the grid and what is drawn
// on it take the zoom's size, the zoom commands step through the zoom's
// sides and keep a point in place, and zoom is no step of the history.
#include "editor/GridGeometry.h"
#include "editor/LayoutDocument.h"
#include "GridInput.h"
#include "WindowFixture.h"

#include "window/EditorArea.h"
#include "window/commands/EditorActions.h"
#include "window/grid/GridPlace.h"

#include <QAccessible>
#include <QClipboard>
#include <QCursor>
#include <QScrollBar>
#include <QWheelEvent>

#include <functional>

namespace {

// The middle of a cell at the grid's present zoom.
QPoint centreOf(const GridView *grid, QPoint cell)
{
    return grid->cellSquare(cellIndex(cell.x(), cell.y())).center();
}

void dragAt(GridView *grid, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers)
{
    press(grid, centreOf(grid, from), Qt::LeftButton, {}, modifiers);
    move(grid, centreOf(grid, to), Qt::LeftButton);
    release(grid, centreOf(grid, to), Qt::LeftButton);
}

// What a gesture leaves: the layout and the selection.
struct Outcome
{
    Layout layout;
    QRect selection;
    bool operator==(const Outcome &other) const = default;
};

using Gesture = std::function<void(EditorWindow &, GridView *)>;

} // namespace

Q_DECLARE_METATYPE(Gesture)

class TestZoom : public ShownWindowTest
{
    Q_OBJECT

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }
    void gesturesFollowTheZoom_data();
    void gesturesFollowTheZoom();
    void drawingFollowsTheZoom();
    void commandsStepAndKeepThePoint();
    void wheelZoomsAroundThePointer();

private:
    Outcome outcomeAt(int side, const Gesture &gesture);
};

Outcome TestZoom::outcomeAt(int side, const Gesture &gesture)
{
    closeWindow();
    openWindow();
    mWindow->area()->gridPlace()->zoomTo(side, QPoint());
    // A wall down column 3, for the fill to stop at.
    for (int row = 0; row < GridRows; ++row)
        mDocument->setCell(cellIndex(3, row), 1);
    mDocument->recordStep();
    gesture(*mWindow, mUi->grid);
    return {mDocument->layout(), mDocument->selection()};
}

void TestZoom::gesturesFollowTheZoom_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<Gesture>("gesture");
    const QList<std::pair<const char *, Gesture>> gestures {
        {"press", [](EditorWindow &, GridView *grid) {
             press(grid, centreOf(grid, {5, 2}), Qt::LeftButton);
             release(grid, centreOf(grid, {5, 2}), Qt::LeftButton);
         }},
        // A stroke's move that skips cells paints those between.
        {"stroke", [](EditorWindow &, GridView *grid) {
             press(grid, centreOf(grid, {0, 5}), Qt::LeftButton);
             move(grid, centreOf(grid, {6, 6}), Qt::LeftButton);
             release(grid, centreOf(grid, {6, 6}), Qt::LeftButton);
         }},
        // Near a cell's edge, not its middle: the cell the pixel lies in.
        {"edge of a cell", [](EditorWindow &, GridView *grid) {
             const QRect square = grid->cellSquare(cellIndex(4, 4));
             press(grid, square.bottomRight(), Qt::LeftButton);
             release(grid, square.bottomRight(), Qt::LeftButton);
         }},
        {"fill", [](EditorWindow &, GridView *grid) {
             press(grid, centreOf(grid, {1, 1}), Qt::LeftButton, {}, Qt::ControlModifier);
             release(grid, centreOf(grid, {1, 1}), Qt::LeftButton);
         }},
        {"rectangle", [](EditorWindow &, GridView *grid) { dragAt(grid, {6, 3}, {4, 6}, Qt::ShiftModifier); }},
        {"selection", [](EditorWindow &, GridView *grid) {
             dragAt(grid, {1, 1}, {2, 4}, Qt::ControlModifier | Qt::ShiftModifier);
         }},
        {"paste under the pointer", [](EditorWindow &window, GridView *grid) {
             dragAt(grid, {3, 0}, {4, 1}, Qt::ControlModifier | Qt::ShiftModifier);
             window.actions().copy->trigger();
             QCursor::setPos(grid->mapToGlobal(centreOf(grid, {5, 4})));
             window.actions().paste->trigger();
         }},
        // Dragging the marker moves the start.
        {"marker", [](EditorWindow &window, GridView *grid) {
             window.document().setColumn(2);
             window.document().setRow(1);
             dragAt(grid, {2, 1}, {5, 5}, {});
         }},
    };
    for (int side : GridPlace::ZoomSteps) {
        for (const auto &[name, gesture] : gestures)
            QTest::addRow("%d px, %s", side, name) << side << gesture;
    }
}

void TestZoom::gesturesFollowTheZoom()
{
    QFETCH(int, side);
    QFETCH(Gesture, gesture);
    const Outcome designed = outcomeAt(CellPixels, gesture);
    const Outcome zoomed = outcomeAt(side, gesture);
    QCOMPARE(mUi->grid->cellSide(), side);
    QVERIFY(zoomed.layout == designed.layout);
    QCOMPARE(zoomed.selection, designed.selection);
    // Something happened: the gesture is not a no-op at 24 pixels either.
    QVERIFY(!(designed == outcomeAt(CellPixels, [](EditorWindow &, GridView *) {})));
}

// Cells, marker, lines and outlines grow with the cells: at 48 pixels the
// grid is the picture at 24 pixels with each pixel doubled.
void TestZoom::drawingFollowsTheZoom()
{
    mUi->gridLinesCheck->setChecked(true);
    stroke(mUi->grid, {{1, 1}, {2, 1}});
    mDocument->setColumn(4);
    mDocument->setRow(3);
    const QImage designed = mUi->grid->grab(QRect(0, 0, 6 * 24, 6 * 24)).toImage();

    mWindow->actions().zoomIn->trigger();
    mWindow->actions().zoomIn->trigger();
    QCOMPARE(mUi->grid->cellSide(), 48);
    QCOMPARE(mUi->grid->size(), QSize(32 * 48 + 1, 32 * 48 + 1));
    QCOMPARE(mUi->grid->markerRect(), QRect(4 * 48, 3 * 48, 48, 48));
    const QImage zoomed = mUi->grid->grab(QRect(0, 0, 6 * 48, 6 * 48)).toImage();
    // The lines stay one pixel wide: compare the cells' inner pixels only.
    for (int y = 0; y < designed.height(); ++y) {
        for (int x = 0; x < designed.width(); ++x) {
            if (x % 24 == 0 || y % 24 == 0)
                continue;
            QCOMPARE(zoomed.pixel(2 * x, 2 * y), designed.pixel(x, y));
            QCOMPARE(zoomed.pixel(2 * x + 1, 2 * y + 1), designed.pixel(x, y));
        }
    }
    for (int x = 0; x < zoomed.width(); x += 48)
        QCOMPARE(zoomed.pixel(x, 30), designed.pixel(0, 15));
    // The accessible cells take the zoom's squares.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(mUi->grid);
    QAccessibleInterface *cell = table->tableInterface()->cellAt(3, 2);
    QCOMPARE(cell->rect().size(), QSize(48, 48));
    QCOMPARE(cell->rect().topLeft(), mUi->grid->mapToGlobal(QPoint(2 * 48, 3 * 48)));
    QVERIFY(!mDocument->canRedo());
    QCOMPARE(mDocument->stepCount(), 1);
}

void TestZoom::commandsStepAndKeepThePoint()
{
    const EditorActions &actions = mWindow->actions();
    QList<int> sides;
    for (int k = 0; k < 5; ++k) {
        actions.zoomIn->trigger();
        sides << mUi->grid->cellSide();
    }
    QCOMPARE(sides, QList<int>({32, 48, 72, 96, 96}));
    QVERIFY(!actions.zoomIn->isEnabled());

    // The middle of what shows stays where it is on the grid, to a pixel at
    // 24 pixels a cell.
    GridPlace *place = mWindow->area()->gridPlace();
    place->horizontalScrollBar()->setValue(1000);
    place->verticalScrollBar()->setValue(1111);
    // The scroll bars that the zoom brought are laid out first.
    QCoreApplication::sendPostedEvents();
    auto middle = [&] {
        const QPoint shown = mUi->grid->mapFrom(place->viewport(), place->viewport()->rect().center());
        return QPointF(shown) * CellPixels / mUi->grid->cellSide();
    };
    const QPointF before = middle();
    keys(*mWindow, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(mUi->grid->cellSide(), 72);
    QVERIFY((middle() - before).manhattanLength() <= 1);

    keys(*mWindow, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(mUi->grid->cellSide(), 24);
    QVERIFY(!actions.actualSize->isEnabled());
    for (int k = 0; k < 4; ++k)
        actions.zoomOut->trigger();
    QCOMPARE(mUi->grid->cellSide(), 12);
    QVERIFY(!actions.zoomOut->isEnabled());
    // The place holds the grid at 24 pixels a cell and no more.
    actions.zoomToFit->trigger();
    QCOMPARE(mUi->grid->cellSide(), 24);
    QVERIFY(!mDocument->canUndo());
}

void TestZoom::wheelZoomsAroundThePointer()
{
    const QPoint pointer = centreOf(mUi->grid, {10, 20}) + QPoint(5, -3);
    const QPoint onScreen = mUi->grid->mapToGlobal(pointer);
    QWheelEvent wheel(pointer, onScreen, {}, QPoint(0, QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(mUi->grid, &wheel);
    QCOMPARE(mUi->grid->cellSide(), 32);
    // The same point of the same cell is under the pointer.
    const QPoint after = mUi->grid->mapFromGlobal(onScreen);
    QCOMPARE(mUi->grid->cellAt(after), QPoint(10, 20));
    QCOMPARE(after, pointer * 32 / 24);

    // Without Ctrl the grid leaves the wheel to its place, which scrolls.
    QWheelEvent plain(after, onScreen, {}, QPoint(0, -QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(mUi->grid, &plain);
    QCOMPARE(mUi->grid->cellSide(), 32);
    QVERIFY(!plain.isAccepted());
}

QTEST_MAIN(TestZoom)
#include "test_zoom.moc"
