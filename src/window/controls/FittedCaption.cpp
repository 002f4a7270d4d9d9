#include "window/controls/FittedCaption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QStringList>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <functional>
#include <tuple>
#include <utility>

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

// The room for a control's text and the size its text needs in font; an
// empty room for a control without a fixed place for text.
std::pair<QSize, QSize> textRoom(QWidget *control, const QFont &font)
{
    const QFontMetrics metrics(font);
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        if (button->text().isEmpty())
            return {};
        QStyleOptionButton option;
        option.initFrom(button);
        const auto element = qobject_cast<QCheckBox *>(button) ? QStyle::SE_CheckBoxContents
                                                               : QStyle::SE_PushButtonContents;
        return {button->style()->subElementRect(element, &option, button).size(),
                metrics.size(Qt::TextShowMnemonic, button->text())};
    }
    if (auto *frame = qobject_cast<QGroupBox *>(control)) {
        // The title lies above the frame's options, beside its edges.
        int top = frame->height();
        for (const QWidget *option : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            top = std::min(top, option->y());
        const int edges = 2 * frame->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, frame);
        return {QSize(frame->width() - edges, top), QSize(metrics.horizontalAdvance(frame->title()), metrics.height())};
    }
    // One line, whatever it holds: its height is what must fit, beside what
    // the control's frame and margins take, which the font does not change.
    if (auto *list = qobject_cast<QComboBox *>(control)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        return {QSize(list->width(), field.height()), QSize(0, metrics.height())};
    }
    if (qobject_cast<QLineEdit *>(control) || qobject_cast<QLabel *>(control)) {
        const int around = std::max(0, control->sizeHint().height() - control->fontMetrics().height());
        return {QSize(control->width(), control->height() - around), QSize(0, metrics.height())};
    }
    return {};
}

} // namespace

void fitCaptions(QWidget *area)
{
    for (QWidget *control : area->findChildren<QWidget *>()) {
        if (control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide))
            continue;
        QFont font = control->font();
        QSize room;
        QSize needed;
        std::tie(room, needed) = textRoom(control, font);
        while (!room.isEmpty() && !fits(needed, room) && font.pointSizeF() > 5) {
            font.setPointSizeF(font.pointSizeF() - 0.5);
            std::tie(room, needed) = textRoom(control, font);
        }
        if (font != control->font())
            control->setFont(font);
    }
}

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
