// The grid painted with the keyboard: the cell cursor's moves, digits, Space
// and its strokes, Shift selections, and the grid's place in the tab chain.
#include "GridInput.h"
#include "WindowFixture.h"

#include "editor/LayoutDocument.h"
#include "editor/Mirror.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

int cellIndex(QPoint cell)
{
    return cell.y() * 32 + cell.x();
}

} // namespace

class TestGridKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cursorStartsAtTheStartAndFollowsPresses();
    void movesOfTheCursor_data();
    void movesOfTheCursor();
    void digitsPaintOneStep();
    void spaceStrokePaintsWhatTheCursorEnters();
    void spaceStrokeEndsWhenTheGridLosesTheKeyboard();
    void spacePlacesTheStart();
    void shiftSelects();
    void tabReachesTheGridLast();

private:
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(mGrid, key, modifiers); }
    // A key event as the window system sends it, repeats included.
    void send(QEvent::Type type, Qt::Key key, bool autoRepeat = false)
    {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(mGrid, &event);
    }
    void focusAt(QPoint cell);
    LayoutDocument &document() { return mFixture->window->document(); }

    std::unique_ptr<WindowFixture> mFixture;
    GridView *mGrid = nullptr;
};

void TestGridKeys::init()
{
    mFixture = std::make_unique<WindowFixture>();
    QVERIFY(mFixture->showActive());
    mGrid = mFixture->ui->grid;
    // The left button paints code 2.
    QTest::mouseClick(mFixture->ui->leftPalette[2], Qt::LeftButton);
}

void TestGridKeys::cleanup()
{
    mFixture.reset();
}

// Gives the grid the focus with the cursor on cell.
void TestGridKeys::focusAt(QPoint cell)
{
    mGrid->setFocus();
    QTRY_VERIFY(mGrid->hasFocus());
    mGrid->setCursorCell(cell);
}

void TestGridKeys::cursorStartsAtTheStartAndFollowsPresses()
{
    document().setColumn(5);
    document().setRow(7);
    document().recordStep();
    mGrid->setFocus();
    QTRY_VERIFY(mGrid->hasFocus());
    QCOMPARE(mGrid->cursorCell(), QPoint(5, 7));
    // The start moving later leaves the cursor where it is.
    document().setColumn(9);
    mFixture->ui->clearButton->setFocus();
    mGrid->setFocus();
    QTRY_VERIFY(mGrid->hasFocus());
    QCOMPARE(mGrid->cursorCell(), QPoint(5, 7));

    press(mGrid, cellCentre(20, 3), Qt::LeftButton);
    release(mGrid, cellCentre(20, 3), Qt::LeftButton);
    QCOMPARE(mGrid->cursorCell(), QPoint(20, 3));
}

void TestGridKeys::movesOfTheCursor_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("to");

    const int none = Qt::NoModifier;
    const int control = Qt::ControlModifier;
    QTest::newRow("left") << QPoint(5, 6) << int(Qt::Key_Left) << none << QPoint(4, 6);
    QTest::newRow("left at the edge") << QPoint(0, 6) << int(Qt::Key_Left) << none << QPoint(0, 6);
    QTest::newRow("right") << QPoint(5, 6) << int(Qt::Key_Right) << none << QPoint(6, 6);
    QTest::newRow("right at the edge") << QPoint(31, 6) << int(Qt::Key_Right) << none << QPoint(31, 6);
    QTest::newRow("up") << QPoint(5, 6) << int(Qt::Key_Up) << none << QPoint(5, 5);
    QTest::newRow("up at the edge") << QPoint(5, 0) << int(Qt::Key_Up) << none << QPoint(5, 0);
    QTest::newRow("down") << QPoint(5, 6) << int(Qt::Key_Down) << none << QPoint(5, 7);
    QTest::newRow("down at the edge") << QPoint(5, 31) << int(Qt::Key_Down) << none << QPoint(5, 31);
    QTest::newRow("home") << QPoint(5, 6) << int(Qt::Key_Home) << none << QPoint(0, 6);
    QTest::newRow("end") << QPoint(5, 6) << int(Qt::Key_End) << none << QPoint(31, 6);
    QTest::newRow("ctrl+home") << QPoint(5, 6) << int(Qt::Key_Home) << control << QPoint(0, 0);
    QTest::newRow("ctrl+end") << QPoint(5, 6) << int(Qt::Key_End) << control << QPoint(31, 31);
    QTest::newRow("page up") << QPoint(5, 6) << int(Qt::Key_PageUp) << none << QPoint(5, 0);
    QTest::newRow("page down") << QPoint(5, 6) << int(Qt::Key_PageDown) << none << QPoint(5, 31);
}

