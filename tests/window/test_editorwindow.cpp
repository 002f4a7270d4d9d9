// The window as it is created and started: every control in its place, the
// tab order, the grid lines and what start-up loads.
#include "editor/LayoutDocument.h"
#include "WindowFixture.h"
#include "window/EditorArea.h"

#include "pictures/PictureSet.h"
#include "window/grid/GridView.h"
#include "window/controls/NumberList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenuBar>
#include <QStatusBar>

#include "window/status/LayoutFacts.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QScopeGuard>
#include <QToolButton>

#include <sys/stat.h>

// Builds the editor window anew through a local WindowFixture in each test and compares what the
// window shows with fixed expectations. Qt Test runs the private slots in the order declared; a
// slot ending in _data fills the table for the slot it is named after, whose body then runs once
// per row. Geometry, tab order and grid line tests show and activate the window first, while the
// start-up and picture tests read its state straight after construction. The picture tests change
// files in the fixture's folder, edit the document, then look at the grid's pictures and at the
// messages gathered in fixture.reports.
class TestEditorWindow : public QObject
{
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void tabOrder();
    void gridLines();
    void startUp();
    void startWithoutPictures();
    void picturesReadAnew();
    void pictureFailsLater();
    void captionsFitTheFont_data();
    void captionsFitTheFont();
};

// Gives one row per control: 25 written out, 21 from the palette loop and the grid, 47 in all. The
// body builds a window for each, so a control out of place fails under its own name and leaves the
// other rows running.
void TestEditorWindow::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");   // in the window, pixels
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("checked");       // -1: not a button that checks

    // The defaults describe a plain enabled control without text. A row therefore gives more than
    // name and rectangle only where the caption, a disabled state or a check state matters.
    auto row = [](const char *name, QRect geometry, const char *caption = "", bool enabled = true, int checked = -1) {
        QTest::newRow(name) << QString::fromLatin1(name) << geometry << QString::fromLatin1(caption) << enabled
                            << checked;
    };
    row("folderList", {772, 4, 169, 171});
    row("fileList", {948, 4, 169, 201});
    row("driveList", {772, 184, 169, 21});
    row("folderLabel", {772, 208, 345, 25});
    row("nameEdit", {772, 236, 345, 25});
    row("clearButton", {772, 268, 81, 37}, "&Clear layout");
    // Load and Save start disabled, since nothing is chosen or named yet at this point of the
    // test. The tab order test depends on the same fact: it expects 17 stops until it enables
    // both.
    row("loadButton", {856, 268, 81, 37}, "&Load", false);
    row("saveButton", {940, 268, 81, 37}, "&Save", false);
    row("warningsCheck", {1024, 268, 89, 37}, "Show warnings on weird values", true, 1);
    row("leftToolPalette", {772, 308, 341, 65}, "Left Button");
    row("wheelToolPalette", {772, 376, 341, 65}, "Wheel");
    row("rightToolPalette", {772, 444, 341, 65}, "Right Button");
    row("orientationFrame", {772, 512, 141, 145}, "Start Orientation");
    row("startPositionFrame", {916, 512, 117, 145}, "Start Position");
    row("perfectFrame", {1036, 512, 77, 145}, "Perfect");
    row("exitButton", {772, 660, 45, 109}, "&Exit");
    row("gridLinesCheck", {820, 660, 137, 29}, "Show &Grid", true, 0);
    // In Qt captions a doubled ampersand shows as one, and a single one marks the access key. This
    // reads "Allow Click & Draw" with D underlined; the comparison is made on the raw text, marks
    // included.
    row("clickAndDrawCheck", {820, 692, 137, 29}, "Allow Click && &Draw", true, 1);
    // Written as the frame's corner plus the place inside the frame, because the table holds
    // positions in the window's area. Here 916 + 8 and 512 + 16 give (924, 528), inside the Start
    // Position frame.
    row("startColumnList", {916 + 8, 512 + 16, 49, 121});
    row("startRowList", {916 + 60, 512 + 16, 49, 121});
    row("perfectList", {1036 + 8, 512 + 16, 61, 121});
    // The four orientation buttons form a cross in steps of 44 across and 40 down, one less than
    // their 45 by 41 size, so neighbours meet in one corner pixel. Up covers x 820 to 864 and y
    // 528 to 568; Left covers x 776 to 820 and y 568 to 608; both hold (820, 568).
    row("orientationUp", {772 + 48, 512 + 16, 45, 41}, "", true, 1);
    row("orientationLeft", {772 + 4, 512 + 56, 45, 41}, "", true, 0);
    row("orientationDown", {772 + 48, 512 + 96, 45, 41}, "", true, 0);
    row("orientationRight", {772 + 92, 512 + 56, 45, 41}, "", true, 0);
    // Each pair is the start of the buttons' object names and the top of the palette's frame, the
    // same 308, 376 and 444 as in the frame rows above. A palette moved there has to be moved here
    // too.
    const std::array<std::pair<const char *, int>, 3> palettes {{{"leftTool", 308}, {"wheelTool", 376}, {"rightTool", 444}}};
    for (const auto &[palette, top] : palettes) {
        for (int k = 0; k < 7; ++k) {
            // Options 0 to 5 are named by number and option 6 by its purpose, giving leftToolCode0
            // up to leftToolCode5 and then leftToolStartPosition. The tab order test expects these
            // same object names.
            const QByteArray name = QByteArray(palette) + (k == 6 ? QByteArray("StartPosition") : "Code" + QByteArray::number(k));
            // Buttons stand 48 pixels apart: option 6 lies at 772 + 4 + 288 = 1064 and ends at
            // 1109, inside the frame's right edge at 1113. The empty caption also checks that
            // these buttons carry no text, and the last value that option 0 alone starts chosen.
            QTest::newRow(name.constData()) << QString::fromLatin1(name) << QRect(772 + 4 + 48 * k, top + 16, 45, 41)
                                            << QString() << true << (k == 0 ? 1 : 0);
        }
    }
    // 32 columns of 24 pixels make 768; the extra pixel holds the closing line at the right and
    // bottom edges, which gridLines() samples at 768.
    row("grid", {0, 0, 769, 769});
}

