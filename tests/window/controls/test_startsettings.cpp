// The document shown on the window's controls and the start marker: after
// any user action on the lists and the orientation options, and after every
// operation of the document, each list holds exactly one selected entry, the
// selections are the document's values, and the marker stands on the
// selected column and row with the selected orientation's picture.
#include "editor/LayoutDocument.h"
#include "WindowFixture.h"

#include "support/BufferSource.h"
#include "layout/LayoutCodec.h"
#include "window/grid/GridView.h"
#include "window/commands/CommandBoxes.h"
#include "window/controls/NumberList.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

namespace {

// Nothing answers the reader's boxes in these tests.
class NoBoxes : public LayoutReadDialogue
{
public:
    void notice(const QString &, const QString &) override { ++asked; }
    // The comma counts the question first and then answers yes, so a read that asks still goes on.
    // A test reads asked afterwards to learn whether any box came up.
    bool question(const QString &, const QString &) override { return ++asked, true; }
    int asked = 0;
};

// The point is in the viewport's coordinates, so mouse events built from it go to
// list->viewport(), not to the list.
QPoint rowCentre(NumberList *list, int row)
{
    return list->visualRect(list->model()->index(row, 0)).center();
}

} // namespace

// Each test builds its own fixture or dialogue, so no state passes between them. A slot ending in
// _data fills the table for the slot of the same name, which then runs once for each row.
class TestStartSettings : public QObject
{
    Q_OBJECT

private slots:
    void userActions_data();
    void userActions();
    void typedNumbers_data();
    void typedNumbers();
    void scrollingLeavesTheListWhereItWas_data();
    void scrollingLeavesTheListWhereItWas();
    void documentOperations();
    void orientationReselectReloads();
    void orientationByUser();
    void roundTripThroughTheWindow();
    void realBoxes();
    void onlyAnAnswerClosesAQuestion_data();
    void onlyAnAnswerClosesAQuestion();

private:
    // A failing QCOMPARE returns from this helper only: the test is marked as failed, but the
    // caller's next lines still run.
    static void verifyConsistent(EditorWindow &window, const WindowFixture &fixture);
};

void TestStartSettings::typedNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("perfect");
    QTest::newRow("42, not 420") << "42" << 42;
    QTest::newRow("7, not 700") << "7" << 7;
    QTest::newRow("150") << "150" << 150;
    // The fourth digit changes nothing: 150 stays selected, rather than the number starting over
    // at 0.
    QTest::newRow("a digit too many is left out") << "1500" << 150;
    QTest::newRow("leading zero") << "042" << 42;
}

// From 148, the digits typed into the Perfect list select exactly their
// number, as one undo step; after a pause the next digits start a new number.
void TestStartSettings::typedNumbers()
{
    QFETCH(QString, typed);
    QFETCH(int, perfect);
    WindowFixture fixture;
    EditorWindow &window = *fixture.window;
    const WindowControls &ui = *fixture.ui;
    QVERIFY(fixture.showActive());
    // 148 is recorded as a step of its own, so that the undo below has it to return to and the
    // typed digits don't merge with it.
    window.document().setPerfectCount(148);
    window.document().recordStep();
    // The later counts are compared with this one, so the test doesn't depend on how many steps
    // the fixture starts with.
    const int steps = window.document().stepCount();
    ui.perfectList->setFocus();

    QTest::keyClicks(ui.perfectList, typed);
    // The value follows the digits at once. Only the undo step waits for the pause, which is why
    // the step count is polled below and the value is not.
    QCOMPARE(window.document().perfectCount(), perfect);
    QCOMPARE(ui.perfectList->selectedIndex(), perfect);
    // The number ends with the pause, and is one step.
    QTRY_COMPARE_WITH_TIMEOUT(window.document().stepCount(), steps + 1, 3000);
    // One undo must lead straight back to 148. Had each digit been a step, undoing 42 would stop
    // at 4.
    window.document().undo();
    QCOMPARE(window.document().perfectCount(), 148);
    // The typed number is put back before the next digits, so that its step is still among those
    // counted at the end.
    window.document().redo();

    // The pause has ended the first number: after 42 this digit gives 9, not 429.
    QTest::keyClicks(ui.perfectList, QStringLiteral("9"));
    QCOMPARE(window.document().perfectCount(), 9);
    // Any other key ends the number at once.
    QTest::keyClick(ui.perfectList, Qt::Key_Down);
    QCOMPARE(window.document().perfectCount(), 10);
    // The three steps are the typed number, the 9 and the move to 10. The 9 is recorded without
    // waiting for its pause, because the Down key ended it.
    QCOMPARE(window.document().stepCount(), steps + 3);
}