// No move changes the layout or makes a step.
void TestGridKeys::movesOfTheCursor()
{
    QFETCH(QPoint, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QPoint, to);
    focusAt(from);
    QTest::keyClick(mGrid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(mGrid->cursorCell(), to);
    QVERIFY(mGrid->hasFocus());
    QVERIFY(document().layout() == Layout());
    QCOMPARE(document().stepCount(), 0);
}

// A digit paints the cursor's cell and its mirror images, one step each;
// another digit, or one while a button is held on the grid, paints nothing.
void TestGridKeys::digitsPaintOneStep()
{
    focusAt(QPoint(3, 4));
    key(Qt::Key_4);
    QCOMPARE(document().cell(cellIndex({3, 4})), CellCode(4));
    QCOMPARE(document().stepCount(), 1);

    mFixture->window->actions().mirror[3]->trigger();
    key(Qt::Key_5);
    for (const QPoint &cell : mirrorImages(QPoint(3, 4), Mirror::BothWays))
        QCOMPARE(document().cell(cellIndex(cell)), CellCode(5));
    QCOMPARE(document().stepCount(), 2);
    document().undo();
    QCOMPARE(document().cell(cellIndex({3, 4})), CellCode(4));
    QCOMPARE(document().cell(cellIndex({28, 4})), CellCode(0));

    key(Qt::Key_6);
    press(mGrid, cellCentre(10, 10), Qt::RightButton);
    mGrid->setCursorCell(QPoint(3, 4));
    key(Qt::Key_1);
    release(mGrid, cellCentre(10, 10), Qt::RightButton);
    QCOMPARE(document().cell(cellIndex({3, 4})), CellCode(4));
}

// Space down presses the left tool at the cursor; every cell the cursor
// enters while it is held is painted (with the mirror), its repeats do
// nothing, and Space up ends one step.
void TestGridKeys::spaceStrokePaintsWhatTheCursorEnters()
{
    mFixture->window->actions().mirror[1]->trigger();
    focusAt(QPoint(3, 4));
    send(QEvent::KeyPress, Qt::Key_Space);
    key(Qt::Key_Right);
    // A held key repeats as release and press pairs.
    send(QEvent::KeyRelease, Qt::Key_Space, true);
    send(QEvent::KeyPress, Qt::Key_Space, true);
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    QVERIFY(document().isInStroke());
    send(QEvent::KeyRelease, Qt::Key_Space);
    QVERIFY(!document().isInStroke());

    const QList<QPoint> painted {{3, 4}, {4, 4}, {5, 4}, {5, 5}};
    for (const QPoint &cell : painted) {
        QCOMPARE(document().cell(cellIndex(cell)), CellCode(2));
        QCOMPARE(document().cell(cellIndex(QPoint(31 - cell.x(), cell.y()))), CellCode(2));
    }
    QCOMPARE(document().cell(cellIndex({4, 5})), CellCode(0));
    QCOMPARE(document().stepCount(), 1);
    document().undo();
    QVERIFY(document().layout() == Layout());

    // With Click & Draw off, Space paints the cell it is pressed on alone.
    mFixture->ui->clickAndDrawCheck->setChecked(false);
    focusAt(QPoint(10, 10));
    send(QEvent::KeyPress, Qt::Key_Space);
    key(Qt::Key_Right);
    send(QEvent::KeyRelease, Qt::Key_Space);
    QCOMPARE(document().cell(cellIndex({10, 10})), CellCode(2));
    QCOMPARE(document().cell(cellIndex({11, 10})), CellCode(0));
}

// Space up goes to whichever control has the keyboard by then: the stroke
// ends when the grid loses it, so that Undo and the mouse work on.
void TestGridKeys::spaceStrokeEndsWhenTheGridLosesTheKeyboard()
{
    focusAt(QPoint(3, 4));
    send(QEvent::KeyPress, Qt::Key_Space);
    QVERIFY(document().isInStroke());
    QLineEdit *nameEdit = mFixture->ui->nameEdit;
    nameEdit->setFocus();
    QTRY_VERIFY(nameEdit->hasFocus());
    QTest::keyRelease(nameEdit, Qt::Key_Space);

    QVERIFY(!document().isInStroke());
    QCOMPARE(document().cell(cellIndex({3, 4})), CellCode(2));
    QCOMPARE(document().stepCount(), 1);
    document().undo();
    QVERIFY(document().layout() == Layout());
    press(mGrid, cellCentre(10, 10), Qt::LeftButton);
    release(mGrid, cellCentre(10, 10), Qt::LeftButton);
    QCOMPARE(document().cell(cellIndex({10, 10})), CellCode(2));
    QCOMPARE(document().stepCount(), 1);
}

void TestGridKeys::spacePlacesTheStart()
{
    QTest::mouseClick(mFixture->ui->leftPalette[StartPositionTool], Qt::LeftButton);
    focusAt(QPoint(9, 12));
    send(QEvent::KeyPress, Qt::Key_Space);
    send(QEvent::KeyRelease, Qt::Key_Space);
    QCOMPARE(QPoint(document().column(), document().row()), QPoint(9, 12));
    QCOMPARE(document().stepCount(), 1);
}

// Shift with the moves selects from the cursor and extends what it
// selected; a plain move keeps the selection, and the next Shift move
// starts anew from the cursor.
void TestGridKeys::shiftSelects()
{
    focusAt(QPoint(2, 2));
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(document().selection(), QRect(2, 2, 3, 2));
    key(Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(document().selection(), QRect(2, 2, 2, 2));
    key(Qt::Key_End);
    QCOMPARE(document().selection(), QRect(2, 2, 2, 2));
    key(Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(document().selection(), QRect(0, 3, 32, 1));
    QCOMPARE(document().stepCount(), 0);
}

// The grid comes after the last stop of the window's own tab order, and
// Shift+Tab goes back to it.
void TestGridKeys::tabReachesTheGridLast()
{
    QCheckBox *last = mFixture->ui->clickAndDrawCheck;
    last->setFocus();
    QTRY_VERIFY(last->hasFocus());
    QTest::keyClick(last, Qt::Key_Tab);
    QTRY_VERIFY(mGrid->hasFocus());
    QTest::keyClick(mGrid, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(last->hasFocus());
}

QTEST_MAIN(TestGridKeys)
#include "test_gridkeys.moc"
