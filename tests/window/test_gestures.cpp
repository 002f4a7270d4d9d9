// The menu bar's commands and the gestures on the grid through the real
// window, offscreen: fill, rectangle, selection, mirror, flips, rotations,
// moves and the clipboard, each one step of the history; the menu entries
// enabled with their buttons; the name box keeping its own editing keys.
#include "editor/LayoutDocument.h"
#include "GridInput.h"
#include "WindowFixture.h"

#include "layout/LayoutText.h"
#include "support/FileBytes.h"
#include "window/commands/EditorActions.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTextBrowser>

namespace {

// Keys as the window system delivers them, through the window's shortcuts.
void keys(EditorWindow &window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    // The key goes to the QWindow rather than to a widget, so shortcuts get it first and what they
    // leave reaches the focused widget. Ctrl is the default modifier; a bare key such as Esc has
    // to pass {}.
    QTest::keyClick(window.windowHandle(), key, modifiers);
}

// The points are cells, x the column and y the row. The modifiers go only with the press, so a
// gesture has to be chosen at that moment and kept through the move and the release.
void drag(GridView *grid, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers)
{
    press(grid, cellCentre(from.x(), from.y()), Qt::LeftButton, {}, modifiers);
    move(grid, cellCentre(to.x(), to.y()), Qt::LeftButton);
    release(grid, cellCentre(to.x(), to.y()), Qt::LeftButton);
}

CellCode at(const LayoutDocument &document, int column, int row)
{
    return document.cell(cellIndex(column, row));
}

} // namespace

// Qt Test calls the private slots in turn, with init() before and cleanup() after each run, so no
// test sees another's document. transformKeys() runs once for each row of transformKeys_data().
class TestGestures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fileEntriesFollowTheirButtons();
    void showGridBothWays();
    void fill();
    void rectangleAndItsEsc();
    void selectionIsNoStep();
    void mirroredStroke();
    void transformKeys_data();
    void transformKeys();
    void nothingWhileAButtonIsHeld();
    void copyAndPasteThroughTheClipboard();
    void cutAndDelete();
    void pasteOfTextThatIsNoLayout();
    void nameBoxKeepsItsEditingKeys();
    void keysAndMouseWindow();

private:
    // Owns the window. The three raw pointers below borrow from it and must not be used once
    // cleanup() has reset it.
    std::unique_ptr<WindowFixture> mFixture;
    EditorWindow *mWindow = nullptr;
    const WindowControls *mUi = nullptr;
    LayoutDocument *mDocument = nullptr;
};

void TestGestures::init()
{
    mFixture = std::make_unique<WindowFixture>();
    QVERIFY(mFixture->showActive());
    mWindow = mFixture->window.get();
    mUi = mFixture->ui.get();
    mDocument = &mWindow->document();
    // Puts code 3 on the left button, which is why painted cells are compared with CellCode(3)
    // below.
    mUi->leftPalette[3]->click();
}

void TestGestures::cleanup()
{
    mFixture.reset();
}

void TestGestures::fileEntriesFollowTheirButtons()
{
    const EditorActions &actions = mWindow->actions();
    // The name box starts empty, and without a name there is nothing to load: the action and the
    // button must agree on that.
    QVERIFY(!actions.load->isEnabled() && !mUi->loadButton->isEnabled());
    mUi->nameEdit->setText(QStringLiteral("stage"));
    QVERIFY(actions.load->isEnabled() && mUi->loadButton->isEnabled());
    QVERIFY(actions.save->isEnabled() && mUi->saveButton->isEnabled());
    // The menu's Save writes what the button would.
    mDocument->setCell(5, 4);
    // The expected bytes are encoded from the document itself, so this compares what reached the
    // disk with the layout and leaves the encoding to be tested elsewhere.
    actions.save->trigger();
    QCOMPARE(fileBytes(mFixture->picturePath(QStringLiteral("stage"))), layoutFileBytes(mDocument->layout()));
    // Clear from the menu disables Load as the button does.
    actions.clear->trigger();
    QCOMPARE(mDocument->cell(5), CellCode(0));
    QVERIFY(!actions.load->isEnabled() && !mUi->loadButton->isEnabled());
    // Clear empties the name box too, and that is what turns Load off again.
    QCOMPARE(mUi->nameEdit->text(), QString());
}

