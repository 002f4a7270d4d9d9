// The Edit and Paint menus' commands through the real window, offscreen:
// flips, rotations and moves by their keys, the clipboard, Cut and Delete,
// each one step of the history; none of them while a button is held on the
// grid; the name box keeping its own editing keys.
#include "editor/LayoutDocument.h"
#include "GridInput.h"
#include "WindowFixture.h"

#include "layout/LayoutText.h"
#include "window/commands/EditorActions.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QCursor>
#include <QMimeData>

class TestEditCommands : public ShownWindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void transformKeys_data();
    void transformKeys();
    void nothingWhileAButtonIsHeld();
    void copyAndPasteThroughTheClipboard();
    void cutAndDelete();
    void pasteOfTextThatIsNoLayout();
    void keyboardPasteLandsAtTheCellCursor();
    void replaceCodeAnsweredByKeys();
    void nameBoxKeepsItsEditingKeys();
};

void TestEditCommands::init()
{
    openWindow();
}

void TestEditCommands::cleanup()
{
    closeWindow();
}

void TestEditCommands::transformKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("to");      // where cell (1, 2) goes
    QTest::addColumn<QPoint>("start");   // where the start (4, 0) goes
    const int controlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("flip left-right") << int(Qt::Key_H) << controlShift << QPoint(30, 2) << QPoint(27, 0);
    QTest::newRow("flip top-bottom") << int(Qt::Key_V) << controlShift << QPoint(1, 29) << QPoint(4, 31);
    QTest::newRow("rotate clockwise") << int(Qt::Key_R) << int(Qt::ControlModifier) << QPoint(29, 1) << QPoint(31, 4);
    QTest::newRow("rotate counter-clockwise") << int(Qt::Key_R) << controlShift << QPoint(2, 30) << QPoint(0, 27);
    QTest::newRow("move left, wrapping") << int(Qt::Key_Left) << controlShift << QPoint(0, 2) << QPoint(3, 0);
    QTest::newRow("move up, wrapping") << int(Qt::Key_Up) << controlShift << QPoint(1, 1) << QPoint(4, 31);
}

void TestEditCommands::transformKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QPoint, to);
    QFETCH(QPoint, start);
    mDocument->setCell(cellIndex(1, 2), 5);
    mDocument->setColumn(4);
    QVERIFY(mDocument->recordStep());
    keys(*mWindow, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(codeAt(*mDocument, to.x(), to.y()), CellCode(5));
    QCOMPARE(codeAt(*mDocument, 1, 2), CellCode(0));
    QCOMPARE(QPoint(mDocument->column(), mDocument->row()), start);
    QCOMPARE(mDocument->stepCount(), 2);
    mDocument->undo();
    QCOMPARE(codeAt(*mDocument, 1, 2), CellCode(5));
}

void TestEditCommands::nothingWhileAButtonIsHeld()
{
    mDocument->setCell(0, 2);
    QVERIFY(mDocument->recordStep());
    press(mUi->grid, cellCentre(9, 9), Qt::LeftButton);
    keys(*mWindow, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    keys(*mWindow, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(mDocument->cell(0), CellCode(2));
    release(mUi->grid, cellCentre(9, 9), Qt::LeftButton);
    QCOMPARE(mDocument->stepCount(), 2);
}

void TestEditCommands::copyAndPasteThroughTheClipboard()
{
    mDocument->setCell(cellIndex(2, 1), 4);
    mDocument->setOrientation(3);
    QVERIFY(mDocument->recordStep());
    const Layout painted = mDocument->layout();

    // The whole layout, as text and as the grid's picture.
    keys(*mWindow, Qt::Key_C);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->text(), layoutText(painted));
    QCOMPARE(QImage::fromData(data->data(QStringLiteral("image/png"))).size(), QSize(768, 768));

    // A selection as a block, pasted where the selection is.
    mDocument->setSelection(QRect(1, 1, 2, 1));
    keys(*mWindow, Qt::Key_C);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("04\n"));
    QCOMPARE(QImage::fromData(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png"))).size(),
             QSize(48, 24));
    mDocument->setSelection(QRect(10, 20, 1, 1));
    keys(*mWindow, Qt::Key_V);
    QCOMPARE(codeAt(*mDocument, 11, 20), CellCode(4));
    QCOMPARE(mDocument->selection(), QRect(10, 20, 2, 1));
    QCOMPARE(mDocument->stepCount(), 2);
    // Under the pointer, even near a cell's far corner: the cell it is in.
    QCursor::setPos(mUi->grid->mapToGlobal(QPoint(14 * 24 + 20, 6 * 24 + 20)));
    keys(*mWindow, Qt::Key_V);
    QCOMPARE(mDocument->selection(), QRect(14, 6, 2, 1));
    QCOMPARE(codeAt(*mDocument, 15, 6), CellCode(4));
    QCursor::setPos(mUi->grid->mapToGlobal(QPoint(-50, -50)));

    // A whole layout's text replaces the layout, start values too.
    QGuiApplication::clipboard()->setText(layoutText(painted));
    mDocument->clear(QStringLiteral("Clear"));
    keys(*mWindow, Qt::Key_V);
    QVERIFY(mDocument->layout() == painted);
}

void TestEditCommands::cutAndDelete()
{
    for (int index = 0; index < 40; ++index)
        mDocument->setCell(index, 2);
    QVERIFY(mDocument->recordStep());
    mDocument->setSelection(QRect(0, 0, 3, 1));
    keys(*mWindow, Qt::Key_X);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("222\n"));
    QCOMPARE(mDocument->cell(2), CellCode(0));
    QCOMPARE(mDocument->cell(3), CellCode(2));
    mDocument->setSelection(QRect(3, 0, 2, 1));
    keys(*mWindow, Qt::Key_Delete, {});
    QCOMPARE(mDocument->cell(4), CellCode(0));
    QCOMPARE(mDocument->stepCount(), 3);
    // Without a selection Delete does nothing.
    keys(*mWindow, Qt::Key_Escape, {});
    keys(*mWindow, Qt::Key_Delete, {});
    QCOMPARE(mDocument->stepCount(), 3);
}

