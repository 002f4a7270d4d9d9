// The gestures on the grid through the real window, offscreen: fill,
// rectangle and its Esc, selection and a mirrored stroke, each one step of
// the history, or none.
#include "editor/LayoutDocument.h"
#include "GridInput.h"
#include "WindowFixture.h"

#include "window/commands/EditorActions.h"

#include <QApplication>
#include <QScopeGuard>


namespace {

void drag(GridView *grid, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers)
{
    press(grid, cellCentre(from.x(), from.y()), Qt::LeftButton, {}, modifiers);
    move(grid, cellCentre(to.x(), to.y()), Qt::LeftButton);
    release(grid, cellCentre(to.x(), to.y()), Qt::LeftButton);
}

} // namespace

class TestGestures : public ShownWindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fill();
    void rectangleAndItsEsc();
    void escWithTheGestureKeysHeld_data();
    void escWithTheGestureKeysHeld();
    void selectionIsNoStep();
    void mirroredStroke();
    void marksShowInADarkPalette();
    void gridLinesShowOnEveryPictureAndPalette_data();
    void gridLinesShowOnEveryPictureAndPalette();
};

void TestGestures::init()
{
    openWindow();
}

void TestGestures::cleanup()
{
    closeWindow();
}

// A ring of code 1 around a hole: the fill from inside stays inside.
void TestGestures::fill()
{
    for (int k = 2; k <= 6; ++k) {
        for (QPoint cell : {QPoint(k, 2), QPoint(k, 6), QPoint(2, k), QPoint(6, k)})
            mDocument->setCell(cellIndex(cell.x(), cell.y()), 1);
    }
    QVERIFY(mDocument->recordStep());
    const Layout before = mDocument->layout();

    press(mUi->grid, cellCentre(4, 4), Qt::LeftButton, {}, Qt::ControlModifier);
    release(mUi->grid, cellCentre(4, 4), Qt::LeftButton);
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            const bool inside = column > 2 && column < 6 && row > 2 && row < 6;
            QCOMPARE(codeAt(*mDocument, column, row), inside ? CellCode(3) : before.cells[size_t(cellIndex(column, row))]);
        }
    }
    mDocument->undo();
    QVERIFY(mDocument->layout() == before);
}

void TestGestures::rectangleAndItsEsc()
{
    drag(mUi->grid, {6, 3}, {2, 5}, Qt::ShiftModifier);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column)
            QCOMPARE(codeAt(*mDocument, column, row), CellCode(column >= 2 && column <= 6 && row >= 3 && row <= 5 ? 3 : 0));
    }
    QCOMPARE(mDocument->stepCount(), 1);

    // Esc while the button is down drops the rectangle.
    press(mUi->grid, cellCentre(10, 10), Qt::LeftButton, {}, Qt::ShiftModifier);
    move(mUi->grid, cellCentre(12, 12), Qt::LeftButton);
    keys(*mWindow, Qt::Key_Escape, {});
    release(mUi->grid, cellCentre(12, 12), Qt::LeftButton);
    QCOMPARE(codeAt(*mDocument, 11, 11), CellCode(0));
    QCOMPARE(mDocument->stepCount(), 1);

    // Off the grid the rectangle stops at the edge.
    press(mUi->grid, cellCentre(30, 30), Qt::LeftButton, {}, Qt::ShiftModifier);
    move(mUi->grid, QPoint(900, 900), Qt::LeftButton);
    release(mUi->grid, QPoint(900, 900), Qt::LeftButton);
    QCOMPARE(codeAt(*mDocument, 31, 31), CellCode(3));
    QCOMPARE(codeAt(*mDocument, 29, 31), CellCode(0));
}

void TestGestures::escWithTheGestureKeysHeld_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("gesture");
    QTest::addColumn<Qt::KeyboardModifiers>("held");
    QTest::newRow("rectangle, Shift held") << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                           << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("selection, Ctrl+Shift held") << (Qt::ControlModifier | Qt::ShiftModifier)
                                                << (Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("selection, Ctrl held") << (Qt::ControlModifier | Qt::ShiftModifier)
                                          << Qt::KeyboardModifiers(Qt::ControlModifier);
}

// The keys go down and stay down as a user's do: Esc comes with them held,
// and the drag is dropped all the same.
void TestGestures::escWithTheGestureKeysHeld()
{
    QFETCH(Qt::KeyboardModifiers, gesture);
    QFETCH(Qt::KeyboardModifiers, held);
    const std::pair<Qt::KeyboardModifier, Qt::Key> keysOf[] = {{Qt::ControlModifier, Qt::Key_Control},
                                                                 {Qt::ShiftModifier, Qt::Key_Shift}};
    Qt::KeyboardModifiers down;
    for (const auto &[modifier, key] : keysOf) {
        if (held & modifier) {
            QTest::keyPress(mWindow->windowHandle(), key, down);
            down |= modifier;
        }
    }
    press(mUi->grid, cellCentre(10, 10), Qt::LeftButton, {}, gesture);
    move(mUi->grid, cellCentre(12, 12), Qt::LeftButton);
    QTest::keyClick(mWindow->windowHandle(), Qt::Key_Escape, held);
    release(mUi->grid, cellCentre(12, 12), Qt::LeftButton);
    for (const auto &[modifier, key] : keysOf) {
        if (held & modifier)
            QTest::keyRelease(mWindow->windowHandle(), key, down &= ~modifier);
    }
    QCOMPARE(mDocument->layout(), Layout());
    QCOMPARE(mDocument->selection(), QRect());
    QCOMPARE(mDocument->stepCount(), 0);
}