// Looks the control up by object name and checks place, enabled state and, depending on its class,
// caption and check state. Lists, labels, the name box and the grid are neither buttons nor group
// boxes, so for them place and enabled state are the whole check.
void TestEditorWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(int, checked);

    // The places are those of the shown window, laid out.
    WindowFixture fixture;
    QVERIFY(fixture.showActive());
    EditorWindow &window = *fixture.window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Tessary 1.02"));
    // The client area is the designed window; the menu bar alone is added above it.
    QCOMPARE(window.area()->size(), QSize(1117, 769));
    // Only the height grows around the area: the menu bar, the layout facts and the status bar
    // each add their preferred height, and the width stays 1117. Taking the heights from
    // sizeHint() keeps the test independent of the desktop's style and font.
    QCOMPARE(window.size(), QSize(1117, window.menuBar()->sizeHint().height() + 769
                                           + window.layoutFacts()->sizeHint().height()
                                           + window.statusBar()->sizeHint().height()));
    // It may be made larger or smaller, as on any screen.
    QVERIFY(window.maximumSize().height() > window.height());
    // QIcon does not enlarge a picture to the size asked for, and a missing icon gives an empty
    // pixmap. The comparison therefore fails for an absent icon as well as for one that is too
    // small.
    QCOMPARE(window.windowIcon().pixmap(32, 32).size(), QSize(32, 32));

    auto *widget = window.findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));
    // A control inside a frame has a position relative to that frame, so its corner is mapped up
    // to the area before it is compared. The mapping needs the area to be an ancestor of the
    // control.
    QCOMPARE(QRect(widget->mapTo(window.area(), QPoint(0, 0)), widget->size()), geometry);
    QCOMPARE(widget->isEnabled(), enabled);
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        // A long caption may be broken into lines; every word shows in full.
        QCOMPARE(button->text().replace(u'\n', u' '), caption);
        if (auto *box = qobject_cast<QCheckBox *>(button)) {
            QStyleOptionButton option;
            option.initFrom(box);
            // The contents rectangle leaves out the indicator and its spacing, so the caption is
            // measured against the room really left for text. Measuring against the whole 89
            // pixels of the warnings box would accept a caption that is cut off.
            const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
            const QSize needed = box->fontMetrics().size(Qt::TextShowMnemonic, box->text());
            QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                     qPrintable(QStringLiteral("needs %1 x %2").arg(needed.width()).arg(needed.height())));
        }
        if (checked >= 0) {
            QVERIFY(button->isCheckable());
            QCOMPARE(button->isChecked(), checked == 1);
        }
    } else if (auto *frame = qobject_cast<QGroupBox *>(widget)) {
        QCOMPARE(frame->title(), caption);
    }
}

