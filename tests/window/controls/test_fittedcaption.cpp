// A caption fitted beside a check box's indicator, in window fonts from small
// to large: every word shows whole, the lines fit the box, and the font is
// made no smaller than trying each half point downwards would make it.
#include "window/controls/FittedCaption.h"

#include <QApplication>
#include <QCheckBox>
#include <QStyleOptionButton>
#include <QTest>

namespace {

QSize roomOf(const QCheckBox &box)
{
    QStyleOptionButton option;
    option.initFrom(&box);
    return box.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box).size();
}

bool fitsIn(const QFont &font, const QString &text, const QSize &room)
{
    const QSize needed = QFontMetrics(font).size(Qt::TextShowMnemonic, text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// The caption broken greedily at spaces in font, measuring every candidate
// line as a whole.
QString brokenIn(const QFont &font, const QString &caption, int width)
{
    const QFontMetrics metrics(font);
    QStringList lines;
    for (const QString &word : caption.split(u' ')) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + u' ' + word) <= width)
            lines.last() += u' ' + word;
        else
            lines << word;
    }
    return lines.join(u'\n');
}

// The largest size, from the window's down in half points, at which the
// caption fits.
qreal largestFittingSize(QFont font, const QString &caption, const QSize &room)
{
    for (qreal size = font.pointSizeF(); size > 5; size -= 0.5) {
        font.setPointSizeF(size);
        if (fitsIn(font, brokenIn(font, caption, room.width()), room))
            return size;
    }
    return 5;
}

} // namespace

class FittedCaptionTest : public QObject
{
    Q_OBJECT

private slots:
    void fitsWithTheLargestFont_data();
    void fitsWithTheLargestFont();
};

void FittedCaptionTest::fitsWithTheLargestFont_data()
{
    QTest::addColumn<qreal>("windowSize");
    QTest::addColumn<QSize>("boxSize");
    QTest::addColumn<QString>("caption");
    const QString warnings = QStringLiteral("Show warnings on weird values");
    // The window's box, in fonts from one that fits as it is to several
    // that must shrink, and a narrower box whose lines break elsewhere.
    for (const qreal size : {6.0, 8.0, 9.0, 11.0, 14.0, 18.0})
        QTest::addRow("%gpt", size) << size << QSize(89, 37) << warnings;
    QTest::newRow("narrow, 10pt") << 10.0 << QSize(60, 52) << warnings;
    QTest::newRow("one word, 12pt") << 12.0 << QSize(89, 37) << QStringLiteral("Extraordinarily");
}

void FittedCaptionTest::fitsWithTheLargestFont()
{
    QFETCH(qreal, windowSize);
    QFETCH(QSize, boxSize);
    QFETCH(QString, caption);
    QFont windowFont = QApplication::font();
    windowFont.setPointSizeF(windowSize);
    QCheckBox box;
    box.setFont(windowFont);
    box.resize(boxSize);
    const QSize room = roomOf(box);

    setFittedCaption(&box, caption);

    QCOMPARE(box.text().replace(u'\n', u' '), caption);
    QCOMPARE(box.accessibleName(), caption);
    const qreal expected = largestFittingSize(windowFont, caption, room);
    QCOMPARE(box.font().pointSizeF(), expected);
    if (expected > 5)
        QVERIFY2(fitsIn(box.font(), box.text(), room), qPrintable(box.text()));
}

QTEST_MAIN(FittedCaptionTest)
#include "test_fittedcaption.moc"
