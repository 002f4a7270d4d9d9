// The window as a screen reader sees it through Qt's accessibility: the
// controls' names and roles, and the grid as a table of named cells that
// follow the layout, the start, the cursor and the selection.
#include "AccessibleGrid.h"
#include "editor/LayoutDocument.h"
#include "GridInput.h"
#include "WindowFixture.h"

#include "support/ScriptedBoxes.h"
#include "window/filebrowser/DriveList.h"

#include <QLineEdit>

namespace {

// The name a screen reader gives a control: its own, or for a combo box,
// which Qt names by its current entry on Linux, that of its label.
QString nameRead(QAccessibleInterface *control)
{
    // Anything but a combo box gives its own name. For a combo box the name property may hold the
    // current entry, so the words have to come from the label tied to it.
    if (control->role() != QAccessible::ComboBox)
        return control->text(QAccessible::Name);
    const auto labels = control->relations(QAccessible::Label);
    // A combo box with no label or with several returns a text such as "<0 labels>", so the
    // caller's comparison fails with the count in view, and first() is never called on an empty
    // list.
    if (labels.size() != 1)
        return QStringLiteral("<%1 labels>").arg(labels.size());
    return labels.first().first->text(QAccessible::Name);
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each data row of the
// ones that have rows, so a test starts with its own window and may change the document, the focus
// or the selection freely. The tests act on the window through its document, mouse or keys and
// then read the result back through the accessible interfaces. Points and nameAt() put the column
// first, while Qt's cellAt() takes the row first.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controlsHaveNamesAndRoles_data();
    void controlsHaveNamesAndRoles();
    void gridIsATableOfCells();
    void cellNamesFollowTheLayout();
    void cellNamesAfterALoad();
    void cursorCellIsFocused();
    void selectionIsSelected_data();
    void selectionIsSelected();
    void nameBoxReadsWholeAndSelectsOnTab();

private:
    QString nameAt(int column, int row) const;
    // Looked up from the widget at each call, so it needs the fixture to be alive.
    QAccessibleInterface *table() const { return accessible(mUi->grid); }

    // Owns the window. The two pointers below are borrowed from it, so they dangle once it is
    // reset and until init() sets them again.
    std::unique_ptr<WindowFixture> mFixture;
    EditorWindow *mWindow = nullptr;
    const WindowControls *mUi = nullptr;
};

void TestAccessibility::init()
{
    mFixture = std::make_unique<WindowFixture>();
    mWindow = mFixture->window.get();
    mUi = mFixture->ui.get();
    // The window has to be active as well as shown, since a widget's hasFocus() is true only in
    // the active window and the focus tests rely on it. A failure here makes Qt Test skip the test
    // function.
    QVERIFY(mFixture->showActive());
}

void TestAccessibility::cleanup()
{
    // gridIsATableOfCells() has already reset the fixture when it gets here; resetting an empty
    // pointer does nothing.
    mFixture.reset();
}

QString TestAccessibility::nameAt(int column, int row) const
{
    return cellNameAt(mUi->grid, column, row);
}

void TestAccessibility::controlsHaveNamesAndRoles_data()
{
    // The form column holds the object name by which the test finds the control, and it serves as
    // the row's tag too.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");

    // Buttons and check boxes read their captions, without the "&".
    const QList<std::tuple<const char *, const char *, QAccessible::Role>> singles {
        {"loadButton", "Load", QAccessible::PushButton},
        {"saveButton", "Save", QAccessible::PushButton},
        {"exitButton", "Exit", QAccessible::PushButton},
        {"clearButton", "Clear layout", QAccessible::PushButton},
        {"warningsCheck", "Show warnings on weird values", QAccessible::CheckBox},
        {"gridLinesCheck", "Show Grid", QAccessible::CheckBox},
        {"clickAndDrawCheck", "Allow Click & Draw", QAccessible::CheckBox},
        {"startColumnList", "Start column", QAccessible::List},
        {"startRowList", "Start row", QAccessible::List},
        {"perfectList", "Rings for a perfect", QAccessible::List},
        {"driveList", "Drives", QAccessible::ComboBox},
        {"folderList", "Folders", QAccessible::List},
        {"fileList", "Files", QAccessible::List},
        {"nameEdit", "File name", QAccessible::EditableText},
        {"leftToolPalette", "Left button tool", QAccessible::Grouping},
        {"wheelToolPalette", "Wheel tool", QAccessible::Grouping},
        {"rightToolPalette", "Right button tool", QAccessible::Grouping},
        {"grid", "Layout grid", QAccessible::Table},
    };
    for (const auto &[form, name, role] : singles)
        QTest::newRow(form) << QString::fromLatin1(form) << QString::fromLatin1(name) << role;
    for (const char *palette : {"leftTool", "wheelTool", "rightTool"}) {
        // The tools count up from code 0, with the start position as the last. For the left
        // palette this gives "leftToolCode0" named "Code 0" and so on, ending with
        // "leftToolStartPosition" named "Start position".
        for (int tool = 0; tool <= StartPositionTool; ++tool) {
            const QString form = QLatin1String(palette)
                + (tool == StartPositionTool ? QStringLiteral("StartPosition") : QStringLiteral("Code%1").arg(tool));
            const QString name = tool == StartPositionTool ? QStringLiteral("Start position")
                                                           : QStringLiteral("Code %1").arg(tool);
            QTest::newRow(qPrintable(form)) << form << name << QAccessible::RadioButton;
        }
    }
    // The order is that of the orientation numbers: 0 is up, 1 left, 2 down and 3 right. The loop
    // indexes this list by number, so it needs an entry for each orientation.
    const QStringList orientations {QStringLiteral("Up"), QStringLiteral("Left"), QStringLiteral("Down"),
                                    QStringLiteral("Right")};
    for (int k = 0; k < OrientationCount; ++k) {
        const QString form = QStringLiteral("orientation") + orientations[k];
        QTest::newRow(qPrintable(form)) << form << orientations[k] << QAccessible::RadioButton;
    }
}

void TestAccessibility::controlsHaveNamesAndRoles()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    // The lookup goes by object name, so renaming a control in the form fails its row here.
    auto *control = mWindow->findChild<QWidget *>(form);
    QVERIFY(control);
    QAccessibleInterface *interface = accessible(control);
    QVERIFY(interface);
    QCOMPARE(nameRead(interface), name);
    QCOMPARE(interface->role(), role);
    // A combo box's current entry is told as its description, as it changes.
    if (auto *drives = qobject_cast<DriveList *>(control)) {
        QCOMPARE(interface->text(QAccessible::Description), QStringLiteral("/"));
        // The path shown lies under both drives, "/" and "/media/usb". The description has to
        // become the deeper one, which also proves that it follows a change of entry.
        drives->setDriveSource([] { return QStringList {QStringLiteral("/"), QStringLiteral("/media/usb")}; });
        drives->showPath(QStringLiteral("/media/usb/stages"), QStringLiteral("/media/usb/stages"));
        QCOMPARE(interface->text(QAccessible::Description), QStringLiteral("/media/usb"));
    }
    // The lists, the name box and the options show the same words as their
    // tooltips; buttons and check boxes have their captions, the frames
    // their options' tips, and the grid none to cover the cells.
    const bool tipped = !(form.endsWith(QLatin1String("Button")) || form.endsWith(QLatin1String("Check"))
                          || form.endsWith(QLatin1String("Palette")) || form == QLatin1String("grid"));
    // For example "fileList" must have the tooltip "Files", and so must "leftToolCode0" have "Code
    // 0", while "loadButton" must have none.
    QCOMPARE(control->toolTip(), tipped ? name : QString());
}