// Walks the whole focus ring twice, first with Load and Save disabled and then enabled. The lists
// are complete cycles: a stop that is missing, added or moved shifts what follows it and shows in
// the comparison.
void TestEditorWindow::tabOrder()
{
    WindowFixture fixture;
    const WindowControls &ui = *fixture.ui;
    QVERIFY(fixture.showActive());

    // Starts from the last stop, so the first Tab wraps round to the grid. The key goes to
    // whatever holds the focus at that step, which needs an active window, as
    // QApplication::focusWidget() knows the focus only there.
    auto walk = [&ui](int steps) {
        QStringList visited;
        ui.clickAndDrawCheck->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        return visited;
    };
    // The window opens on the first stop of its order; the grid, which
    // takes the keyboard too, comes after the last.
    QCOMPARE(QApplication::focusWidget(), ui.leftPalette[0]);
    const QStringList atStart {"grid",  "leftToolCode0", "wheelToolCode0", "rightToolCode0", "orientationUp", "startColumnList",
                               "startRowList", "perfectList",      "exitButton",   "clearButton",   "driveList",     "folderList",
                               "nameEdit", "fileList",      "warningsCheck",     "gridLinesCheck",     "clickAndDrawCheck"};
    // 17 steps lead back to clickAndDrawCheck, which proves that the ring closes and that the two
    // disabled buttons are passed over. With both enabled the same ring takes 19.
    QCOMPARE(walk(17), atStart);

    // Enabled, Load comes first and Save after the perfect list. A palette
    // is visited at its chosen option, in the same order whichever that is,
    // the start position too.
    ui.loadButton->setEnabled(true);
    ui.saveButton->setEnabled(true);
    // The clicks move the chosen option to 6, 6 and 3 in the three palettes. The second walk must
    // then stop at exactly these buttons, once per palette, in the places where option 0 was
    // visited before.
    ui.leftPalette[6]->click();
    ui.wheelPalette[6]->click();
    ui.rightPalette[3]->click();
    const QStringList enabled {"grid",     "loadButton", "leftToolStartPosition", "wheelToolStartPosition", "rightToolCode3",
                               "orientationUp", "startColumnList",  "startRowList",      "perfectList",      "saveButton",
                               "exitButton", "clearButton", "driveList",     "folderList",       "nameEdit",
                               "fileList",    "warningsCheck",   "gridLinesCheck",     "clickAndDrawCheck"};
    QCOMPARE(walk(19), enabled);
}

