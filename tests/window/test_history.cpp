// Undo and redo in the window: the keys and where they act, what one step of
// the user is, and that undo and redo show the values as any change does.
#include "editor/LayoutDocument.h"
#include "GridInput.h"
#include "WindowFixture.h"

#include "layout/LayoutCodec.h"

#include <QApplication>
#include <QMouseEvent>

#include <functional>

namespace {

// The point is in the viewport's coordinates, so mouse events using it must go to
// list->viewport(), not to the list itself. A row scrolled out of view gives a point outside the
// viewport.
QPoint rowCentre(NumberList *list, int row)
{
    return list->visualRect(list->model()->index(row, 0)).center();
}

// Writes a layout file into the window's folder and loads it as the user would.
void loadFile(EditorWindow &window, const WindowControls &ui, WindowFixture &fixture, const QString &name,
              const QByteArray &bytes)
{
    QFile file(fixture.folder.filePath(name));
    // A short write counts as a failure too. A failed QVERIFY leaves only this helper: the test is
    // marked failed, but the calling action carries on.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    // Closing flushes the buffered bytes, so the load that follows reads the whole file.
    file.close();
    ui.nameEdit->setText(name);
    window.fileCommands().loadLayout();
    QVERIFY(commandEnded(window));
}

// Answers No to every question and drops every notice, so a load that asks something can run to
// its end with nobody there to close a box.
class NoBoxes : public LayoutReadDialogue
{
public:
    void notice(const QString &, const QString &) override {}
    bool question(const QString &, const QString &) override { return false; }
};

} // namespace

using UserAction = std::function<void(EditorWindow &, const WindowControls &, WindowFixture &)>;
// Lets a QTest data column hold the actions and QFETCH take them out again. It specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(UserAction)

class TestHistory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void oneStepEach_data();
    void oneStepEach();
    void keysWhereverTheFocusIs_data();
    void keysWhereverTheFocusIs();
    void nameBoxKeepsItsKeys();
    void nothingWhileAButtonIsHeld();
    void undoTouchesOnlyTheLayout();

private:
    // The layout's bytes and what the window shows of them agree.
    void verifyShown();

    // Owns the window and its controls. The two pointers below only borrow from it and are valid
    // between init() and cleanup().
    std::unique_ptr<WindowFixture> mFixture;
    EditorWindow *mWindow = nullptr;
    const WindowControls *mUi = nullptr;
    // Lent to the window by pointer. It lives as long as the test object, and cleanup() drops the
    // window before that.
    NoBoxes mBoxes;
};

// Qt Test runs this before each test function and again before each data row, so every row starts
// with a new window and an empty folder of its own history.
void TestHistory::init()
{
    mFixture = std::make_unique<WindowFixture>();
    mWindow = mFixture->window.get();
    mUi = mFixture->ui.get();
    mWindow->fileCommands().setMessageBoxes(&mBoxes);
    // The tests that set the focus and then read QApplication::focusWidget() need an active
    // window.
    QVERIFY(mFixture->showActive());
}

// Destroys the window after each row, which leaves mWindow and mUi dangling until init() sets them
// again.
void TestHistory::cleanup()
{
    mFixture.reset();
}

// Compares the controls with the document, not with remembered values, so it can follow any undo
// or redo. It catches a step that restores the bytes but leaves a control showing the old state.
void TestHistory::verifyShown()
{
    for (int index = 0; index < CellCount; ++index) {
        // A cell for which the grid holds no picture is skipped. Otherwise the picture must be the
        // one named by the cell's code: code 5 is compared with 5.gif.
        const QImage &shown = mUi->grid->cellPicture(index);
        if (!shown.isNull())
            QCOMPARE(shown, decodedPicture(mFixture->picturePath(QStringLiteral("%1.gif").arg(mWindow->document().cell(index)))));
    }
    // Cells are 24 pixels wide and high, so column 6 and row 2 put the marker's corner at (144,
    // 48).
    QCOMPARE(mUi->grid->markerRect().topLeft(), QPoint(mWindow->document().column() * 24, mWindow->document().row() * 24));
    QCOMPARE(mUi->grid->markerPicture(),
             decodedPicture(mFixture->picturePath(QStringLiteral("zoduv%1.gif").arg(mWindow->document().orientation()))));
    // Each list must have exactly one entry selected and at least part of it in view, so an undo
    // has to scroll the list as well as move the selection.
    for (NumberList *list : {mUi->columnList, mUi->rowList, mUi->perfectList}) {
        const QModelIndexList selected = list->selectionModel()->selectedIndexes();
        QCOMPARE(selected.size(), 1);
        QVERIFY(list->viewport()->rect().intersects(list->visualRect(selected.first())));
    }
}