// Compares the three lists, the orientation options and the marker with the document as it stands,
// so it can be called after any operation, whichever values that left.
void TestStartSettings::verifyConsistent(EditorWindow &window, const WindowFixture &fixture)
{
    const WindowControls ui(window);
    for (NumberList *list : {ui.columnList, ui.rowList, ui.perfectList})
        QCOMPARE(list->selectionModel()->selectedIndexes().size(), 1);
    // Each checked option adds one. A sum of 1 rules out both a group with nothing chosen and two
    // options checked together.
    int checked = 0;
    for (QToolButton *option : ui.orientationOptions)
        checked += option->isChecked();
    QCOMPARE(checked, 1);
    // A cell is 24 pixels wide and high, so column 7 in row 0 puts the marker's corner at (168,
    // 0).
    QCOMPARE(ui.grid->markerRect().topLeft(), QPoint(window.document().column() * 24, window.document().row() * 24));
    QCOMPARE(ui.grid->markerPicture(),
             decodedPicture(fixture.picturePath(QStringLiteral("zoduv%1.gif").arg(window.document().orientation()))));
}

using Action = std::function<void(NumberList *)>;
// Makes the function type known to Qt's meta-type system, so that a test table can hold actions in
// a column.
Q_DECLARE_METATYPE(Action)

void TestStartSettings::userActions_data()
{
    QTest::addColumn<bool>("rowList");   // the start row's list instead of the column's
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("selected");   // -2: further down than before
    QTest::addColumn<bool>("placed");    // the list's procedures place the marker

    // The helpers capture by value because the actions they return run later, in userActions(),
    // when this function's variables are gone.
    auto click = [](int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {}) {
        return Action([=](NumberList *list) { QTest::mouseClick(list->viewport(), button, modifiers, rowCentre(list, row)); });
    };
    auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        return Action([=](NumberList *list) { QTest::keyClick(list, key, modifiers); });
    };
    // The expected entries count from 3, where userActions() puts both lists: Down gives 4 and Up
    // gives 2.
    QTest::newRow("Down key") << false << key(Qt::Key_Down) << 4 << true;
    QTest::newRow("Up key on the row list") << true << key(Qt::Key_Up) << 2 << true;
    QTest::newRow("End key") << false << key(Qt::Key_End) << 31 << true;
    // How far a page reaches depends on how many entries the list shows, so this row asks only for
    // an entry beyond 3.
    QTest::newRow("Page Down") << true << key(Qt::Key_PageDown) << -2 << true;
    // The letter leaves entry 3 selected, yet the marker must be placed anew. The same holds for
    // Ctrl+Space, the Ctrl+click on entry 3 and the two scrolling rows.
    QTest::newRow("a letter") << false << key(Qt::Key_Q) << 3 << true;
    QTest::newRow("Ctrl+Space keeps the entry") << false << key(Qt::Key_Space, Qt::ControlModifier) << 3 << true;
    QTest::newRow("left click") << false << click(5, Qt::LeftButton) << 5 << true;
    QTest::newRow("Ctrl+click on the selected entry") << true << click(3, Qt::LeftButton, Qt::ControlModifier) << 3 << true;
    QTest::newRow("Ctrl+click on another entry") << true << click(1, Qt::LeftButton, Qt::ControlModifier) << 1 << true;
    QTest::newRow("right click") << false << click(6, Qt::RightButton) << 3 << false;
    QTest::newRow("middle click") << true << click(0, Qt::MiddleButton) << 3 << false;
    QTest::newRow("left drag") << false << Action([](NumberList *list) {
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
        // A move event names no button of its own. The held one is given in the buttons state
        // after it, and that is what makes this a drag.
        QMouseEvent move(QEvent::MouseMove, rowCentre(list, 6), list->viewport()->mapToGlobal(rowCentre(list, 6)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(list->viewport(), &move);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 6));
    }) << 6 << true;
    QTest::newRow("right drag") << true << Action([](NumberList *list) {
        // The same gesture as the left drag, but with the right button it must leave entry 3
        // selected, both at the press on 1 and at the move to 6.
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, rowCentre(list, 1));
        QMouseEvent move(QEvent::MouseMove, rowCentre(list, 6), list->viewport()->mapToGlobal(rowCentre(list, 6)),
                         Qt::NoButton, Qt::RightButton, {});
        QApplication::sendEvent(list->viewport(), &move);
        QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, rowCentre(list, 6));
    }) << 3 << false;
    QTest::newRow("scroll bar") << false << Action([](NumberList *list) {
        list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    }) << 3 << true;
    QTest::newRow("wheel") << true << Action([](NumberList *list) {
        const QPoint at = list->viewport()->rect().center();
        // An angle delta of -120 is one notch of an ordinary wheel, turned towards the user, which
        // scrolls down.
        QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &wheel);
    }) << 3 << true;
}