void TestGestures::selectionIsNoStep()
{
    drag(mUi->grid, {1, 1}, {3, 2}, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(mDocument->selection(), QRect(1, 1, 3, 2));
    QVERIFY(!mDocument->canUndo());
    QCOMPARE(mDocument->layout(), Layout());
    // Painting keeps it; Esc drops it.
    stroke(mUi->grid, {{9, 9}});
    QCOMPARE(mDocument->selection(), QRect(1, 1, 3, 2));
    keys(*mWindow, Qt::Key_Escape, {});
    QCOMPARE(mDocument->selection(), QRect());
}

void TestGestures::mirroredStroke()
{
    mWindow->actions().mirror[3]->trigger();   // both ways
    stroke(mUi->grid, {{3, 4}, {4, 4}});
    for (QPoint cell : {QPoint(3, 4), QPoint(28, 4), QPoint(3, 27), QPoint(28, 27), QPoint(4, 4), QPoint(27, 27)})
        QCOMPARE(codeAt(*mDocument, cell.x(), cell.y()), CellCode(3));
    QCOMPARE(mDocument->stepCount(), 1);
    // Ctrl+M steps on to Off; the start-position tool is never mirrored.
    keys(*mWindow, Qt::Key_M);
    QVERIFY(mWindow->actions().mirror[0]->isChecked());
    mUi->leftPalette[StartPositionTool]->click();
    stroke(mUi->grid, {{5, 6}});
    QCOMPARE(QPoint(mDocument->column(), mDocument->row()), QPoint(5, 6));
}

// In a dark palette, over the cell pictures, each mark is its highlight
// edged with the highlighted text's colour: at every pixel along a mirror
// axis and across the dragged rectangle's edge, both show.
void TestGestures::marksShowInADarkPalette()
{
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, QColor(35, 35, 35));
    QApplication::setPalette(dark);
    auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    QTRY_COMPARE(mUi->grid->palette().color(QPalette::Highlight), dark.color(QPalette::Highlight));
    mWindow->actions().clear->trigger();
    mWindow->actions().mirror[1]->trigger();   // left-right: the axis at x = 384
    press(mUi->grid, cellCentre(2, 2), Qt::LeftButton, {}, Qt::ShiftModifier);
    move(mUi->grid, cellCentre(5, 5), Qt::LeftButton);
    const QImage shown = mUi->grid->grab().toImage().convertToFormat(QImage::Format_RGB32);
    keys(*mWindow, Qt::Key_Escape, {});
    release(mUi->grid, cellCentre(5, 5), Qt::LeftButton);

    const QRgb mark = dark.color(QPalette::Highlight).rgb();
    const QRgb edge = dark.color(QPalette::HighlightedText).rgb();
    const auto both = [&](const QList<QPoint> &band) {
        bool marked = false;
        bool edged = false;
        for (QPoint at : band) {
            marked = marked || shown.pixel(at) == mark;
            edged = edged || shown.pixel(at) == edge;
        }
        return marked && edged;
    };
    for (int y = 0; y < 768; ++y)
        QVERIFY2(both({{382, y}, {383, y}, {384, y}, {385, y}}), qPrintable(QString::number(y)));
    // The rectangle's left edge, down its cells.
    for (int y = 2 * 24 + 4; y < 6 * 24 - 4; ++y)
        QVERIFY2(both({{48, y}, {49, y}, {50, y}, {51, y}}), qPrintable(QString::number(y)));
}

void TestGestures::gridLinesShowOnEveryPictureAndPalette_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("code");
    for (const bool dark : {false, true}) {
        for (int code = 0; code <= MaxCellCode; ++code)
            QTest::addRow("%s palette, code %d", dark ? "dark" : "light", code) << dark << code;
    }
}

// Along a line between cells of one picture, some of the line's pixels
// stand out from the picture beside them, whatever the picture and the
// palette: a line of one colour would vanish over a picture of that shade.
void TestGestures::gridLinesShowOnEveryPictureAndPalette()
{
    QFETCH(bool, dark);
    QFETCH(int, code);
    const QPalette before = QApplication::palette();
    auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    if (dark) {
        QPalette palette = before;
        palette.setColor(QPalette::Window, QColor(53, 53, 53));
        palette.setColor(QPalette::WindowText, Qt::white);
        QApplication::setPalette(palette);
        QTRY_COMPARE(mUi->grid->palette().color(QPalette::Window), QColor(53, 53, 53));
    }
    Layout filled;
    filled.cells.fill(CellCode(code));
    mDocument->pasteLayout(filled, QStringLiteral("Paste"));
    mUi->grid->setLinesVisible(true);
    const QImage shown = mUi->grid->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int y = 5 * CellPixels;
    int strongest = 0;
    for (int x = 5 * CellPixels + 1; x < 6 * CellPixels; ++x)
        strongest = std::max(strongest, std::abs(qGray(shown.pixel(x, y)) - qGray(shown.pixel(x, y + 1))));
    QVERIFY2(strongest >= 96, qPrintable(QString::number(strongest)));
}

QTEST_MAIN(TestGestures)
#include "test_gestures.moc"