// Checks the grid lines in two ways: what the grid says through isLineVisible() and what it
// paints, read from a grabbed picture. Both are looked at before the box is checked, after it, and
// once the access key has cleared it again.
void TestEditorWindow::gridLines()
{
    WindowFixture fixture;
    EditorWindow &window = *fixture.window;
    const WindowControls &ui = *fixture.ui;
    QVERIFY(fixture.showActive());
    const QColor ink = ui.grid->palette().color(QPalette::WindowText);
    // Renders the grid anew at each call, so the answer follows the present state and not an
    // earlier picture. The colour must match the ink exactly; a point that falls between two
    // dashes counts as no line.
    auto lineAt = [&](QPoint point) {
        return ui.grid->grab().toImage().pixelColor(point) == ink;
    };
    auto countVisible = [&ui] {
        int visible = 0;
        for (int k = 0; k < GridLineCount; ++k)
            visible += ui.grid->isLineVisible(k);
        return visible;
    };

    QCOMPARE(countVisible(), 0);
    QVERIFY(!lineAt({768, 304}));

    // The point lies near the left end at half the box's 29-pixel height, over the indicator.
    // QCheckBox ignores a press outside its click area, and how far that area reaches depends on
    // the style.
    QTest::mouseClick(ui.gridLinesCheck, Qt::LeftButton, {}, QPoint(10, 14));
    QVERIFY(ui.gridLinesCheck->isChecked());
    QCOMPARE(countVisible(), GridLineCount);
    QVERIFY(lineAt({768, 304}));   // right edge, just outside the last column
    QVERIFY(lineAt({304, 768}));   // bottom edge
    QVERIFY(lineAt({0, 8}));
    // Lines run at multiples of the 24-pixel cell: x = 168 borders column 7, and y = 744 below
    // borders row 31. The positions along the lines, 8, 304 and 504, are multiples of 8 and fall
    // on dashes, while 300 lies 4 past 296 and falls in a gap.
    QVERIFY(lineAt({24 * 7, 504}));
    QVERIFY(lineAt({504, 24 * 31}));
    // Dashed: between the window text's dashes, the window's colour, which
    // shows over a dark picture as the text's does over a light one.
    QVERIFY(!isGridLineInk(768, 300));
    QCOMPARE(ui.grid->grab().toImage().pixelColor(768, 300), ui.grid->palette().color(QPalette::Window));

    // The access key toggles it like a click.
    // (A button "clicks" a moment after its access key, as it does on the screen.)
    QTest::keyClick(window.windowHandle(), Qt::Key_G, Qt::AltModifier);
    // The check state changes a moment after the key event, so the condition is polled. A plain
    // QVERIFY here would look before the button had clicked.
    QTRY_VERIFY(!ui.gridLinesCheck->isChecked());
    QCOMPARE(countVisible(), 0);
    QVERIFY(!lineAt({768, 304}));
    QVERIFY(!lineAt({24 * 7, 504}));
}

// Checks the state the window has once it is built, without showing it. It covers the picture
// folder, the three number lists, the marker, the empty document and the tools, which must agree
// with the options the controls test finds checked.
void TestEditorWindow::startUp()
{
    WindowFixture fixture;
    EditorWindow &window = *fixture.window;
    const WindowControls &ui = *fixture.ui;
    // The window keeps the folder with a trailing slash, so that a file name can be appended
    // directly, while the label shows it without one.
    QCOMPARE(window.pictureFolder(), QDir::currentPath() + QLatin1Char('/'));
    QCOMPARE(ui.folderLabel->text(), QDir::currentPath());
    QVERIFY(fixture.reports.isEmpty());

    // The lists hold consecutive numbers from 0, so an entry's row is also its value: columns and
    // rows run from 0 to 31 and the perfect list from 0 to 999. Exactly one entry, the first, must
    // be selected in each.
    const std::array<std::pair<NumberList *, int>, 3> lists {{{ui.columnList, 32}, {ui.rowList, 32}, {ui.perfectList, 1000}}};
    for (const auto &[list, count] : lists) {
        QCOMPARE(list->count(), count);
        for (int i = 0; i < count; ++i)
            QCOMPARE(list->model()->index(i, 0).data().toString(), QString::number(i));
        QCOMPARE(list->selectionModel()->selectedIndexes().size(), 1);
        QCOMPARE(list->selectedIndex(), 0);
    }

    QVERIFY(ui.orientationOptions[0]->isChecked());
    QCOMPARE(ui.grid->markerPicture(), decodedPicture(fixture.picturePath("zoduv0.gif")));
    QCOMPARE(ui.grid->markerRect(), QRect(0, 0, 24, 24));
    for (int i = 0; i < CellCount; ++i) {
        QCOMPARE(window.document().cell(i), CellCode(0));
        QVERIFY(ui.grid->cellPicture(i).isNull());
    }
    for (int k = 0; k < 7; ++k)
        QVERIFY(!ui.leftPalette[size_t(k)]->icon().isNull());
    QCOMPARE(window.tools().leftTool(), ToolCode(0));
    QVERIFY(window.tools().clickAndDraw());
}

