// A seeded soak of the window, offscreen: thousands of presses, strokes,
// palette and list clicks, list keys, switches, undo and redo, with saves,
// loads and clears between them, all as Qt events to the real controls.
// Afterwards the final layout, saved through the window, reads back to what
// the grid and the marker show. Unlike the soak on X, nothing here depends
// on timing, so one seed always goes through the same layouts: the test
// saves one every 100 actions and prints the checksum of them all, and
// TESSARY_SOAK_KEEP=PATH keeps their bytes, so that two builds can be
// compared.
#include "GridInput.h"
#include "WindowFixture.h"

#include "window/controls/NumberList.h"

#include <QCryptographicHash>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <random>

namespace {

constexpr unsigned Seed = 20261213;
constexpr int Actions = 3000;

class Soak
{
public:
    Soak(EditorWindow &window, const WindowControls &ui) : mWindow(window), mUi(ui), mRandom(Seed) {}

    void action()
    {
        switch (pick({20, 20, 10, 5, 12, 10, 6, 2})) {
        case 0: press(); break;
        case 1: stroke(); break;
        case 2: paletteClick(); break;
        case 3: orientationClick(); break;
        case 4: listClick(); break;
        case 5: listKeys(); break;
        case 6: history(); break;
        default: toggle(); break;
        }
    }

    // Save, Load or Clear through the buttons, with one of three names.
    void fileCommand()
    {
        const int command = below(3);
        if (command == 2) {
            mUi.clearButton->click();
            return;
        }
        name(QStringLiteral("soak %1").arg(below(3)));
        (command == 0 ? mUi.saveButton : mUi.loadButton)->click();
        QVERIFY(commandEnded(mWindow));
    }

    void name(const QString &text)
    {
        mUi.nameEdit->setFocus(Qt::OtherFocusReason);
        mUi.nameEdit->selectAll();
        QTest::keyClicks(mUi.nameEdit, text);
    }

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(mRandom); }

private:
    int pick(std::initializer_list<double> weights)
    {
        return std::discrete_distribution<int>(weights)(mRandom);
    }

    Qt::MouseButton button()
    {
        const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton};
        return buttons[below(3)];
    }

    QPoint cell() { return QPoint(below(GridPixels), below(GridPixels)); }
    // Moves of a stroke also leave the grid.
    QPoint anywhere() { return QPoint(below(GridPixels + 200) - 100, below(GridPixels + 200) - 100); }

    void press()
    {
        const QPoint at = cell();
        const Qt::MouseButton held = button();
        ::press(mUi.grid, at, held);
        release(mUi.grid, at, held);
    }

    void stroke()
    {
        QPoint at = cell();
        const Qt::MouseButton held = button();
        ::press(mUi.grid, at, held);
        for (int moves = 1 + below(5); moves > 0; --moves) {
            at = anywhere();
            move(mUi.grid, at, held);
        }
        release(mUi.grid, at, held);
    }

    void paletteClick()
    {
        const std::array<const std::array<QToolButton *, 7> *, 3> palettes {&mUi.leftPalette, &mUi.wheelPalette,
                                                                            &mUi.rightPalette};
        QTest::mouseClick((*palettes[size_t(below(3))])[size_t(below(7))], Qt::LeftButton);
    }

    void orientationClick()
    {
        QTest::mouseClick(mUi.orientationOptions[size_t(below(4))], Qt::LeftButton);
    }

    NumberList *list()
    {
        NumberList *lists[] = {mUi.columnList, mUi.rowList, mUi.perfectList};
        return lists[below(3)];
    }

    void listClick()
    {
        NumberList *target = list();
        const QPoint at(15, 4 + below(target->viewport()->height() - 8));
        QTest::mouseClick(target->viewport(), button(), {}, at);
    }

    void listKeys()
    {
        const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,
                                Qt::Key_End};
        NumberList *target = list();
        target->setFocus(Qt::OtherFocusReason);
        for (int k = 0; k < 3; ++k)
            QTest::keyClick(target, keys[below(6)]);
    }

    void history()
    {
        const bool undo = below(3) != 0;
        QTest::keyClick(mWindow.windowHandle(), undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
    }

    void toggle()
    {
        (below(2) ? mUi.gridLinesCheck : mUi.clickAndDrawCheck)->click();
    }

    EditorWindow &mWindow;
    const WindowControls &mUi;
    std::mt19937 mRandom;
};

} // namespace

class TestWindowSoak : public QObject
{
    Q_OBJECT

private slots:
    void soak();
};

void TestWindowSoak::soak()
{
    WindowFixture fixture;
    QVERIFY(fixture.showActive());
    EditorWindow &window = *fixture.window;
    const WindowControls &ui = *fixture.ui;
    Soak soak(window, ui);
    // Each Save over a file of an earlier command is agreed to.
    QuestionAnswerer replace(Qt::Key_Y);
    QByteArray history;
    for (int done = 1; done <= Actions; ++done) {
        soak.action();
        if (done % 200 == 0)
            soak.fileCommand();
        if (done % 100 == 50) {
            soak.name(QStringLiteral("check"));
            ui.saveButton->click();
            QVERIFY(commandEnded(window));
            QFile check(fixture.folder.filePath(QStringLiteral("check")));
            QVERIFY(check.open(QIODevice::ReadOnly));
            history += check.readAll();
        }
    }
    // Files written or loaded along the way never raise a report.
    QCOMPARE(fixture.reports, QStringList());

    // The last file command may have cleared the layout: a few more actions.
    for (int done = 0; done < 100; ++done)
        soak.action();
    soak.name(QStringLiteral("final"));
    ui.saveButton->click();
    QVERIFY(commandEnded(window));
    QFile file(fixture.folder.filePath(QStringLiteral("final")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray layout = file.readAll();
    QCOMPARE(layout.size(), LayoutFileSize);

    const int column = layout[CellCount + 2];
    const int row = layout[CellCount + 4];
    const int orientation = quint8(layout[CellCount]) / OrientationStep;
    for (int index = 0; index < CellCount; ++index) {
        const QString picture = QStringLiteral("%1.gif").arg(int(layout[index]));
        QVERIFY2(ui.grid->cellPicture(index) == decodedPicture(fixture.picturePath(picture)),
                 qPrintable(QStringLiteral("cell %1 does not show %2").arg(index).arg(picture)));
    }
    QCOMPARE(ui.grid->markerRect().topLeft(), QPoint(column * CellPixels, row * CellPixels));
    QCOMPARE(ui.grid->markerPicture(),
             decodedPicture(fixture.picturePath(QStringLiteral("zoduv%1.gif").arg(orientation))));

    history += layout;
    qInfo("layouts on the way: %s", QCryptographicHash::hash(history, QCryptographicHash::Sha1).toHex().constData());
    const QString keep = qEnvironmentVariable("TESSARY_SOAK_KEEP");
    if (!keep.isEmpty()) {
        QFile kept(keep);
        QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write(history) == history.size());
    }
}

QTEST_MAIN(TestWindowSoak)
#include "test_windowsoak.moc"