void TestAccessibility::gridIsATableOfCells()
{
    QAccessibleInterface *grid = table();
    QAccessibleTableInterface *cells = grid->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), 32);
    QCOMPARE(cells->columnCount(), 32);
    QCOMPARE(grid->childCount(), CellCount);
    // One past the end and one before the start must give null. Both 32s are tried because a cell
    // number worked out without checking the row and column separately would still fall within the
    // table for one of them, and name a cell on another line.
    QVERIFY(!cells->cellAt(32, 0) && !cells->cellAt(0, 32) && !cells->cellAt(-1, 0) && !grid->child(CellCount));

    // Corners, and a cell whose column and row differ, in both directions.
    for (const QPoint at : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31), QPoint(5, 20), QPoint(20, 5)}) {
        const int index = cellIndex(at.x(), at.y());
        // The row goes first here. With (5, 20) and (20, 5) among the points, swapped arguments
        // would give a wrong cell instead of passing by symmetry.
        QAccessibleInterface *cell = cells->cellAt(at.y(), at.x());
        QVERIFY(cell);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(grid->child(index), cell);
        QCOMPARE(cells->cellAt(at.y(), at.x()), cell);   // kept, not made anew
        // The way back from cell to number must agree with the way there, as a screen reader walks
        // the tree in both directions.
        QCOMPARE(grid->indexOfChild(cell), index);
        QCOMPARE(cell->parent(), grid);
        QAccessibleTableCellInterface *place = cell->tableCellInterface();
        QVERIFY(place);
        QCOMPARE(place->columnIndex(), at.x());
        QCOMPARE(place->rowIndex(), at.y());
        QCOMPARE(place->table(), grid);
        // Accessible rectangles are in screen coordinates, hence mapToGlobal(). A cell is 24
        // pixels square, so its top left corner lies 12 pixels up and left of its centre.
        const QRect square(mUi->grid->mapToGlobal(cellCentre(at.x(), at.y()) - QPoint(12, 12)), QSize(24, 24));
        QCOMPARE(cell->rect(), square);
        // A hit test at the middle of the square must lead back to the same cell.
        QCOMPARE(grid->childAt(square.center().x(), square.center().y()), cell);
    }
    QCOMPARE(cells->columnDescription(7), QStringLiteral("Column 7"));
    QCOMPARE(cells->rowDescription(9), QStringLiteral("Row 9"));

    // Each cell goes with the table, which goes with the grid.
    QAccessibleInterface *cell = cells->cellAt(3, 4);
    // The ids are taken while the interfaces live. After the reset both pointers dangle, so only a
    // lookup by id can tell whether the interfaces are gone.
    const QAccessible::Id cellId = QAccessible::uniqueId(cell);
    const QAccessible::Id gridId = QAccessible::uniqueId(grid);
    mFixture.reset();
    QVERIFY(!QAccessible::accessibleInterface(gridId));
    QVERIFY(!QAccessible::accessibleInterface(cellId));
}

