// Controls that Load and Clear repaint, drawn the quick way and looking as Qt
// draws them: the tall scroll bars drawn in bands and the group box frames
// copied in bands, neither waking Qt's paint threads, and the start lists'
// entries copied from pictures drawn once.
#include "WindowFixture.h"

#include "window/BandedScrollBarStyle.h"
#include "window/CachedGroupBox.h"
#include "window/CachedItemDelegate.h"
#include "window/DirectoryList.h"
#include "window/FileList.h"
#include "window/StartList.h"

#include <QApplication>
#include <QGroupBox>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSet>
#include <QStyleFactory>
#include <QStyledItemDelegate>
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

class TestQuickPaint : public QObject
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
    void cachedEntriesLookAsPlain_data();
    void cachedEntriesLookAsPlain();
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

void TestQuickPaint::bandedPaintStartsNoThread()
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

void TestQuickPaint::cachedFramePaintStartsNoThread()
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
void TestQuickPaint::plainPaintStartsThreads()
{
    TallScrollBar tall;
    const int before = threadCount();
    tall.painted();
    if (threadCount() == before)
        QSKIP("this Qt fills a scroll bar on the painting thread");
    QVERIFY(threadCount() > before);
}

void TestQuickPaint::bandedLooksAsPlain_data()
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

void TestQuickPaint::bandedLooksAsPlain()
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

void TestQuickPaint::windowListsAreBanded()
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
void TestQuickPaint::cachedFrameLooksAsPlain()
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

void TestQuickPaint::cachedEntriesLookAsPlain_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("ownColours");
    QTest::newRow("first entry selected") << 0 << false << false;
    QTest::newRow("scrolled to entry 150") << 150 << false << false;
    QTest::newRow("last entry") << 999 << false << false;
    QTest::newRow("with the focus") << 150 << true << false;
    QTest::newRow("other colours") << 150 << true << true;
}

// Two start lists side by side, one drawing its entries as Qt does; each is
// painted twice, so that the second paint copies what the first drew. Other
// colours are given after a first paint in the usual ones; last, the selection
// moves on.
void TestQuickPaint::cachedEntriesLookAsPlain()
{
    QFETCH(int, selected);
    QFETCH(bool, focused);
    QFETCH(bool, ownColours);
    QWidget window;
    window.resize(200, 200);
    StartList cached(&window);
    StartList plain(&window);
    plain.setItemDelegate(new QStyledItemDelegate(&plain));
    QVERIFY(qobject_cast<CachedItemDelegate *>(cached.itemDelegate()));
    QStringList counts;
    for (int k = 0; k < 1000; ++k)
        counts << QString::number(k);
    for (StartList *list : {&cached, &plain}) {
        list->setGeometry(list == &cached ? 0 : 100, 0, 61, 121);
        list->addItems(counts);
        list->selectIndex(selected);
        list->setFocusPolicy(focused ? Qt::StrongFocus : Qt::NoFocus);
    }
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Each list painted while it has the focus, if the row asks for it.
    const auto painted = [focused](StartList &list) {
        if (focused) {
            list.setFocus();
            if (!QTest::qWaitFor([&list] { return list.hasFocus(); }))
                return QImage();
        }
        QImage image(list.viewport()->size(), QImage::Format_RGB32);
        list.viewport()->render(&image);
        return image;
    };
    if (ownColours) {
        QCOMPARE(painted(cached), painted(plain));
        for (StartList *list : {&cached, &plain}) {
            QPalette colours = list->palette();
            colours.setColor(QPalette::Base, QColor(20, 30, 40));
            colours.setColor(QPalette::Text, QColor(240, 200, 0));
            colours.setColor(QPalette::Highlight, QColor(0, 160, 80));
            list->setPalette(colours);
        }
    }
    const QImage expected = painted(plain);
    QVERIFY(!expected.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x)
            colours.insert(expected.pixel(x, y));
    }
    QVERIFY(colours.size() > 4);
    QCOMPARE(painted(cached), expected);
    QCOMPARE(painted(cached), expected);

    // The entry that was selected is drawn again unselected.
    const int next = selected == 999 ? 998 : selected + 1;
    for (StartList *list : {&cached, &plain})
        list->selectIndex(next);
    QCOMPARE(painted(cached), painted(plain));
}

QTEST_MAIN(TestQuickPaint)
#include "test_quickpaint.moc"