// Problems met during construction are held back until reportStartupProblems() is called, and then
// come as one message that names the folder and each missing picture. Calling it again must add
// nothing.
void TestEditorWindow::startWithoutPictures()
{
    WindowFixture fixture(false);
    EditorWindow &window = *fixture.window;
    const WindowControls &ui = *fixture.ui;
    QVERIFY(fixture.reports.isEmpty());
    window.reportStartupProblems();
    QCOMPARE(fixture.reports.size(), 1);
    const QString &message = fixture.reports.first();
    QVERIFY2(message.contains(window.pictureFolder()), qPrintable(message));
    for (const QString &name : pictureNames())
        QVERIFY2(message.contains(name + QLatin1String(" cannot be opened: No such file or directory")),
                 qPrintable(name));

    // The editor goes on with stand-ins, and names no picture twice.
    QCOMPARE(ui.grid->markerPicture(), PictureSet::standIn());
    // Setting a cell needs a picture that has already failed. The document must still take the
    // code, and the failure, being reported already, must not produce a second message.
    window.document().setCell(5, 3);
    QCOMPARE(window.document().cell(5), CellCode(3));
    QCOMPARE(ui.grid->cellPicture(5), PictureSet::standIn());
    window.reportStartupProblems();
    QCOMPARE(fixture.reports.size(), 1);
}

void TestEditorWindow::picturesReadAnew()
{
    WindowFixture fixture;
    EditorWindow &window = *fixture.window;
    const WindowControls &ui = *fixture.ui;
    window.document().setCell(0, 2);
    QCOMPARE(ui.grid->cellPicture(0), decodedPicture(fixture.picturePath("2.gif")));

    // A changed file shows its new content at the next showing.
    QFile::remove(fixture.picturePath("2.gif"));
    // QFile::copy() refuses to overwrite, so the old 2.gif has to go before this line. The file
    // put in its place holds another picture under the same name, which makes a kept copy
    // distinguishable from a fresh read.
    QVERIFY(QFile::copy(QStringLiteral(TESSARY_PICTURES_DIR "/4.gif"), fixture.picturePath("2.gif")));
    window.document().setCell(1, 2);
    QCOMPARE(ui.grid->cellPicture(1), decodedPicture(fixture.picturePath("4.gif")));
    QVERIFY(fixture.reports.isEmpty());
}

void TestEditorWindow::pictureFailsLater()
{
    WindowFixture fixture;
    EditorWindow &window = *fixture.window;
    const WindowControls &ui = *fixture.ui;
    QVERIFY(QFile::remove(fixture.picturePath("4.gif")));
    window.document().setCell(10, 4);
    // The second cell needs the same missing picture. One message in total for both cells shows
    // that reports are given per picture and not per use.
    window.document().setCell(11, 4);
    QCOMPARE(window.document().cell(10), CellCode(4));
    QCOMPARE(ui.grid->cellPicture(11), PictureSet::standIn());
    QCOMPARE(fixture.reports.size(), 1);
    QVERIFY2(fixture.reports.first().contains(fixture.picturePath("4.gif")), qPrintable(fixture.reports.first()));

    // A FIFO or a folder in a picture's place is refused at once: a wait for
    // a writer on the FIFO would hang the test.
    QVERIFY(QFile::remove(fixture.picturePath("5.gif")));
    QCOMPARE(::mkfifo(QFile::encodeName(fixture.picturePath("5.gif")).constData(), 0644), 0);
    QVERIFY(QFile::remove(fixture.picturePath("zoduv2.gif")));
    QVERIFY(QDir(fixture.folder.path()).mkdir("zoduv2.gif"));
    window.document().setCell(12, 5);
    // Orientation 2 takes its marker from zoduv2.gif, now a folder. Together with cell 12 this
    // adds two messages to the one for 4.gif, in the order of the two calls, which the indices 1
    // and 2 below rely on.
    window.document().setOrientation(2);
    QCOMPARE(ui.grid->cellPicture(12), PictureSet::standIn());
    QCOMPARE(ui.grid->markerPicture(), PictureSet::standIn());
    QCOMPARE(fixture.reports.size(), 3);
    QVERIFY2(fixture.reports[1].contains(QLatin1String("5.gif is not a regular file")), qPrintable(fixture.reports[1]));
    QVERIFY2(fixture.reports[2].contains(QLatin1String("zoduv2.gif is not a regular file")), qPrintable(fixture.reports[2]));
}

