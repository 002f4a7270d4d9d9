// What the grid's table announces to a screen reader when the layout, the
// start or the cursor changes, and that nothing of it happens while no
// assistive technology listens.
//
// The offscreen platform has none, so QAccessible stays inactive here: the
// announcements are caught through GridAnnouncer's listener, which stands in
// for one.
#include "AccessibleGrid.h"
#include "editor/LayoutDocument.h"
#include "GridInput.h"
#include "WindowFixture.h"

#include "support/ScriptedBoxes.h"
#include "window/grid/GridAccessible.h"
#include "window/grid/GridAnnouncer.h"

#include <functional>

namespace {

// An announcement, in words: "name <cell's name>", "focus <cell's name>",
// "data rows 0-31, columns 0-31" for a change of the table's data.
QString described(QAccessibleEvent *event, const QObject *grid)
{
    if (event->object() != grid)
        return QStringLiteral("an event of another object");
    QAccessibleInterface *target = event->accessibleInterface();
    switch (event->type()) {
    case QAccessible::NameChanged:
        return QStringLiteral("name ") + target->text(QAccessible::Name);
    case QAccessible::Focus:
        return QStringLiteral("focus ") + target->text(QAccessible::Name);
    case QAccessible::TableModelChanged: {
        const auto *change = static_cast<QAccessibleTableModelChangeEvent *>(event);
        if (change->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            return QStringLiteral("a change of the table's shape");
        return QStringLiteral("data rows %1-%2, columns %3-%4")
            .arg(change->firstRow())
            .arg(change->lastRow())
            .arg(change->firstColumn())
            .arg(change->lastColumn());
    }
    default:
        return QStringLiteral("event %1").arg(int(event->type()));
    }
}

} // namespace

using Action = std::function<void(WindowFixture &fixture)>;
Q_DECLARE_METATYPE(Action)

class TestAnnouncements : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void announcements_data();
    void announcements();
    void nothingIsMadeWhileNoOneListens();

private:
    std::unique_ptr<WindowFixture> mFixture;
    EditorWindow *mWindow = nullptr;
    const WindowControls *mUi = nullptr;
};

void TestAnnouncements::init()
{
    mFixture = std::make_unique<WindowFixture>();
    mWindow = mFixture->window.get();
    mUi = mFixture->ui.get();
    QVERIFY(mFixture->showActive());
}

void TestAnnouncements::cleanup()
{
    GridAnnouncer::setListener({});
    mFixture.reset();
}

void TestAnnouncements::announcements_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("told");

    const auto settle = [] { QCoreApplication::processEvents(); };
    QTest::newRow("a cell painted") << Action([](WindowFixture &f) {
        f.window->document().setCell(cellIndex(5, 3), 4);
        f.window->document().recordStep();
    }) << QStringList {QStringLiteral("name Column 5, row 3: code 4")};
    QTest::newRow("a stroke") << Action([](WindowFixture &f) {
        QTest::mouseClick(f.ui->leftPalette[2], Qt::LeftButton);
        stroke(f.ui->grid, {QPoint(10, 12), QPoint(10, 13), QPoint(11, 13)});
    }) << QStringList {QStringLiteral("name Column 10, row 12: code 2"), QStringLiteral("name Column 10, row 13: code 2"),
                       QStringLiteral("name Column 11, row 13: code 2")};
    QTest::newRow("a fill") << Action([](WindowFixture &f) {
        f.window->document().fillRectangle(QRect(4, 2, 8, 3), 3, Mirror::Off);
    }) << QStringList {QStringLiteral("data rows 2-4, columns 4-11")};
    // Up to sixteen cells are each named.
    QStringList sixteen;
    for (int row = 2; row < 4; ++row) {
        for (int column = 4; column < 12; ++column)
            sixteen << QStringLiteral("name Column %1, row %2: code 3").arg(column).arg(row);
    }
    QTest::newRow("sixteen cells filled") << Action([](WindowFixture &f) {
        f.window->document().fillRectangle(QRect(4, 2, 8, 2), 3, Mirror::Off);
    }) << sixteen;
    QTest::newRow("a Load") << Action(loadSample) << QStringList {QStringLiteral("data rows 0-31, columns 0-31")};
    QTest::newRow("the start moved") << Action([](WindowFixture &f) {
        f.window->document().setColumn(9);
        f.window->document().setRow(2);
    }) << QStringList {QStringLiteral("name Column 0, row 0: code 0"), QStringLiteral("name Column 9, row 0: code 0"),
                       QStringLiteral("name Column 9, row 2: code 0, start, facing up")};
    QTest::newRow("the start turned") << Action([](WindowFixture &f) { f.window->document().setOrientation(3); })
                                      << QStringList {QStringLiteral("name Column 0, row 0: code 0, start, facing right")};
    QTest::newRow("the cursor moved") << Action([settle](WindowFixture &f) {
        f.ui->grid->setFocus(Qt::TabFocusReason);
        settle();
        QTest::keyClick(f.ui->grid, Qt::Key_Right);
        settle();
        QTest::keyClick(f.ui->grid, Qt::Key_Down);
    }) << QStringList {QStringLiteral("focus Column 0, row 0: code 0, start, facing up"),
                       QStringLiteral("focus Column 1, row 0: code 0"), QStringLiteral("focus Column 1, row 1: code 0")};
    QTest::newRow("the cursor moved without the focus") << Action([](WindowFixture &f) {
        f.ui->grid->setCursorCell(QPoint(3, 3));
        f.window->document().setCell(cellIndex(3, 3), 1);
    }) << QStringList {QStringLiteral("name Column 3, row 3: code 1")};
    QTest::newRow("the focus came back") << Action([settle](WindowFixture &f) {
        f.ui->grid->setFocus(Qt::TabFocusReason);
        settle();
        f.ui->nameEdit->setFocus(Qt::TabFocusReason);
        settle();
        f.ui->grid->setFocus(Qt::TabFocusReason);
    }) << QStringList {QStringLiteral("focus Column 0, row 0: code 0, start, facing up"),
                       QStringLiteral("focus Column 0, row 0: code 0, start, facing up")};
    // The first focus puts the cursor on the start: one cell is told.
    QTest::newRow("the first focus") << Action([](WindowFixture &f) {
        f.window->document().setColumn(4);
        f.window->document().setRow(6);
        f.ui->grid->setFocus(Qt::TabFocusReason);
    }) << QStringList {QStringLiteral("name Column 0, row 0: code 0"), QStringLiteral("name Column 4, row 0: code 0"),
                       QStringLiteral("name Column 4, row 6: code 0, start, facing up"),
                       QStringLiteral("focus Column 4, row 6: code 0, start, facing up")};
    // Many cells are one change of the table, but the cursor's cell is named.
    QTest::newRow("a Load under the cursor") << Action([settle](WindowFixture &f) {
        f.ui->grid->setFocus(Qt::TabFocusReason);
        settle();
        loadSample(f);
    }) << QStringList {QStringLiteral("focus Column 0, row 0: code 0, start, facing up"),
                       QStringLiteral("data rows 0-31, columns 0-31"), QStringLiteral("name Column 0, row 0: code 0")};
}

