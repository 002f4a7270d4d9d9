#include "window/controls/FittedCaption.h"

#include <QCheckBox>
#include <QStringList>
#include <QStyleOptionButton>

namespace {

// text with a line break in place of each space after which the next word
// would not fit within width.
QString breakAtSpaces(const QString &text, const QFontMetrics &metrics, int width)
{
    QStringList lines;
    for (const QString &word : text.split(u' ')) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + u' ' + word) <= width)
            lines.last() += u' ' + word;
        else
            lines << word;
    }
    return lines.join(u'\n');
}

} // namespace

// Gives a check box a caption that is broken into lines to fit beside its
// indicator. Where the window's font is too large for the place, the box
// gets one smaller font, so that no word is lost.
void setFittedCaption(QCheckBox *box, const QString &caption)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const QSize room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).size();
    QFont font = box->font();
    QString lines = breakAtSpaces(caption, QFontMetrics(font), room.width());
    while (font.pointSizeF() > 5) {
        const QSize needed = QFontMetrics(font).size(Qt::TextShowMnemonic, lines);
        if (needed.width() <= room.width() && needed.height() <= room.height())
            break;
        font.setPointSizeF(font.pointSizeF() - 0.5);
        lines = breakAtSpaces(caption, QFontMetrics(font), room.width());
    }
    if (font != box->font())
        box->setFont(font);
    box->setText(lines);
    box->setAccessibleName(caption);
}