void TestGestures::showGridBothWays()
{
    QAction *showGrid = mWindow->actions().showGrid;
    // The lines have to start hidden, as trigger() toggles them. The first half goes from the
    // action to the check box, the second from the check box back to the action.
    showGrid->trigger();
    QVERIFY(mUi->gridLinesCheck->isChecked() && mUi->grid->isLineVisible(0));
    mUi->gridLinesCheck->click();
    QVERIFY(!showGrid->isChecked() && !mUi->grid->isLineVisible(0));
}

// A ring of code 1 around a hole: the fill from inside stays inside.
void TestGestures::fill()
{
    // Each k sets one cell on each side of the square from (2, 2) to (6, 6); corners are set
    // twice, which is harmless. The hole left is columns and rows 3 to 5, nine cells.
    for (int k = 2; k <= 6; ++k) {
        for (QPoint cell : {QPoint(k, 2), QPoint(k, 6), QPoint(2, k), QPoint(6, k)})
            mDocument->setCell(cellIndex(cell.x(), cell.y()), 1);
    }
    // Closes the ring as a step of its own, so that the undo below takes back the fill and not the
    // ring.
    QVERIFY(mDocument->recordStep());
    const Layout before = mDocument->layout();

    // Ctrl with a plain click fills, with no drag. The whole grid is then compared, so a leak
    // through a corner or over the ring would show anywhere.
    press(mUi->grid, cellCentre(4, 4), Qt::LeftButton, {}, Qt::ControlModifier);
    release(mUi->grid, cellCentre(4, 4), Qt::LeftButton);
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            const bool inside = column > 2 && column < 6 && row > 2 && row < 6;
            QCOMPARE(at(*mDocument, column, row), inside ? CellCode(3) : before.cells[size_t(cellIndex(column, row))]);
        }
    }
    mDocument->undo();
    QVERIFY(mDocument->layout() == before);
}

void TestGestures::rectangleAndItsEsc()
{
    // Dragged from the top right to the bottom left, so the corners have to be put in order:
    // columns 2 to 6 and rows 3 to 5 are filled whichever way the pointer went.
    drag(mUi->grid, {6, 3}, {2, 5}, Qt::ShiftModifier);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column)
            QCOMPARE(at(*mDocument, column, row), CellCode(column >= 2 && column <= 6 && row >= 3 && row <= 5 ? 3 : 0));
    }
    QCOMPARE(mDocument->stepCount(), 1);

    // Esc while the button is down drops the rectangle.
    press(mUi->grid, cellCentre(10, 10), Qt::LeftButton, {}, Qt::ShiftModifier);
    move(mUi->grid, cellCentre(12, 12), Qt::LeftButton);
    keys(*mWindow, Qt::Key_Escape, {});
    // The release still arrives after Esc and must neither paint nor record: (11, 11) stays empty
    // and the count stays at 1.
    release(mUi->grid, cellCentre(12, 12), Qt::LeftButton);
    QCOMPARE(at(*mDocument, 11, 11), CellCode(0));
    QCOMPARE(mDocument->stepCount(), 1);

    // Off the grid the rectangle stops at the edge.
    press(mUi->grid, cellCentre(30, 30), Qt::LeftButton, {}, Qt::ShiftModifier);
    // The grid is 32 cells of 24 pixels, 768 each way, so 900 lies outside. The rectangle is cut
    // to columns and rows 30 and 31, and (29, 31) stays empty.
    move(mUi->grid, QPoint(900, 900), Qt::LeftButton);
    release(mUi->grid, QPoint(900, 900), Qt::LeftButton);
    QCOMPARE(at(*mDocument, 31, 31), CellCode(3));
    QCOMPARE(at(*mDocument, 29, 31), CellCode(0));
}

