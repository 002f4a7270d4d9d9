// Controls that Load and Clear repaint, drawn without waking Qt's paint
// threads, and looking exactly as Qt draws them: the tall scroll bars (drawn
// in bands) and the group box frames (copied as an opaque picture).
#include "WindowFixture.h"

#include "window/BandedScrollBarStyle.h"
#include "window/CachedGroupBox.h"
#include "window/DirectoryList.h"
#include "window/FileList.h"
#include "window/StartList.h"

#include <QApplication>
#include <QGroupBox>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSet>
#include <QStyleFactory>
#include <QtTest>

#include <algorithm>

namespace {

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

class TestPaintThreads : public QObject
{
    Q_OBJECT

private slots:
    // Run first: a paint thread, once started, stays for half a minute.
    void bandedPaintStartsNoThread();
    void cachedFramePaintStartsNoThread();
    void plainPaintStartsThreads();
    void bandedLooksAsPlain_data();
    void bandedLooksAsPlain();
    void windowListsAreBanded();
    void cachedFrameLooksAsPlain();
};

namespace {

// The window's backing store is opaque: so is the picture here.
QImage paintedOnWindow(QWidget &widget, QWidget::RenderFlags flags = QWidget::DrawChildren,
                       const QRegion &region = QRegion())
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    widget.render(&image, QPoint(), region, flags);
    return image;
}

} // namespace

void TestPaintThreads::bandedPaintStartsNoThread()
{
    TallScrollBar tall;
    BandedScrollBarStyle::apply(&tall.bar);
    const int before = threadCount();
    for (int value : {0, 500, 999}) {
        tall.bar.setValue(value);
        tall.painted();
    }
    QCOMPARE(threadCount(), before);
}

void TestPaintThreads::cachedFramePaintStartsNoThread()
{
    CachedGroupBox frame(QStringLiteral("Start Position"));
    frame.resize(117, 145);
    // As in the window: the frame is repainted around the lists within it.
    const QRegion around = QRegion(frame.rect()) - QRect(8, 16, 49, 121) - QRect(60, 16, 49, 121);
    const int before = threadCount();
    for (int k = 0; k < 3; ++k)
        paintedOnWindow(frame, QWidget::DrawChildren, around);
    QCOMPARE(threadCount(), before);
}

// Shows that the checks above would see the threads.
void TestPaintThreads::plainPaintStartsThreads()
{
    TallScrollBar tall;
    const int before = threadCount();
    tall.painted();
    if (threadCount() == before)
        QSKIP("this Qt fills a scroll bar on the painting thread");
    QVERIFY(threadCount() > before);
}

void TestPaintThreads::bandedLooksAsPlain_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("value");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("start list, top") << 117 << 0 << 1.0;
    QTest::newRow("start list, middle") << 117 << 500 << 1.0;
    QTest::newRow("start list, end") << 117 << 999 << 1.0;
    QTest::newRow("file list, scaled twice") << 197 << 300 << 2.0;
    QTest::newRow("odd scale") << 197 << 700 << 1.5;
    QTest::newRow("one band exactly") << 64 << 10 << 1.0;
}

void TestPaintThreads::bandedLooksAsPlain()
{
    QFETCH(int, height);
    QFETCH(int, value);
    QFETCH(qreal, ratio);
    const auto paint = [&](QScrollBar &bar) {
        QImage image(QSize(17, height) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        bar.render(&image);
        return image;
    };
    TallScrollBar plain;
    plain.bar.resize(17, height);
    plain.bar.setValue(value);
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
    for (int y = 0; y < expected.height(); ++y)
        colours.insert(expected.pixel(expected.width() / 2, y));
    QVERIFY(colours.size() > 4);
    QCOMPARE(actual, expected);
}

void TestPaintThreads::windowListsAreBanded()
{
    WindowFixture window;
    Form1 &form = *window.form;
    const QList<QAbstractScrollArea *> lists {form.List1, form.List2, form.List3, form.Dir1, form.File1};
    for (QAbstractScrollArea *list : lists)
        QVERIFY2(qobject_cast<BandedScrollBarStyle *>(list->verticalScrollBar()->style()),
                 qPrintable(list->objectName()));
}

// The copy was blended into a picture of its own before it reaches the
// window, so a translucent line may come out one shade apart from Qt's own
// drawing; nothing more.
void TestPaintThreads::cachedFrameLooksAsPlain()
{
    for (const QString &title : {QStringLiteral("Start Position"), QStringLiteral("Left Button")}) {
        CachedGroupBox cached(title);
        QGroupBox plain(title);
        cached.resize(341, 145);
        plain.resize(341, 145);
        const QImage expected = paintedOnWindow(plain, QWidget::DrawWindowBackground);
        const QImage whole = paintedOnWindow(cached);
        QSet<QRgb> colours;
        int worst = 0;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb want = expected.pixel(x, y);
                const QRgb got = whole.pixel(x, y);
                colours.insert(want);
                worst = std::max({worst, qAbs(qRed(want) - qRed(got)), qAbs(qGreen(want) - qGreen(got)),
                              qAbs(qBlue(want) - qBlue(got))});
            }
        }
        QVERIFY(colours.size() > 4);
        QVERIFY2(worst <= 1, qPrintable(QStringLiteral("off by %1").arg(worst)));

        // Repainted around two lists, band by band: the same pixels there,
        // none elsewhere.
        const QRegion around = QRegion(cached.rect()) - QRect(8, 16, 49, 121) - QRect(60, 16, 49, 121);
        const QImage part = paintedOnWindow(cached, QWidget::DrawChildren, around);
        for (int y = 0; y < part.height(); ++y) {
            for (int x = 0; x < part.width(); ++x) {
                const QRgb want = around.contains(QPoint(x, y)) ? whole.pixel(x, y) : qRgb(0, 0, 0);
                if (part.pixel(x, y) != want)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
            }
        }
    }
}

QTEST_MAIN(TestPaintThreads)
#include "test_paintthreads.moc"