void TestAnnouncements::announcements()
{
    QFETCH(Action, action);
    QFETCH(QStringList, told);
    ScriptedBoxes boxes(mFixture->reports);
    mWindow->fileCommands().setMessageBoxes(&boxes);
    QStringList heard;
    GridAnnouncer::setListener([&heard, this](QAccessibleEvent *event) { heard << described(event, mUi->grid); });
    action(*mFixture);
    QCoreApplication::processEvents();
    QCOMPARE(heard, told);
    QVERIFY2(mFixture->reports.isEmpty(), qPrintable(mFixture->reports.join(u'\n')));
}

// Without an assistive technology nothing is announced and no cell of the
// grid's table is made, whatever happens to the grid or the layout. (Qt
// makes the table itself, without cells, when the window shows.)
void TestAnnouncements::nothingIsMadeWhileNoOneListens()
{
    QVERIFY(!QAccessible::isActive());
    ScriptedBoxes boxes(mFixture->reports);
    mWindow->fileCommands().setMessageBoxes(&boxes);
    // Each on its own, so that none is lost in a change of many cells.
    const QList<std::function<void()>> actions {
        [this] {
            mWindow->document().setCell(cellIndex(7, 2), 4);
            mWindow->document().recordStep();
        },
        [this] { stroke(mUi->grid, {QPoint(1, 1), QPoint(2, 1)}); },
        [this] { mWindow->document().setColumn(3); },
        [this] { mWindow->document().setOrientation(2); },
        [this] { mUi->grid->setCursorCell(QPoint(4, 4)); },
        [this] {
            mUi->grid->setFocus(Qt::TabFocusReason);
            QTest::keyClick(mUi->grid, Qt::Key_Right);
            mUi->nameEdit->setFocus(Qt::TabFocusReason);
        },
        [this] { loadSample(*mFixture); },
    };
    for (const auto &action : actions) {
        action();
        QCoreApplication::processEvents();
    }
    auto *table = dynamic_cast<GridAccessible *>(accessible(mUi->grid));
    QVERIFY(table);
    QCOMPARE(table->cellsMade(), 0);

    // As soon as something listens, the cell painted is made and told.
    QStringList heard;
    GridAnnouncer::setListener([&heard, this](QAccessibleEvent *event) { heard << described(event, mUi->grid); });
    mWindow->document().setCell(cellIndex(7, 3), 1);
    QCoreApplication::processEvents();
    QCOMPARE(heard, QStringList {QStringLiteral("name Column 7, row 3: code 1")});
    QCOMPARE(table->cellsMade(), 1);
}

QTEST_MAIN(TestAnnouncements)
#include "test_announcements.moc"