// With the grid holding the keyboard, Ctrl+V puts the block at the cell
// cursor, which the user sees; the menu's Paste, clicked, puts it under the
// pointer as before.
void TestEditCommands::keyboardPasteLandsAtTheCellCursor()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("45\n"));
    QCursor::setPos(mUi->grid->mapToGlobal(cellCentre(14, 6)));
    mUi->grid->setFocus();
    QVERIFY(QTest::qWaitFor([this] { return mUi->grid->hasFocus(); }));
    mUi->grid->setCursorCell(QPoint(3, 25));
    keys(*mWindow, Qt::Key_V);
    QCOMPARE(mDocument->selection(), QRect(3, 25, 2, 1));
    QCOMPARE(codeAt(*mDocument, 4, 25), CellCode(5));
    QCOMPARE(codeAt(*mDocument, 14, 6), CellCode(0));

    mWindow->actions().paste->trigger();
    QCOMPARE(mDocument->selection(), QRect(14, 6, 2, 1));
    QCOMPARE(codeAt(*mDocument, 14, 6), CellCode(4));
}

// Ctrl+H, then keys alone: a digit in each list, Tab between them, Enter;
// Esc leaves the layout as it was. The dialog proposes the last choice.
void TestEditCommands::replaceCodeAnsweredByKeys()
{
    for (int index : {3, 70, 900})
        mDocument->setCell(index, 2);
    QVERIFY(mDocument->recordStep());
    // Keys go to the dialog once it has the keyboard; a dialog still open
    // after ten seconds is closed, so that a fault fails the test and does
    // not hang it.
    const auto answer = [this](const QList<Qt::Key> &presses) {
        QStringList proposed;
        QTimer waiter;
        connect(&waiter, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QWidget *focus = QApplication::focusWidget();
            if (!dialog || !dialog->isVisible() || !focus || !dialog->isAncestorOf(focus))
                return;
            waiter.stop();
            for (const char *name : {"replacedCode", "replacingCode"})
                proposed << dialog->findChild<QComboBox *>(QLatin1String(name))->currentText();
            for (const Qt::Key key : presses)
                QTest::keyClick(QApplication::focusWidget(), key);
        });
        waiter.start(10);
        QTimer giveUp;
        giveUp.setSingleShot(true);
        connect(&giveUp, &QTimer::timeout, this, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        giveUp.start(10000);
        keys(*mWindow, Qt::Key_H);
        return proposed;
    };
    QCOMPARE(answer({Qt::Key_2, Qt::Key_Tab, Qt::Key_4, Qt::Key_Return}),
             QStringList({"0", "1"}));
    for (int index : {3, 70, 900})
        QCOMPARE(mDocument->cell(index), CellCode(4));
    QCOMPARE(mWindow->actions().undo->text(), QStringLiteral("Undo Replace Code"));

    const Layout before = mDocument->layout();
    QApplication::setActiveWindow(mWindow);
    QVERIFY(QTest::qWaitForWindowActive(mWindow));
    QCOMPARE(answer({Qt::Key_4, Qt::Key_Escape}), QStringList({"2", "4"}));
    QCOMPARE(mDocument->layout(), before);
}

void TestEditCommands::pasteOfTextThatIsNoLayout()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("0123\n0129\n"));
    keys(*mWindow, Qt::Key_V);
    QCOMPARE(mFixture->reports.size(), 1);
    QVERIFY2(mFixture->reports.first().contains(QStringLiteral("Line 2: ")), qPrintable(mFixture->reports.first()));
    QVERIFY(!mDocument->canUndo());
}

void TestEditCommands::nameBoxKeepsItsEditingKeys()
{
    mDocument->setSelection(QRect(0, 0, 2, 2));
    mDocument->setCell(0, 1);
    QVERIFY(mDocument->recordStep());
    mUi->nameEdit->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(mUi->nameEdit, QStringLiteral("stage"));
    keys(*mWindow, Qt::Key_A);
    QCOMPARE(mUi->nameEdit->selectedText(), QStringLiteral("stage"));
    keys(*mWindow, Qt::Key_C);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("stage"));
    keys(*mWindow, Qt::Key_Delete, {});
    QCOMPARE(mUi->nameEdit->text(), QString());
    // The menu entries too.
    mWindow->actions().paste->trigger();
    QCOMPARE(mUi->nameEdit->text(), QStringLiteral("stage"));
    QCOMPARE(mDocument->cell(0), CellCode(1));
    QCOMPARE(mDocument->selection(), QRect(0, 0, 2, 2));
    QCOMPARE(mDocument->stepCount(), 1);
}

QTEST_MAIN(TestEditCommands)
#include "test_editcommands.moc"
