// How the window opens on screens of every size: as designed where it fits,
// frame included; otherwise as large as fits, with the grid at the largest
// zoom at which it shows whole in what the window shows.
#include "window/ScreenFit.h"

#include <QTest>

class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void fits_data();
    void fits();
};

void TestScreenFit::fits_data()
{
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("designed");
    QTest::addColumn<int>("cellSide");
    // The client area is 1117 x 769, the menu bar 20 pixels, a scroll bar 15.
    QTest::newRow("large screen") << QSize(1920, 1160) << QSize(1117, 789) << true << 24;
    QTest::newRow("exactly the window") << QSize(1117, 789) << QSize(1117, 789) << true << 24;
    // 1366 x 768 less a title bar of 25: 723 pixels below the menu bar, the
    // grid's 32 cells of 22 pixels and its last line; the window is wider by
    // the scroll bar down.
    QTest::newRow("1366 x 768 laptop") << QSize(1366, 743) << QSize(1132, 743) << false << 22;
    QTest::newRow("one pixel too low") << QSize(1366, 788) << QSize(1132, 788) << false << 23;
    QTest::newRow("no room for the scroll bar") << QSize(1120, 743) << QSize(1120, 743) << false << 22;
    // Too narrow as well: a scroll bar across takes 15 of the 580 pixels.
    QTest::newRow("1024 x 600 netbook") << QSize(1024, 600) << QSize(1024, 600) << false << 17;
    // Too narrow for the grid itself: the grid's width decides.
    QTest::newRow("narrow and tall") << QSize(600, 1100) << QSize(600, 789) << false << 18;
    QTest::newRow("tiny, the smallest zoom") << QSize(320, 240) << QSize(320, 240) << false << 12;
}

void TestScreenFit::fits()
{
    QFETCH(QSize, room);
    QFETCH(QSize, window);
    QFETCH(bool, designed);
    QFETCH(int, cellSide);
    const ScreenFit fit = fitToScreen(QSize(1117, 769), 20, room, 15);
    QCOMPARE(fit.windowSize, window);
    QCOMPARE(fit.designed, designed);
    QCOMPARE(fit.cellSide, cellSide);
}

QTEST_MAIN(TestScreenFit)
#include "test_screenfit.moc"