void TestStartSettings::userActions()
{
    QFETCH(bool, rowList);
    QFETCH(Action, action);
    QFETCH(int, selected);
    QFETCH(bool, placed);

    WindowFixture fixture;
    EditorWindow &window = *fixture.window;
    const WindowControls &ui = *fixture.ui;
    QVERIFY(fixture.showActive());
    // Both lists start at 3, away from either end, so that a move up or down shows, and so does a
    // change that reaches the wrong list.
    window.document().setColumn(3);
    window.document().setRow(3);
    window.document().setOrientation(2);
    NumberList *list = rowList ? ui.rowList : ui.columnList;
    list->setFocus();
    // Where the list's procedures are to run, they place the marker anew,
    // even where the value stays.
    QSignalSpy placings(&window.document(), rowList ? &LayoutDocument::rowChanged : &LayoutDocument::columnChanged);

    // The spy is created after the values are set, so the signals it holds come from the action
    // alone.
    action(list);

    // Where placed is false, the signal is left unchecked: the row neither demands a placement nor
    // forbids one.
    if (placed)
        QVERIFY(!placings.isEmpty());

    if (selected >= 0)
        QCOMPARE(list->selectedIndex(), selected);
    else
        QVERIFY(list->selectedIndex() > 3);
    verifyConsistent(window, fixture);
    // The list that wasn't acted on must still stand at 3.
    QCOMPARE((rowList ? ui.columnList : ui.rowList)->selectedIndex(), 3);
}

void TestStartSettings::scrollingLeavesTheListWhereItWas_data()
{
    QTest::addColumn<Action>("scroll");
    QTest::newRow("scroll bar") << Action([](NumberList *list) {
        list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    });
    QTest::newRow("wheel") << Action([](NumberList *list) {
        const QPoint at = list->viewport()->rect().center();
        QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &wheel);
    });
}

// Scrolling chooses nothing: the selection comes back from the document
// unchanged, and the list must not jump back to show it.
void TestStartSettings::scrollingLeavesTheListWhereItWas()
{
    QFETCH(Action, scroll);
    WindowFixture fixture;
    const WindowControls &ui = *fixture.ui;
    QVERIFY(fixture.showActive());
    // Entry 1 is near the top, so the list shows it without scrolling, and the bar's start at 0
    // gives the scroll a known origin.
    fixture.window->document().setColumn(1);
    QCOMPARE(ui.columnList->verticalScrollBar()->value(), 0);

    scroll(ui.columnList);
    // The selection has been set again from the document by now. A list that scrolled to show it
    // would be back near its start.
    QVERIFY(ui.columnList->verticalScrollBar()->value() > 1);
    QCOMPARE(ui.columnList->selectedIndex(), 1);
    QCOMPARE(fixture.window->document().column(), 1);
}

