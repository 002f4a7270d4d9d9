// The banded scroll bar style: the window's tall scroll bars paint without
// waking paint threads, and look exactly as the application's style draws
// them.
#include "WindowFixture.h"

#include "window/BandedScrollBarStyle.h"
#include "window/DirectoryList.h"
#include "window/FileList.h"
#include "window/StartList.h"

#include <QApplication>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSet>
#include <QStyleFactory>
#include <QtTest>

namespace {

// Linux lists one directory per live thread of the process under /proc/self/task, so this includes
// threads that have nothing to do with painting. The tests therefore compare two counts and rely
// on no fixed number.
int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// A scroll bar the size of a start list's, scrolled part way.
struct TallScrollBar
{
    TallScrollBar()
    {
        bar.setRange(0, 999);
        bar.setPageStep(6);
        // The range must be set before this: a fresh bar runs from 0 to 99 and would clamp 150 to
        // 99.
        bar.setValue(150);
        bar.resize(17, 117);
    }

    QImage painted()
    {
        QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        bar.render(&image);
        return image;
    }

    QScrollBar bar {Qt::Vertical};
};

} // namespace

class TestScrollBars : public QObject
{
    Q_OBJECT

private slots:
    // Run first: a paint thread, once started, stays for half a minute.
    void bandedPaintStartsNoThread();
    // Qt Test runs the slots in this order. The plain paints of bandedLooksAsPlain must stay after
    // this one, since an idle thread left by them could be reused and the count would not rise.
    void plainPaintStartsThreads();
    void bandedLooksAsPlain_data();
    void bandedLooksAsPlain();
    void windowListsAreBanded();
};

void TestScrollBars::bandedPaintStartsNoThread()
{
    TallScrollBar tall;
    BandedScrollBarStyle::apply(&tall.bar);
    // Counted once the bar and its style exist, so that a rise can only come from the paints
    // below.
    const int before = threadCount();
    for (int value : {0, 500, 999}) {
        tall.bar.setValue(value);
        tall.painted();
    }
    QCOMPARE(threadCount(), before);
}

// Shows that the check above would see the threads.
void TestScrollBars::plainPaintStartsThreads()
{
    TallScrollBar tall;
    const int before = threadCount();
    tall.painted();
    if (threadCount() == before)
        QSKIP("this Qt fills a scroll bar on the painting thread");
    QVERIFY(threadCount() > before);
}

void TestScrollBars::bandedLooksAsPlain_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("value");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("start list, top") << 117 << 0 << 1.0;
    QTest::newRow("start list, middle") << 117 << 500 << 1.0;
    QTest::newRow("start list, end") << 117 << 999 << 1.0;
    QTest::newRow("file list, scaled twice") << 197 << 300 << 2.0;
    // 17 x 197 times 1.5 is 25.5 x 295.5, which QSize rounds to 26 x 296, so the edges of the bar
    // fall between device pixels.
    QTest::newRow("odd scale") << 197 << 700 << 1.5;
    QTest::newRow("one band exactly") << 64 << 10 << 1.0;
}

void TestScrollBars::bandedLooksAsPlain()
{
    QFETCH(int, height);
    QFETCH(int, value);
    QFETCH(qreal, ratio);
    const auto paint = [&](QScrollBar &bar) {
        // The size is in device pixels; with the ratio set, the painter still sees 17 x height. At
        // ratio 2 a height of 197 gives 34 x 394.
        QImage image(QSize(17, height) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // A new QImage holds arbitrary bytes. Pixels a style leaves untouched would otherwise
        // differ between the two pictures.
        image.fill(Qt::transparent);
        bar.render(&image);
        return image;
    };
    TallScrollBar plain;
    plain.bar.resize(17, height);
    plain.bar.setValue(value);
    // A separate instance of the application's style gives the reference picture. The bar does not
    // own it, so it must live until the last paint.
    QProxyStyle plainStyle(QStyleFactory::create(QApplication::style()->name()));
    plain.bar.setStyle(&plainStyle);
    TallScrollBar banded;
    banded.bar.resize(17, height);
    banded.bar.setValue(value);
    BandedScrollBarStyle::apply(&banded.bar);

    const QImage expected = paint(plain.bar);
    const QImage actual = paint(banded.bar);
    // A blank picture would match a blank picture.
    QSet<QRgb> colours;
    // The middle column crosses the whole length of the bar; a blank picture would yield one
    // colour there.
    for (int y = 0; y < expected.height(); ++y)
        colours.insert(expected.pixel(expected.width() / 2, y));
    QVERIFY(colours.size() > 4);
    QCOMPARE(actual, expected);
}

void TestScrollBars::windowListsAreBanded()
{
    WindowFixture window;
    Form1 &form = *window.form;
    const QList<QAbstractScrollArea *> lists {form.List1, form.List2, form.List3, form.Dir1, form.File1};
    // A bar without a style of its own returns the application's, for which the cast gives null,
    // and the failure then names the list.
    for (QAbstractScrollArea *list : lists)
        QVERIFY2(qobject_cast<BandedScrollBarStyle *>(list->verticalScrollBar()->style()),
                 qPrintable(list->objectName()));
}

QTEST_MAIN(TestScrollBars)
#include "test_scrollbars.moc"