void TestGestures::selectionIsNoStep()
{
    drag(mUi->grid, {1, 1}, {3, 2}, Qt::ControlModifier | Qt::ShiftModifier);
    // QRect takes a width and a height, not a far corner: columns 1 to 3 are 3 wide, rows 1 to 2
    // are 2 high.
    QCOMPARE(mDocument->selection(), QRect(1, 1, 3, 2));
    QVERIFY(!mDocument->canUndo());
    QCOMPARE(mDocument->layout(), Layout());
    // Painting keeps it; Esc drops it.
    stroke(mUi->grid, {{9, 9}});
    QCOMPARE(mDocument->selection(), QRect(1, 1, 3, 2));
    // No button is down this time, so Esc acts on the finished selection and leaves it null.
    keys(*mWindow, Qt::Key_Escape, {});
    QCOMPARE(mDocument->selection(), QRect());
}

void TestGestures::mirroredStroke()
{
    mWindow->actions().mirror[3]->trigger();   // both ways
    stroke(mUi->grid, {{3, 4}, {4, 4}});
    // The last column and row are 31, so (3, 4) is also painted at 31 - 3 = 28 and 31 - 4 = 27.
    // For (4, 4) only the cell itself and the opposite one, (27, 27), are looked at.
    for (QPoint cell : {QPoint(3, 4), QPoint(28, 4), QPoint(3, 27), QPoint(28, 27), QPoint(4, 4), QPoint(27, 27)})
        QCOMPARE(at(*mDocument, cell.x(), cell.y()), CellCode(3));
    // All the mirrored cells belong to the one stroke and are undone together.
    QCOMPARE(mDocument->stepCount(), 1);
    // Ctrl+M steps on to Off; the start-position tool is never mirrored.
    keys(*mWindow, Qt::Key_M);
    QVERIFY(mWindow->actions().mirror[0]->isChecked());
    mUi->leftPalette[StartPositionTool]->click();
    stroke(mUi->grid, {{5, 6}});
    // This tool sets the document's start column and row, so the result is read from there and not
    // from a cell.
    QCOMPARE(QPoint(mDocument->column(), mDocument->row()), QPoint(5, 6));
}

void TestGestures::transformKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("to");      // where cell (1, 2) goes
    QTest::addColumn<QPoint>("start");   // where the start (4, 0) goes
    // The columns hold plain ints, so the key and the modifiers are cast here and cast back in
    // transformKeys().
    const int controlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
    // A flip left-right turns column c into 31 - c: 1 goes to 30 and the start's 4 to 27, while
    // the rows stay.
    QTest::newRow("flip left-right") << int(Qt::Key_H) << controlShift << QPoint(30, 2) << QPoint(27, 0);
    QTest::newRow("flip top-bottom") << int(Qt::Key_V) << controlShift << QPoint(1, 29) << QPoint(4, 31);
    // Clockwise takes (c, r) to (31 - r, c), so (1, 2) goes to (29, 1). Counter-clockwise takes it
    // to (r, 31 - c), which is (2, 30).
    QTest::newRow("rotate clockwise") << int(Qt::Key_R) << int(Qt::ControlModifier) << QPoint(29, 1) << QPoint(31, 4);
    QTest::newRow("rotate counter-clockwise") << int(Qt::Key_R) << controlShift << QPoint(2, 30) << QPoint(0, 27);
    QTest::newRow("move left, wrapping") << int(Qt::Key_Left) << controlShift << QPoint(0, 2) << QPoint(3, 0);
    // Here the start crosses the edge: row 0 moved up comes in again at row 31.
    QTest::newRow("move up, wrapping") << int(Qt::Key_Up) << controlShift << QPoint(1, 1) << QPoint(4, 31);
}

void TestGestures::transformKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QPoint, to);
    QFETCH(QPoint, start);
    mDocument->setCell(cellIndex(1, 2), 5);
    mDocument->setColumn(4);
    // Records the set-up as step 1. The key must then add exactly one, and undo must bring back
    // this state and not an empty grid.
    QVERIFY(mDocument->recordStep());
    keys(*mWindow, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(at(*mDocument, to.x(), to.y()), CellCode(5));
    QCOMPARE(at(*mDocument, 1, 2), CellCode(0));
    QCOMPARE(QPoint(mDocument->column(), mDocument->row()), start);
    QCOMPARE(mDocument->stepCount(), 2);
    mDocument->undo();
    QCOMPARE(at(*mDocument, 1, 2), CellCode(5));
}