// Each row gives an action, the number of steps it must add, and the name of its last step. The
// actions run in oneStepEach(), after its own setup, and must change the layout.
void TestHistory::oneStepEach_data()
{
    QTest::addColumn<UserAction>("action");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("name");   // the last step's, as Edit shows it

    QTest::newRow("a stroke") << UserAction([](EditorWindow &, const WindowControls &ui, WindowFixture &) {
        ui.leftPalette[3]->click();
        stroke(ui.grid, {{2, 2}, {3, 2}, {4, 2}, {4, 3}});
    }) << 1 << QStringLiteral("Paint");
    QTest::newRow("the start-position tool") << UserAction([](EditorWindow &, const WindowControls &ui, WindowFixture &) {
        ui.leftPalette[StartPositionTool]->click();
        stroke(ui.grid, {{20, 9}});
    }) << 1 << QStringLiteral("Start Position");
    // Separate key presses must not be merged, in contrast to the drag in the next row.
    QTest::newRow("two key presses in a list") << UserAction([](EditorWindow &, const WindowControls &ui, WindowFixture &) {
        QTest::keyClick(ui.rowList, Qt::Key_Down);
        QTest::keyClick(ui.rowList, Qt::Key_Down);
    }) << 2 << QStringLiteral("Start Position");
    QTest::newRow("a drag through a list") << UserAction([](EditorWindow &, const WindowControls &ui, WindowFixture &) {
        NumberList *list = ui.columnList;
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
        // Rows 2, 3 and 4 are passed with the button held, and the whole drag from press to
        // release must count once.
        for (int row = 2; row <= 4; ++row) {
            // Built by hand so that the event says the left button is held: a move has NoButton as
            // its cause and LeftButton in its state.
            QMouseEvent move(QEvent::MouseMove, rowCentre(list, row), list->viewport()->mapToGlobal(rowCentre(list, row)),
                             Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(list->viewport(), &move);
        }
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 4));
    }) << 1 << QStringLiteral("Start Position");
    QTest::newRow("an orientation clicked") << UserAction([](EditorWindow &, const WindowControls &ui, WindowFixture &) {
        QTest::mouseClick(ui.orientationOptions[2], Qt::LeftButton);
    }) << 1 << QStringLiteral("Start Orientation");
    QTest::newRow("an orientation chosen with a key") << UserAction([](EditorWindow &, const WindowControls &ui, WindowFixture &) {
        ui.orientationOptions[0]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ui.orientationOptions[0], Qt::Key_Right);
    }) << 1 << QStringLiteral("Start Orientation");
    QTest::newRow("a Load") << UserAction([](EditorWindow &window, const WindowControls &ui, WindowFixture &fixture) {
        QByteArray bytes(LayoutFileSize, '\0');
        // Gives the codes 1, 2, 3, 4, 5, 1 and so on, so no cell is left at 0.
        for (int i = 0; i < CellCount; ++i)
            bytes[i] = char(i % 5 + 1);
        bytes[1024] = char(192);
        bytes[1026] = 17;
        bytes[1028] = 23;
        bytes[1031] = 77;
        loadFile(window, ui, fixture, QStringLiteral("stage"), bytes);
    }) << 1 << QStringLiteral("Load");
    QTest::newRow("a Load abandoned, and the clear after it") << UserAction(
        [](EditorWindow &window, const WindowControls &ui, WindowFixture &fixture) {
            // The No from NoBoxes abandons this load. The layout still changes, and one undo must
            // bring back what stood before the load.
            QByteArray bytes(LayoutFileSize, '\3');
            bytes[1026] = 40;   // a column that asks, answered No
            loadFile(window, ui, fixture, QStringLiteral("bad"), bytes);
        }) << 1 << QStringLiteral("Load");
    QTest::newRow("a Clear") << UserAction([](EditorWindow &, const WindowControls &ui, WindowFixture &) {
        QTest::mouseClick(ui.clearButton, Qt::LeftButton);
    }) << 1 << QStringLiteral("Clear layout");
    QTest::newRow("a fill") << UserAction([](EditorWindow &, const WindowControls &ui, WindowFixture &) {
        // Control is held at the press only. The fill uses the tool that oneStepEach() picked,
        // number 5.
        press(ui.grid, cellCentre(20, 20), Qt::LeftButton, {}, Qt::ControlModifier);
        release(ui.grid, cellCentre(20, 20), Qt::LeftButton);
    }) << 1 << QStringLiteral("Fill");
    QTest::newRow("a digit on the grid") << UserAction([](EditorWindow &, const WindowControls &ui, WindowFixture &) {
        ui.grid->setFocus();
        QTest::keyClick(ui.grid, Qt::Key_4);
    }) << 1 << QStringLiteral("Paint");
    QTest::newRow("a flip from the Edit menu") << UserAction([](EditorWindow &window, const WindowControls &, WindowFixture &) {
        // The setup paints only near the left edge, so the mirrored layout is sure to differ.
        window.actions().flipLeftRight->trigger();
    }) << 1 << QString::fromUtf8("Flip Left\u2013Right");
}