QTEST_MAIN(TestEditorWindow)
// With the window's font as it is and 1.5 and 2 times as large, as a desktop
// with a larger font gives it: every caption, title and line of text fits
// its place, measured by Qt's own sizes; at the font as it is, no control
// but the warnings box takes a smaller one.
void TestEditorWindow::captionsFitTheFont_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("as it is") << 1.0;
    QTest::newRow("1.5 times") << 1.5;
    QTest::newRow("twice") << 2.0;
}

void TestEditorWindow::captionsFitTheFont()
{
    QFETCH(qreal, scale);
    const QFont original = QApplication::font();
    QFont larger = original;
    larger.setPointSizeF(original.pointSizeF() * scale);
    // The font is set before the fixture exists, so the window is built with it from the start, as
    // it would be on such a desktop.
    QApplication::setFont(larger);
    // Restores the font on early returns too, since a failed QVERIFY leaves the function. Declared
    // before the fixture, the guard runs after the window is gone, so the restoring does not touch
    // a window still under test.
    const auto restore = qScopeGuard([&] { QApplication::setFont(original); });

    WindowFixture fixture;
    QVERIFY(fixture.showActive());
    EditorArea *area = fixture.window->area();
    auto fits = [](QSize needed, QSize room) {
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    // Counts the controls that were really measured. Without the comparison at the end, a loop
    // that met no fitting control would pass unnoticed.
    int checked = 0;
    for (QWidget *control : area->findChildren<QWidget *>()) {
        if (!control->isVisibleTo(area))
            continue;
        const QString name = control->objectName();
        if (scale == 1.0 && name != QLatin1String("warningsCheck") && control->font() != larger
            && (qobject_cast<QAbstractButton *>(control) || qobject_cast<QGroupBox *>(control)))
            QFAIL(qPrintable(name + QLatin1String(" took a smaller font")));
        if (auto *button = qobject_cast<QAbstractButton *>(control); button && !button->text().isEmpty()) {
            QStyleOptionButton option;
            option.initFrom(button);
            const auto element = qobject_cast<QCheckBox *>(button) ? QStyle::SE_CheckBoxContents
                                                                   : QStyle::SE_PushButtonContents;
            const QSize room = button->style()->subElementRect(element, &option, button).size();
            // Measured with mnemonics, the ampersand that marks the access key takes no width, and
            // a caption broken into lines counts with its full height. The button's own font is
            // used, which may be smaller than the application's.
            QVERIFY2(fits(button->fontMetrics().size(Qt::TextShowMnemonic, button->text()), room), qPrintable(name));
            ++checked;
        } else if (auto *frame = qobject_cast<QGroupBox *>(control)) {
            // The room for a title ends where the topmost option begins: the tool palettes have
            // their buttons 16 pixels down, leaving 341 by 16. Only direct children count, because
            // the position of a deeper widget is relative to its own parent and would distort the
            // minimum.
            int top = frame->height();
            for (const QWidget *option : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                top = std::min(top, option->y());
            QVERIFY2(fits(QSize(frame->fontMetrics().horizontalAdvance(frame->title()), frame->fontMetrics().height()),
                          QSize(frame->width(), top)),
                     qPrintable(name));
            ++checked;
        } else if (auto *list = qobject_cast<QComboBox *>(control)) {
            QStyleOptionComboBox option;
            option.initFrom(list);
            const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, list);
            // Only the height is compared. The text here is a mount point, whose length depends on
            // the machine, so no width could be demanded.
            QVERIFY2(list->fontMetrics().height() <= field.height(), qPrintable(name));
            ++checked;
        } else if (qobject_cast<QLineEdit *>(control)) {
            QVERIFY2(control->sizeHint().height() <= control->height(), qPrintable(name));
            ++checked;
        }
    }
    // The four buttons, three boxes, six frames, the name box and the drives.
    QCOMPARE(checked, 15);
}

#include "test_editorwindow.moc"
