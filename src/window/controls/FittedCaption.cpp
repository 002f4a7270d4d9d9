#include "window/controls/FittedCaption.h"

#include <QCheckBox>
#include <QList>
#include <QStringList>
#include <QStyleOptionButton>

#include <functional>

namespace {

// A run of words on one line: the indexes of its first and last word.
struct Line
{
    int first;
    int last;
};

// widthOf(first, last): the width of the words first to last on one line.
using LineWidth = std::function<qreal(int first, int last)>;

// The words broken into lines at the spaces after which the next word would
// not fit within width.
QList<Line> breakAtSpaces(int wordCount, int width, const LineWidth &widthOf)
{
    QList<Line> lines {{0, 0}};
    for (int word = 1; word < wordCount; ++word) {
        if (widthOf(lines.last().first, word) <= width)
            lines.last().last = word;
        else
            lines << Line {word, word};
    }
    return lines;
}

QString joined(const QStringList &words, const QList<Line> &lines)
{
    QStringList text;
    for (const Line &line : lines)
        text << words.mid(line.first, line.last - line.first + 1).join(u' ');
    return text.join(u'\n');
}

bool fits(const QSize &needed, const QSize &room)
{
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// The caption's lines in font, as they will be shown.
QString linesIn(const QFont &font, const QStringList &words, int width)
{
    const QFontMetrics metrics(font);
    return joined(words, breakAtSpaces(words.size(), width, [&](int first, int last) {
        return metrics.horizontalAdvance(words.mid(first, last - first + 1).join(u' '));
    }));
}

// The largest point size below font's, in steps of half a point, at which
// the words would fit the room if their widths and the line height grew in
// proportion to the size, as they nearly do; measured in font alone.
qreal estimatedFittingSize(const QFont &font, const QStringList &words, const QSize &room)
{
    const QFontMetricsF metrics(font);
    QList<qreal> wordWidths;
    for (const QString &word : words)
        wordWidths << metrics.horizontalAdvance(word);
    const qreal spaceWidth = metrics.horizontalAdvance(u' ');
    auto naturalWidth = [&](int first, int last) {
        qreal width = spaceWidth * (last - first);
        for (int word = first; word <= last; ++word)
            width += wordWidths[word];
        return width;
    };

    qreal size = font.pointSizeF() - 0.5;
    for (; size > 5; size -= 0.5) {
        const qreal scale = size / font.pointSizeF();
        const LineWidth scaledWidth = [&](int first, int last) { return naturalWidth(first, last) * scale; };
        const QList<Line> lines = breakAtSpaces(words.size(), room.width(), scaledWidth);
        qreal widest = 0;
        for (const Line &line : lines)
            widest = qMax(widest, scaledWidth(line.first, line.last));
        if (widest <= room.width() && metrics.lineSpacing() * scale * lines.size() <= room.height())
            break;
    }
    return size;
}

} // namespace

// Each font size tried is a font the system must find and prepare, one of
// the dearer steps of building the window. So a caption too large for its
// place is measured once in the window's font, the size at which it fits is
// worked out from those widths, and only that size is measured for real; it
// is made smaller still only where hinting made the words wider than that.
void setFittedCaption(QCheckBox *box, const QString &caption)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const QSize room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).size();
    const QStringList words = caption.split(u' ');
    QFont font = box->font();
    QString lines = linesIn(font, words, room.width());
    if (font.pointSizeF() > 5 && !fits(QFontMetrics(font).size(Qt::TextShowMnemonic, lines), room)) {
        for (qreal size = estimatedFittingSize(font, words, room);; size -= 0.5) {
            font.setPointSizeF(size);
            lines = linesIn(font, words, room.width());
            if (size <= 5 || fits(QFontMetrics(font).size(Qt::TextShowMnemonic, lines), room))
                break;
        }
        box->setFont(font);
    }
    box->setText(lines);
    box->setAccessibleName(caption);
}
