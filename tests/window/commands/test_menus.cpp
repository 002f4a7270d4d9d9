// The menus through the real window, offscreen: the File entries enabled
// with their buttons and running what they run, Show Grid with its check
// box, the Keys and Mouse window read from the window itself, and the keys
// of standard commands where the platform binds none.
#include "editor/LayoutDocument.h"
#include "WindowFixture.h"

#include "support/FileBytes.h"
#include "window/commands/EditorActions.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QMenu>
#include <QMainWindow>
#include <QDialog>
#include <QPushButton>
#include <QTextBrowser>

class TestMenus : public ShownWindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fileEntriesFollowTheirButtons();
    void showGridBothWays();
    void keysAndMouseWindow();
    void screenReadersReadShortcuts();
    void usualKeysWhereThePlatformBindsNone_data();
    void usualKeysWhereThePlatformBindsNone();
};

void TestMenus::init()
{
    openWindow();
}

void TestMenus::cleanup()
{
    closeWindow();
}

void TestMenus::fileEntriesFollowTheirButtons()
{
    const EditorActions &actions = mWindow->actions();
    QVERIFY(!actions.load->isEnabled() && !mUi->loadButton->isEnabled());
    mUi->nameEdit->setText(QStringLiteral("stage"));
    QVERIFY(actions.load->isEnabled() && mUi->loadButton->isEnabled());
    QVERIFY(actions.save->isEnabled() && mUi->saveButton->isEnabled());
    // The menu's Save writes what the button would.
    mDocument->setCell(5, 4);
    actions.save->trigger();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(fileBytes(mFixture->picturePath(QStringLiteral("stage"))), layoutFileBytes(mDocument->layout()));
    // Clear from the menu disables Load as the button does.
    actions.clear->trigger();
    QCOMPARE(mDocument->cell(5), CellCode(0));
    QVERIFY(!actions.load->isEnabled() && !mUi->loadButton->isEnabled());
    QCOMPARE(mUi->nameEdit->text(), QString());
}

void TestMenus::usualKeysWhereThePlatformBindsNone_data()
{
    QTest::addColumn<QAction *EditorActions::*>("command");
    QTest::addColumn<QString>("usual");
    QTest::newRow("Exit") << &EditorActions::exit << "Ctrl+Q";
    QTest::newRow("Load") << &EditorActions::load << "Ctrl+O";
    QTest::newRow("Save") << &EditorActions::save << "Ctrl+S";
    QTest::newRow("Undo") << &EditorActions::undo << "Ctrl+Z";
    QTest::newRow("Redo") << &EditorActions::redo << "Ctrl+Shift+Z, Ctrl+Y";
    QTest::newRow("Cut") << &EditorActions::cut << "Ctrl+X";
    QTest::newRow("Copy") << &EditorActions::copy << "Ctrl+C";
    QTest::newRow("Paste") << &EditorActions::paste << "Ctrl+V";
    QTest::newRow("Select All") << &EditorActions::selectAll << "Ctrl+A";
    QTest::newRow("Keys and Mouse") << &EditorActions::keysAndMouse << "F1";
}

// As under a platform theme whose standard bindings are empty, where Exit
// would otherwise have no key at all.
void TestMenus::usualKeysWhereThePlatformBindsNone()
{
    QFETCH(QAction *EditorActions::*, command);
    QFETCH(QString, usual);
    QMainWindow window;
    LayoutDocument document;
    const EditorActions actions =
        createEditorActions(&window, document, [](QKeySequence::StandardKey) { return QList<QKeySequence>(); });
    QStringList keys;
    for (const QKeySequence &key : (actions.*command)->shortcuts())
        keys << key.toString();
    QCOMPARE(keys.join(QStringLiteral(", ")), usual);
}

void TestMenus::showGridBothWays()
{
    QAction *showGrid = mWindow->actions().showGrid;
    showGrid->trigger();
    QVERIFY(mUi->gridLinesCheck->isChecked() && mUi->grid->isLineVisible(0));
    mUi->gridLinesCheck->click();
    QVERIFY(!showGrid->isChecked() && !mUi->grid->isLineVisible(0));
}

// F1 shows every key the window has, read from the window itself: a
// command's shortcut changed in code shows too.
void TestMenus::keysAndMouseWindow()
{
    mWindow->actions().about->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12));
    keys(*mWindow, Qt::Key_F1, {});
    auto *help = mWindow->findChild<QDialog *>(QStringLiteral("KeysAndMouse"));
    QVERIFY(help && help->isVisible());
    auto *text = help->findChild<QTextBrowser *>();
    QVERIFY(text);
    // Each entry is a line of the plain text: the keys, then what they do.
    const QStringList lines = text->toPlainText().split(u'\n');
    const auto keysOf = [&lines](const QString &what) {
        const QString tail = QStringLiteral(" \u2014 ") + what;
        for (const QString &line : lines) {
            if (line.endsWith(tail))
                return line.chopped(tail.size());
        }
        return QString();
    };
    QCOMPARE(keysOf(QStringLiteral("About Tessary")), QStringLiteral("Ctrl+F12"));
    QVERIFY(keysOf(QStringLiteral("Load")).endsWith(QStringLiteral(", Alt+L")));
    QVERIFY(keysOf(QStringLiteral("Exit")).endsWith(QStringLiteral("Alt+E")));
    QCOMPARE(keysOf(QStringLiteral("Show Grid")), QStringLiteral("Alt+G"));
    QCOMPARE(keysOf(QStringLiteral("Allow Click & Draw")), QStringLiteral("Alt+D"));
    QVERIFY(keysOf(QStringLiteral("Cut: copies the selection, or the whole layout, then empties it")).startsWith(u"Ctrl+X"));
    QCOMPARE(keysOf(QStringLiteral("drops a rectangle or selection being dragged (with Shift or Ctrl still held, too), or else Select None")),
             QStringLiteral("Esc"));
    // A caret for the keys, which a screen reader follows.
    QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    help->close();
}

// A command reads its shortcut as the accelerator of its key binding, which
// Orca says after its name; its state and its press stay as Qt has them.
void TestMenus::screenReadersReadShortcuts()
{
    const EditorActions &actions = mWindow->actions();
    QAccessibleInterface *exit = QAccessible::queryAccessibleInterface(actions.exit);
    QVERIFY(exit);
    QCOMPARE(exit->role(), QAccessible::MenuItem);
    QCOMPARE(exit->text(QAccessible::Name), QStringLiteral("Exit"));
    QCOMPARE(exit->parent()->object(), static_cast<QObject *>(actions.fileMenu));
    QAccessibleActionInterface *press = exit->actionInterface();
    QVERIFY(press);
    QCOMPARE(press->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             (QStringList {QStringLiteral("x"), QString(), QStringLiteral("Ctrl+Q")}));

    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(actions.showGrid);
    QVERIFY(grid->state().checkable && !grid->state().checked);
    grid->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(actions.showGrid->isChecked());
    QVERIFY(grid->state().checked);
    // A command that is off offers nothing to press.
    QVERIFY(!actions.load->isEnabled());
    QVERIFY(QAccessible::queryAccessibleInterface(actions.load)->actionInterface()->actionNames().isEmpty());
}

QTEST_MAIN(TestMenus)
#include "test_menus.moc"