void TestAccessibility::cellNamesFollowTheLayout()
{
    LayoutDocument &document = mWindow->document();
    // A new document has its start in the top left corner, facing up, and only the start's cell
    // has the added words.
    QCOMPARE(nameAt(0, 0), QStringLiteral("Column 0, row 0: code 0, start, facing up"));
    QCOMPARE(nameAt(5, 3), QStringLiteral("Column 5, row 3: code 0"));

    document.setCell(cellIndex(5, 3), 4);
    document.recordStep();
    QCOMPARE(nameAt(5, 3), QStringLiteral("Column 5, row 3: code 4"));
    // The cell with column and row swapped must keep its code, which shows that the change went to
    // the right one.
    QCOMPARE(nameAt(3, 5), QStringLiteral("Column 3, row 5: code 0"));

    // A stroke of the left button's tool, code 2.
    QTest::mouseClick(mUi->leftPalette[2], Qt::LeftButton);
    // The stroke runs over columns 10 to 12 of row 12; column 13 is read afterwards to show that
    // it stops there.
    stroke(mUi->grid, {QPoint(10, 12), QPoint(11, 12), QPoint(12, 12)});
    for (int column = 10; column <= 12; ++column)
        QCOMPARE(nameAt(column, 12), QStringLiteral("Column %1, row 12: code 2").arg(column));
    QCOMPARE(nameAt(13, 12), QStringLiteral("Column 13, row 12: code 0"));

    // The start moves and turns; the cell it left reads as any other.
    document.setColumn(12);
    // The start now stands on the last cell of the stroke, so the names below must hold both its
    // code 2 and the start's words.
    document.setRow(12);
    document.recordStep();
    QCOMPARE(nameAt(0, 0), QStringLiteral("Column 0, row 0: code 0"));
    const QStringList facing {QStringLiteral("up"), QStringLiteral("left"), QStringLiteral("down"),
                              QStringLiteral("right")};
    // Counting down from right to up makes each call a real change. Counting up would begin by
    // setting up, which the start already faces, and a name that failed to follow would pass that
    // step.
    for (int k = OrientationCount - 1; k >= 0; --k) {
        document.setOrientation(k);
        QCOMPARE(nameAt(12, 12), QStringLiteral("Column 12, row 12: code 2, start, facing %1").arg(facing[k]));
    }
}