void TestHistory::oneStepEach()
{
    QFETCH(UserAction, action);
    QFETCH(int, steps);
    QFETCH(QString, name);

    // Something to take back first, so that a Load or Clear changes values.
    mUi->leftPalette[5]->click();
    // Two cells at the left edge, a column and a list entry are changed before the counting
    // starts.
    stroke(mUi->grid, {{0, 1}, {1, 1}});
    mWindow->document().setColumn(6);
    QTest::keyClick(mUi->perfectList, Qt::Key_Down);
    // Taken after the setup, so only the action's own steps are counted and undone.
    const int before = mWindow->document().stepCount();
    const QByteArray start = layoutFileBytes(mWindow->document().layout());

    action(*mWindow, *mUi, *mFixture);
    const QByteArray end = layoutFileBytes(mWindow->document().layout());
    // Without this, an action that did nothing would pass the byte comparisons below.
    QVERIFY(end != start);
    QCOMPARE(mWindow->document().stepCount(), before + steps);
    QCOMPARE(mWindow->actions().undo->text(), QStringLiteral("Undo %1").arg(name));

    for (int k = 0; k < steps; ++k)
        keys(*mWindow, Qt::Key_Z);
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), start);
    verifyShown();
    // After two undos this names the earlier of the two steps, so a row with several steps needs
    // the same name for all of them.
    QCOMPARE(mWindow->actions().redo->text(), QStringLiteral("Redo %1").arg(name));
    for (int k = 0; k < steps; ++k)
        keys(*mWindow, Qt::Key_Y);
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), end);
    verifyShown();
    QVERIFY(mFixture->reports.isEmpty());
}