void TestGestures::nothingWhileAButtonIsHeld()
{
    mDocument->setCell(0, 2);
    QVERIFY(mDocument->recordStep());
    press(mUi->grid, cellCentre(9, 9), Qt::LeftButton);
    keys(*mWindow, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    keys(*mWindow, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(mDocument->cell(0), CellCode(2));
    release(mUi->grid, cellCentre(9, 9), Qt::LeftButton);
    // One step is the cell recorded above, the other the stroke. A flip or move let through would
    // normally add its own, as transformKeys() shows.
    QCOMPARE(mDocument->stepCount(), 2);
}

void TestGestures::copyAndPasteThroughTheClipboard()
{
    mDocument->setCell(cellIndex(2, 1), 4);
    // A start value other than the default, so that the last paste has more than cells to bring
    // back.
    mDocument->setOrientation(3);
    QVERIFY(mDocument->recordStep());
    const Layout painted = mDocument->layout();

    // The whole layout, as text and as the grid's picture.
    keys(*mWindow, Qt::Key_C);
    // The clipboard owns this object and may drop it when its contents change, so it is fetched
    // anew after the next copy.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->text(), layoutText(painted));
    QCOMPARE(QImage::fromData(data->data(QStringLiteral("image/png"))).size(), QSize(768, 768));

    // A selection as a block, pasted where the selection is.
    mDocument->setSelection(QRect(1, 1, 2, 1));
    keys(*mWindow, Qt::Key_C);
    // The selection covers (1, 1), empty, and (2, 1), code 4: one digit a cell and a newline for
    // the row. Its picture is 2 * 24 by 24 pixels.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("04\n"));
    QCOMPARE(QImage::fromData(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png"))).size(),
             QSize(48, 24));
    // Only the corner of this selection counts. The block keeps its own size, so code 4 lands at
    // (11, 20) and the selection grows to the 2 by 1 cells pasted.
    mDocument->setSelection(QRect(10, 20, 1, 1));
    keys(*mWindow, Qt::Key_V);
    QCOMPARE(at(*mDocument, 11, 20), CellCode(4));
    QCOMPARE(mDocument->selection(), QRect(10, 20, 2, 1));
    QCOMPARE(mDocument->stepCount(), 2);
    // Under the pointer, even near a cell's far corner: the cell it is in.
    QCursor::setPos(mUi->grid->mapToGlobal(QPoint(14 * 24 + 20, 6 * 24 + 20)));
    keys(*mWindow, Qt::Key_V);
    QCOMPARE(mDocument->selection(), QRect(14, 6, 2, 1));
    QCOMPARE(at(*mDocument, 15, 6), CellCode(4));
    // Takes the pointer off the grid again, so that it no longer decides where a paste goes.
    QCursor::setPos(mUi->grid->mapToGlobal(QPoint(-50, -50)));

    // A whole layout's text replaces the layout, start values too.
    QGuiApplication::clipboard()->setText(layoutText(painted));
    mDocument->clear();
    keys(*mWindow, Qt::Key_V);
    QVERIFY(mDocument->layout() == painted);
}

void TestGestures::cutAndDelete()
{
    for (int index = 0; index < 40; ++index)
        mDocument->setCell(index, 2);
    QVERIFY(mDocument->recordStep());
    mDocument->setSelection(QRect(0, 0, 3, 1));
    keys(*mWindow, Qt::Key_X);
    // Cut has to copy before it empties: the clipboard holds the three old codes while cells 0 to
    // 2 are cleared. Cell 3, just outside, shows where it stops.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("222\n"));
    QCOMPARE(mDocument->cell(2), CellCode(0));
    QCOMPARE(mDocument->cell(3), CellCode(2));
    mDocument->setSelection(QRect(3, 0, 2, 1));
    keys(*mWindow, Qt::Key_Delete, {});
    QCOMPARE(mDocument->cell(4), CellCode(0));
    // The painted cells, the cut and the delete make three. Setting a selection adds none.
    QCOMPARE(mDocument->stepCount(), 3);
    // Without a selection Delete does nothing.
    keys(*mWindow, Qt::Key_Escape, {});
    keys(*mWindow, Qt::Key_Delete, {});
    QCOMPARE(mDocument->stepCount(), 3);
}

void TestGestures::pasteOfTextThatIsNoLayout()
{
    // The two lines differ only in their last digit, so it is the 9 that is refused. The report
    // counts lines from 1.
    QGuiApplication::clipboard()->setText(QStringLiteral("0123\n0129\n"));
    keys(*mWindow, Qt::Key_V);
    QCOMPARE(mFixture->reports.size(), 1);
    QVERIFY2(mFixture->reports.first().contains(QStringLiteral("Line 2: ")), qPrintable(mFixture->reports.first()));
    // The good first line must not be pasted either: a refused text leaves the document with
    // nothing to undo.
    QVERIFY(!mDocument->canUndo());
}

void TestGestures::nameBoxKeepsItsEditingKeys()
{
    // Gives the grid something to lose: a Delete or a paste that went to the document instead of
    // the name box would change the cell, the selection or the step count checked at the end.
    mDocument->setSelection(QRect(0, 0, 2, 2));
    mDocument->setCell(0, 1);
    QVERIFY(mDocument->recordStep());
    mUi->nameEdit->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(mUi->nameEdit, QStringLiteral("stage"));
    keys(*mWindow, Qt::Key_A);
    QCOMPARE(mUi->nameEdit->selectedText(), QStringLiteral("stage"));
    keys(*mWindow, Qt::Key_C);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("stage"));
    // The text is still selected from Ctrl+A, so a single Delete empties the box.
    keys(*mWindow, Qt::Key_Delete, {});
    QCOMPARE(mUi->nameEdit->text(), QString());
    // The menu entries too.
    mWindow->actions().paste->trigger();
    QCOMPARE(mUi->nameEdit->text(), QStringLiteral("stage"));
    QCOMPARE(mDocument->cell(0), CellCode(1));
    QCOMPARE(mDocument->selection(), QRect(0, 0, 2, 2));
    QCOMPARE(mDocument->stepCount(), 1);
}

// F1 shows every key the window has, read from the window itself: a
// command's shortcut changed in code shows too.
void TestGestures::keysAndMouseWindow()
{
    // Changed before the help window is opened, so a list written out by hand would not have it.
    mWindow->actions().about->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12));
    keys(*mWindow, Qt::Key_F1, {});
    auto *help = mWindow->findChild<QDialog *>(QStringLiteral("KeysAndMouse"));
    QVERIFY(help && help->isVisible());
    auto *text = help->findChild<QTextBrowser *>();
    QVERIFY(text);
    // Each cell of the tables is a line of the plain text: the keys, then
    // what they do.
    const QStringList lines = text->toPlainText().split(u'\n');
    // Looks for a line that matches the description exactly and returns the one above it. Nothing
    // found gives -1 and a match on the first line gives 0; both return an empty string, which
    // fails the checks below.
    const auto keysOf = [&lines](const QString &what) {
        const qsizetype at = lines.indexOf(what);
        return at > 0 ? lines[at - 1] : QString();
    };
    QCOMPARE(keysOf(QStringLiteral("About Tessary")), QStringLiteral("Ctrl+F12"));
    // Load lists more than one key, so only the end is compared; the comma shows that another
    // stands before Alt+L.
    QVERIFY(keysOf(QStringLiteral("Load")).endsWith(QStringLiteral(", Alt+L")));
    QVERIFY(keysOf(QStringLiteral("Exit")).endsWith(QStringLiteral("Alt+E")));
    QCOMPARE(keysOf(QStringLiteral("Show Grid")), QStringLiteral("Alt+G"));
    QCOMPARE(keysOf(QStringLiteral("Allow Click & Draw")), QStringLiteral("Alt+D"));
    QVERIFY(keysOf(QStringLiteral("Cut: copies the selection, or the whole layout, then empties it")).startsWith(u"Ctrl+X"));
    QCOMPARE(keysOf(QStringLiteral("drops a rectangle or selection being dragged, or else Select None")),
             QStringLiteral("Esc"));
    help->close();
}

// Supplies a main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TestGestures)
#include "test_gestures.moc"