void TestAccessibility::cellNamesAfterALoad()
{
    ScriptedBoxes boxes(mFixture->reports);
    mWindow->fileCommands().setMessageBoxes(&boxes);
    // Names read before the Load must not stick.
    QCOMPARE(nameAt(9, 30), QStringLiteral("Column 9, row 30: code 0"));
    // The load must go through without a report; if there are some, the check below prints them as
    // its message.
    loadSample(*mFixture);
    QVERIFY2(mFixture->reports.isEmpty(), qPrintable(mFixture->reports.join(u'\n')));
    for (int index = 0; index < CellCount; ++index) {
        const int column = cellColumn(index);
        const int row = cellRow(index);
        // The loaded layout has its start at column 9, row 30, facing down, so that one cell has
        // the longer name.
        const QString start = column == 9 && row == 30 ? QStringLiteral(", start, facing down") : QString();
        // The expected code is (column + 2 * row) % 6, which weighs row and column differently so
        // that a transposed load shows. Column 9, row 30 gives 69 % 6 = 3, while column 30, row 9
        // gives 48 % 6 = 0.
        QCOMPARE(nameAt(column, row), QStringLiteral("Column %1, row %2: code %3%4")
                                          .arg(column).arg(row).arg((column + 2 * row) % 6).arg(start));
    }
}

void TestAccessibility::cursorCellIsFocused()
{
    QAccessibleInterface *grid = table();
    QAccessibleTableInterface *cells = grid->tableInterface();
    // The grid does not have the focus yet, so it has no focused child either.
    QVERIFY(!grid->focusChild());

    // The cursor starts at the start position.
    mWindow->document().setColumn(4);
    mWindow->document().setRow(6);
    // The start is moved before the grid gets the focus, so the cursor is expected at column 4,
    // row 6 and not in the corner.
    mUi->grid->setFocus(Qt::TabFocusReason);
    QVERIFY(mUi->grid->hasFocus());
    QCOMPARE(grid->focusChild(), cells->cellAt(6, 4));
    QVERIFY(cells->cellAt(6, 4)->state().focused);
    QVERIFY(cells->cellAt(6, 4)->state().focusable);

    QTest::keyClick(mUi->grid, Qt::Key_Right);
    QTest::keyClick(mUi->grid, Qt::Key_Down);
    // One step right and one down lead from column 4, row 6 to column 5, row 7. The cell left
    // behind must lose its focused state.
    QCOMPARE(grid->focusChild(), cells->cellAt(7, 5));
    QVERIFY(cells->cellAt(7, 5)->state().focused);
    QVERIFY(!cells->cellAt(6, 4)->state().focused);

    // Away from the grid no cell is focused, the cursor's included.
    mUi->nameEdit->setFocus(Qt::TabFocusReason);
    QVERIFY(!grid->focusChild());
    QVERIFY(!cells->cellAt(7, 5)->state().focused);
}

void TestAccessibility::selectionIsSelected_data()
{
    QTest::addColumn<QRect>("selection");
    QTest::addColumn<QList<QPoint>>("inside");
    QTest::addColumn<QList<QPoint>>("outside");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<int>>("columns");

    // A null rectangle has width and height 0, so the count expected from it is 0 cells.
    QTest::newRow("none") << QRect() << QList<QPoint>() << QList<QPoint> {QPoint(0, 0)} << QList<int>()
                          << QList<int>();
    // Columns 2 to 5 and rows 3 to 4. The inside points are opposite corners, and the outside ones
    // lie one step beyond the left, right, bottom and top edges. No row or column is covered
    // whole, so both lists stay empty.
    QTest::newRow("a block") << QRect(2, 3, 4, 2) << QList<QPoint> {QPoint(2, 3), QPoint(5, 4)}
                             << QList<QPoint> {QPoint(1, 3), QPoint(6, 4), QPoint(2, 5), QPoint(3, 2)}
                             << QList<int>() << QList<int>();
    // Rows 30 and 31 over the full width. They count as selected rows, but no column does, having
    // only 2 of its 32 cells in the selection.
    QTest::newRow("whole rows") << QRect(0, 30, 32, 2) << QList<QPoint> {QPoint(0, 30), QPoint(31, 31)}
                                << QList<QPoint> {QPoint(0, 29)} << QList<int> {30, 31} << QList<int>();
    QTest::newRow("a whole column") << QRect(7, 0, 1, 32) << QList<QPoint> {QPoint(7, 0), QPoint(7, 31)}
                                    << QList<QPoint> {QPoint(8, 0), QPoint(6, 31)} << QList<int>()
                                    << QList<int> {7};
}