void TestStartSettings::documentOperations()
{
    WindowFixture fixture;
    EditorWindow &window = *fixture.window;
    const WindowControls &ui = *fixture.ui;

    // Selecting in code runs none of the list's procedures.
    ui.columnList->selectIndex(9);
    ui.rowList->selectIndex(9);
    // Both lists now select 9, but the marker has not followed to (216, 216): it moves with the
    // document, not with a selection made in code.
    QCOMPARE(ui.grid->markerRect().topLeft(), QPoint(0, 0));

    // Each placement moves its own edge only.
    window.document().setColumn(31);
    // 31 * 24 = 744. The row's edge stays at 0 until setRow() is called.
    QCOMPARE(ui.grid->markerRect().topLeft(), QPoint(744, 0));
    window.document().setRow(31);
    QCOMPARE(ui.grid->markerRect().topLeft(), QPoint(744, 744));
    QCOMPARE(window.document().column(), 31);
    QCOMPARE(window.document().row(), 31);
    window.document().setOrientation(3);
    QCOMPARE(window.document().orientation(), 3);
    window.document().setPerfectCount(999);
    QCOMPARE(window.document().perfectCount(), 999);
    verifyConsistent(window, fixture);

    // Cells are numbered row by row, 32 to a row: 31 ends the first row, 32 begins the second, and
    // 1023 = 31 * 32 + 31 is the last.
    window.document().setCell(31, 5);
    window.document().setCell(32, 4);
    window.document().setCell(1023, 1);
    QCOMPARE(window.document().cell(31), CellCode(5));
    QCOMPARE(ui.grid->cellPicture(31), decodedPicture(fixture.picturePath("5.gif")));
    QCOMPARE(ui.grid->cellPicture(1023), decodedPicture(fixture.picturePath("1.gif")));
    // Column 31 of row 0, column 0 of row 1, the last cell: drawn in their squares.
    const QImage shown = ui.grid->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // This checks the painted grid, where cellPicture() above tells only which picture a cell
    // holds. The copied squares are counted in the image's own pixels, 24 to a cell.
    QCOMPARE(shown.copy(744, 0, 24, 24), decodedPicture(fixture.picturePath("5.gif")));
    QCOMPARE(shown.copy(0, 24, 24, 24), decodedPicture(fixture.picturePath("4.gif")));

    window.document().clear(QStringLiteral("Clear"));
    // After clearing, the lists, the options and the marker must have followed the document back
    // to its zero values.
    verifyConsistent(window, fixture);
    QCOMPARE(window.document().column() + window.document().row() + window.document().orientation() + window.document().perfectCount(), 0);
    for (int i = 0; i < CellCount; ++i) {
        QCOMPARE(window.document().cell(i), CellCode(0));
        QCOMPARE(ui.grid->cellPicture(i), decodedPicture(fixture.picturePath("0.gif")));
    }
    QVERIFY(fixture.reports.isEmpty());
}

void TestStartSettings::orientationReselectReloads()
{
    WindowFixture fixture;
    EditorWindow &window = *fixture.window;
    const WindowControls &ui = *fixture.ui;
    window.document().setOrientation(1);
    // QFile::copy() does not overwrite, so the old picture must go first or the copy fails.
    QFile::remove(fixture.picturePath("zoduv1.gif"));
    QVERIFY(QFile::copy(QStringLiteral(TESSARY_PICTURES_DIR "/zoduv3.gif"), fixture.picturePath("zoduv1.gif")));
    // The orientation is 1 already. The call must still read the picture again, or the marker
    // would keep the one loaded before the file was replaced.
    window.document().setOrientation(1);
    QCOMPARE(ui.grid->markerPicture(), decodedPicture(fixture.picturePath("zoduv1.gif")));
    QCOMPARE(ui.grid->markerPicture(), decodedPicture(QStringLiteral(TESSARY_PICTURES_DIR "/zoduv3.gif")));
}

void TestStartSettings::orientationByUser()
{
    WindowFixture fixture;
    EditorWindow &window = *fixture.window;
    const WindowControls &ui = *fixture.ui;
    QVERIFY(fixture.showActive());
    // Column 7 moves the marker off the corner, so that a change of orientation which also moved
    // it would show in the last check.
    window.document().setColumn(7);

    QTest::mouseClick(ui.orientationOptions[2], Qt::LeftButton);
    QCOMPARE(window.document().orientation(), 2);
    verifyConsistent(window, fixture);

    // The arrow keys move the selection within the group.
    QTest::keyClick(ui.orientationOptions[2], Qt::Key_Right);
    QCOMPARE(window.document().orientation(), 3);
    verifyConsistent(window, fixture);
    QCOMPARE(ui.grid->markerRect().topLeft(), QPoint(7 * 24, 0));
}

void TestStartSettings::roundTripThroughTheWindow()
{
    WindowFixture fixture;
    EditorWindow &window = *fixture.window;
    // Since 7 leaves 1 when divided by 6, the codes run 0 to 5 over and over: cell 31 gets 217 % 6
    // = 1. Neighbouring cells differ, so cells read back one place off would not go unnoticed.
    for (int i = 0; i < CellCount; ++i)
        window.document().setCell(i, CellCode((i * 7) % 6));
    window.document().setOrientation(2);
    window.document().setColumn(31);
    window.document().setRow(17);
    window.document().setPerfectCount(999);
    const QByteArray bytes = layoutFileBytes(window.document().layout());
    QCOMPARE(bytes.size(), LayoutFileSize);

    // With the document emptied, the values compared below can only have come from the bytes.
    window.document().clear(QStringLiteral("Clear"));
    BufferSource source(bytes);
    NoBoxes boxes;
    QCOMPARE(window.document().read(source, true, boxes), ReadResult::Completed);
    // What the window wrote itself must be read back without a notice or a question.
    QCOMPARE(boxes.asked, 0);
    QCOMPARE(layoutFileBytes(window.document().layout()), bytes);
    verifyConsistent(window, fixture);
}