void TestHistory::keysWhereverTheFocusIs_data()
{
    // Holds object names, which the test looks up with findChild(); a control that is renamed must
    // be renamed here too.
    QTest::addColumn<QString>("focus");
    for (const char *name : {"startColumnList", "perfectList", "fileList", "folderList", "driveList", "clearButton", "gridLinesCheck", "orientationUp", "leftToolCode0"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestHistory::keysWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    mUi->leftPalette[2]->click();
    // Two strokes make two steps, so each undo below can be seen in a cell of its own.
    stroke(mUi->grid, {{5, 5}});
    stroke(mUi->grid, {{6, 5}});
    const QByteArray painted = layoutFileBytes(mWindow->document().layout());
    auto *widget = mWindow->findChild<QWidget *>(focus);
    QVERIFY(widget);
    widget->setFocus(Qt::OtherFocusReason);
    // A hidden or disabled control would not take the focus, and the keys would then be tried
    // somewhere else.
    QCOMPARE(QApplication::focusWidget(), widget);

    keys(*mWindow, Qt::Key_Z);
    QCOMPARE(mWindow->document().cell(cellIndex(6, 5)), CellCode(0));
    keys(*mWindow, Qt::Key_Z);
    QCOMPARE(mWindow->document().cell(cellIndex(5, 5)), CellCode(0));
    // The two redo shortcuts are used once each: the first brings back (5, 5), the second (6, 5).
    // The bytes match only if both work.
    keys(*mWindow, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    keys(*mWindow, Qt::Key_Y);
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), painted);
    QCOMPARE(QApplication::focusWidget(), widget);
}

void TestHistory::nameBoxKeepsItsKeys()
{
    mUi->leftPalette[4]->click();
    stroke(mUi->grid, {{9, 9}});
    // Leaves a step to redo, so a redo key that leaked from the name box would put code 4 back at
    // (9, 9).
    keys(*mWindow, Qt::Key_Z);
    QCOMPARE(mWindow->document().cell(cellIndex(9, 9)), CellCode(0));

    // In the name box the keys undo and redo the typing, and Ctrl+Y, which
    // means nothing there, leaves the layout alone too.
    mUi->nameEdit->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(mUi->nameEdit, QStringLiteral("stage"));
    keys(*mWindow, Qt::Key_Z);
    // The five typed letters go in one undo.
    QCOMPARE(mUi->nameEdit->text(), QString());
    keys(*mWindow, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(mUi->nameEdit->text(), QStringLiteral("stage"));
    keys(*mWindow, Qt::Key_Y);
    QCOMPARE(mWindow->document().cell(cellIndex(9, 9)), CellCode(0));
    // The step is still waiting, so none of the keys above reached the layout's history.
    QVERIFY(mWindow->document().canRedo());
}

void TestHistory::nothingWhileAButtonIsHeld()
{
    mUi->leftPalette[1]->click();
    stroke(mUi->grid, {{1, 1}});
    const QPoint at = cellCentre(2, 1);
    press(mUi->grid, at, Qt::LeftButton);
    keys(*mWindow, Qt::Key_Z);
    // The press has already painted (2, 1), and the undo key pressed during it takes back neither
    // that cell nor the finished stroke at (1, 1).
    QCOMPARE(mWindow->document().cell(cellIndex(1, 1)), CellCode(1));
    QCOMPARE(mWindow->document().cell(cellIndex(2, 1)), CellCode(1));
    release(mUi->grid, at, Qt::LeftButton);

    // Once the button is up the same key works, and it takes back the second stroke alone.
    keys(*mWindow, Qt::Key_Z);
    QCOMPARE(mWindow->document().cell(cellIndex(2, 1)), CellCode(0));
    QCOMPARE(mWindow->document().cell(cellIndex(1, 1)), CellCode(1));
}

// Tools, name, check boxes and folder are set around a single stroke. One undo must empty the
// layout, which shows that none of those settings became a step, and the settings must survive
// both undo and redo.
void TestHistory::undoTouchesOnlyTheLayout()
{
    mUi->rightPalette[StartPositionTool]->click();
    mUi->leftPalette[3]->click();
    stroke(mUi->grid, {{7, 7}, {8, 7}});
    mUi->nameEdit->setText(QStringLiteral("kept"));
    mUi->gridLinesCheck->setChecked(true);
    mUi->warningsCheck->setChecked(false);
    mUi->clickAndDrawCheck->setChecked(false);
    const QString folder = mUi->folderLabel->text();
    const QByteArray painted = layoutFileBytes(mWindow->document().layout());

    mWindow->document().undo();
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), QByteArray(LayoutFileSize, '\0'));
    mWindow->document().redo();
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), painted);
    QCOMPARE(mUi->nameEdit->text(), QStringLiteral("kept"));
    QVERIFY(mUi->gridLinesCheck->isChecked() && !mUi->warningsCheck->isChecked());
    QVERIFY(!mUi->clickAndDrawCheck->isChecked());
    QCOMPARE(mWindow->tools().leftTool(), ToolCode(3));
    QCOMPARE(mWindow->tools().rightTool(), StartPositionTool);
    QCOMPARE(mUi->folderLabel->text(), folder);
    QCOMPARE(mUi->fileList->selectedIndex(), -1);

    // Save keeps the history.
    mWindow->fileCommands().saveLayout();
    QVERIFY(commandEnded(*mWindow));
    QVERIFY(mWindow->document().canUndo());
    mWindow->document().undo();
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), QByteArray(LayoutFileSize, '\0'));
}

// Supplies a main() that creates the QApplication and runs the private slots. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestHistory)
#include "test_history.moc"