void TestAccessibility::selectionIsSelected()
{
    QFETCH(QRect, selection);
    QFETCH(QList<QPoint>, inside);
    QFETCH(QList<QPoint>, outside);
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, columns);
    mWindow->document().setSelection(selection);
    QAccessibleTableInterface *cells = table()->tableInterface();

    for (const QPoint at : inside) {
        QAccessibleInterface *cell = cells->cellAt(at.y(), at.x());
        // A cell tells its selection in two ways, by its state and by the table cell interface,
        // and the two must agree.
        QVERIFY2(cell->state().selected && cell->tableCellInterface()->isSelected(), qPrintable(nameAt(at.x(), at.y())));
    }
    for (const QPoint at : outside) {
        QAccessibleInterface *cell = cells->cellAt(at.y(), at.x());
        QVERIFY2(!cell->state().selected && !cell->tableCellInterface()->isSelected(), qPrintable(nameAt(at.x(), at.y())));
    }
    // For the block this is 4 * 2 = 8.
    QCOMPARE(cells->selectedCellCount(), selection.width() * selection.height());
    const QList<QAccessibleInterface *> selected = cells->selectedCells();
    QCOMPARE(selected.size(), cells->selectedCellCount());
    // The right number of cells could still be the wrong ones, so their places are checked against
    // the rectangle, column first as x.
    for (QAccessibleInterface *cell : selected)
        QVERIFY(selection.contains(cell->tableCellInterface()->columnIndex(), cell->tableCellInterface()->rowIndex()));
    // The lists are compared in order, so the rows must come ascending, as 30, 31.
    QCOMPARE(cells->selectedRows(), rows);
    QCOMPARE(cells->selectedColumns(), columns);
    QCOMPARE(cells->selectedRowCount(), rows.size());
    QCOMPARE(cells->selectedColumnCount(), columns.size());
    // Asking line by line must give the same answer as the lists, for the lines that are not
    // selected too.
    for (int k = 0; k < 32; ++k) {
        QCOMPARE(cells->isRowSelected(k), rows.contains(k));
        QCOMPARE(cells->isColumnSelected(k), columns.contains(k));
    }
}

// The test defined below runs as well, as it is declared among the class's private slots.
QTEST_MAIN(TestAccessibility)
// Reached by Tab, the name box's text is selected whole, as a line edit's
// is, though only once the focus has been told (which the Orca test hears),
// and a screen reader reads all of it.
void TestAccessibility::nameBoxReadsWholeAndSelectsOnTab()
{
    QLineEdit *name = mUi->nameEdit;
    name->setText(QStringLiteral("stage.lay"));
    // The folder list comes just before the name box in the tab order, so one Tab from it must
    // land there.
    mUi->folderList->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(mUi->folderList, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), name);
    // The selection may come only after the key click has returned, so this check keeps running
    // the event loop until the text is selected or the time is up.
    QTRY_COMPARE(name->selectedText(), QStringLiteral("stage.lay"));
    // Its text reads whole: a screen reader reads a line by the runs of its
    // attributes, which hold over all of it.
    QAccessibleTextInterface *text = accessible(name)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("stage.lay"));
    // Starting from -1 keeps a call that sets nothing from passing as a range from 0.
    int start = -1;
    int end = -1;
    // Offset 8 is the last character of the nine in "stage.lay". Its run must reach back to 0 and
    // end at 9, one past the last character.
    text->attributes(8, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, 9));
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, 9));
    // A click places the caret, selecting nothing.
    mUi->folderList->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(4, name->height() / 2));
    // A selection made late, as after Tab, would come only with the event loop, so pending events
    // are run before checking that there is none.
    QCoreApplication::processEvents();
    QVERIFY(!name->hasSelectedText());
}

#include "test_accessibility.moc"