// The real boxes: icon, buttons, default, title, and both lines without a
// stray glyph for the carriage return.
void TestStartSettings::realBoxes()
{
    QWidget parent;
    LoadDialogue boxes(&parent);
    QString seen;
    // Call this before opening a box: the box blocks its caller until it is answered, so the timer
    // has to be waiting already. It fires in the box's own event loop, notes what the box shows in
    // seen, and clicks the answer.
    auto inspectAndAnswer = [&seen](QMessageBox::StandardButton answer) {
        QTimer::singleShot(0, [&seen, answer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            // The parts are title, icon, buttons, default button and text, with 0 for a box that
            // has no default.
            seen = QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(box->windowTitle())
                       .arg(int(box->icon()))
                       .arg(int(box->standardButtons()))
                       .arg(box->defaultButton() ? int(box->standardButton(box->defaultButton())) : 0)
                       .arg(box->text());
            box->button(answer)->click();
        });
    };

    inspectAndAnswer(QMessageBox::Ok);
    boxes.notice(QStringLiteral("Warning"), QStringLiteral("Element 37 is 200. It has been set to 0."));
    QCOMPARE(seen, QStringLiteral("Warning|%1|%2|0|Element 37 is 200. It has been set to 0.")
                       .arg(int(QMessageBox::Information))
                       .arg(int(QMessageBox::Ok)));

    const QString question = QStringLiteral("Error with the x starting position, which is 45.\r\n"
                                            "Do you want to reset it to 0?");
    // Both answers are tried, to show that the result follows the button clicked while the default
    // stays Yes.
    for (const auto answer : {QMessageBox::Yes, QMessageBox::No}) {
        inspectAndAnswer(answer);
        // question() returns only once the box is closed, so seen is filled by the time it is
        // compared.
        QCOMPARE(boxes.question(QStringLiteral("Error!"), question), answer == QMessageBox::Yes);
        QCOMPARE(seen, QStringLiteral("Error!|%1|%2|%3|Error with the x starting position, which is 45.\n"
                                      "Do you want to reset it to 0?")
                           .arg(int(QMessageBox::Critical))
                           .arg(int(QMessageBox::Yes | QMessageBox::No))
                           .arg(int(QMessageBox::Yes)));
    }
}

using BoxGesture = std::function<void(QMessageBox *)>;
Q_DECLARE_METATYPE(BoxGesture)

void TestStartSettings::onlyAnAnswerClosesAQuestion_data()
{
    QTest::addColumn<BoxGesture>("gesture");
    QTest::newRow("Esc") << BoxGesture([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
    QTest::newRow("the frame's close control") << BoxGesture([](QMessageBox *box) { box->close(); });
}

void TestStartSettings::onlyAnAnswerClosesAQuestion()
{
    QFETCH(BoxGesture, gesture);
    QWidget parent;
    LoadDialogue boxes(&parent);
    // Makes the gesture on the open box and notes whether the box survived it. If it did, the
    // answer is clicked, as the blocked call would otherwise never return.
    auto tryGesture = [&gesture](bool *openAfter, QMessageBox::StandardButton answer) {
        QTimer::singleShot(0, [=] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // Without a box, openAfter keeps the value it came with. The callers therefore start
            // it at the value that fails their check: false for the question, true for the notice.
            if (!box)
                return;
            gesture(box);
            *openAfter = box->isVisible();
            if (*openAfter)
                box->button(answer)->click();
        });
    };

    // The question stays, and the answer given after counts.
    bool questionOpen = false;
    tryGesture(&questionOpen, QMessageBox::Yes);
    // The result is true only if the Yes clicked after the gesture counted. A gesture taken as an
    // answer would have closed the box first, which the next line would show.
    QVERIFY(boxes.question(QStringLiteral("Error!"), QStringLiteral("Reset it?")));
    QVERIFY(questionOpen);

    // A notice closes as usual.
    bool noticeOpen = true;
    tryGesture(&noticeOpen, QMessageBox::Ok);
    boxes.notice(QStringLiteral("Warning"), QStringLiteral("Set to 0."));
    QVERIFY(!noticeOpen);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below it
// because the test class is declared in this source file and not in a header.
QTEST_MAIN(TestStartSettings)
#include "test_startsettings.moc"
