/*
 * Writes layouts and blocks of cells as text and reads them back. A reader has linesOf split the
 * text, then hands each line to a helper that checks it and stores its values, or returns false
 * with a message; the reader adds the line number through fail. Values go into a local object that
 * is copied or moved to the caller's only after the last check, so a failed read changes nothing
 * but the error. readPastedText picks one of the two readers by the first word and gives it the
 * whole text.
 */
#include "layout/LayoutText.h"

#include <QList>
#include <QRect>
#include <QStringList>

namespace {

// The position in this table is the number kept in Layout::orientation, for writing and reading
// alike: 2 is "down". Reordering the words would change what existing texts mean.
const QString Orientations[OrientationCount] = {
    QStringLiteral("up"), QStringLiteral("left"), QStringLiteral("down"), QStringLiteral("right"),
};
const QString OrientationWord = QStringLiteral("orientation");
const QString StartWord = QStringLiteral("start");
const QString PerfectWord = QStringLiteral("perfect");
const QString EmptyText = QStringLiteral("the text is empty");

constexpr int HeaderLines = 3;
// 3 header lines and 32 rows make 35 lines.
constexpr int LayoutLines = HeaderLines + GridRows;
constexpr int MaxBlockRows = GridRows;
constexpr int MaxBlockColumns = GridColumns;
constexpr char16_t HighestCode = char16_t(u'0' + MaxCellCode);

// QChar::isDigit would also accept the digits of other scripts, and subtracting u'0' from those
// gives no cell code.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// An empty line counts as blank. Other white space, such as a form feed, does not.
bool isBlank(QStringView line)
{
    for (QChar c : line) {
        if (c != u' ' && c != u'\t')
            return false;
    }
    return true;
}

// Blank lines at the end are dropped: editors and shells like to leave one,
// and nothing a person meant is lost with them.
QStringList linesOf(const QString &text)
{
    // Empty parts are kept, so an index in the list plus 1 is the line number in the text. A final
    // LF yields one more, empty entry, which the loop at the end removes.
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        // Only the CR of a CR LF pair goes; a second one stays in the line, and in a row of cells
        // it is reported as a wrong character.
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    while (!lines.isEmpty() && isBlank(lines.last()))
        lines.removeLast();
    return lines;
}

// Returns false in every case, so that a reader can set the error and give up in one statement.
bool fail(TextError &error, int line, const QString &message)
{
    error = {line, message};
    return false;
}

// White space is named in words because it could not be seen between quotes. The range of digits
// begins just above HighestCode and has to move with MaxCellCode.
QString described(QChar c)
{
    if (c >= u'6' && c <= u'9')
        return QStringLiteral("the digit ") + c;
    if (c == u' ')
        return QStringLiteral("a space");
    if (c == u'\t')
        return QStringLiteral("a tab");
    if (c == u'\r')
        return QStringLiteral("a carriage return");
    return QStringLiteral("the character '") + c + u'\'';
}

// The digits 6 to 9 get a message of their own: they look like cells, so
// the user most likely mistyped a code rather than pasted the wrong text.
bool checkDigits(QStringView line, QString &message)
{
    // Stops at the first wrong character. An empty line passes, which is why the callers test
    // isBlank first.
    for (QChar c : line) {
        if (c >= u'0' && c <= HighestCode)
            continue;
        const bool digit = isAsciiDigit(c);
        // arg applies only to the part in parentheses, so a '%' found in the row cannot be
        // mistaken for a place marker.
        message = QStringLiteral("a row holds ") + described(c)
                + (digit ? QStringLiteral("; cells are 0 to %1") : QStringLiteral("; cells are the digits 0 to %1"))
                          .arg(MaxCellCode);
        return false;
    }
    return true;
}

// Checks nothing itself: line must have passed checkDigits, and codes must have room for
// line.size() entries. '3' is 51 and '0' is 48, which gives code 3.
void appendCodes(QStringView line, CellCode *codes)
{
    for (QChar c : line)
        *codes++ = static_cast<CellCode>(c.unicode() - u'0');
}

// Runs of white space count as one space and those at either end vanish, so a header line may be
// indented or spaced freely, whereas a space in a row of cells is an error. A line without words
// gives an empty list.
QStringList wordsOf(const QString &line)
{
    return line.simplified().split(u' ', Qt::SkipEmptyParts);
}

// A leading minus is let through so that "-5" can be called out of range. A lone "-" and "+5" are
// no numbers.
bool isDecimal(const QString &word)
{
    const qsizetype first = word.startsWith(u'-') ? 1 : 0;
    if (word.size() == first)
        return false;
    for (qsizetype i = first; i < word.size(); ++i) {
        if (!isAsciiDigit(word[i]))
            return false;
    }
    return true;
}

// A number outside the range is read anyway, so that the message can call it
// out of range rather than no number.
bool readNumber(const QString &word, const QString &name, int high, int &value, QString &message)
{
    if (!isDecimal(word)) {
        message = QStringLiteral("the %1 '%2' is not a whole number").arg(name, word);
        return false;
    }
    bool ok = false;
    // After isDecimal, ok is false only for a number too large for 64 bits. The range is tested
    // before the cast to int, as 4294967297 would otherwise turn into 1.
    const qlonglong number = word.toLongLong(&ok);
    if (!ok || number < 0 || number > high) {
        message = QStringLiteral("the %1 %2 is out of range; it is 0 to %3").arg(name, word).arg(high);
        return false;
    }
    value = int(number);
    return true;
}

// count includes the keyword: for "perfect 5 6" it is 2, and the message quotes "6".
bool noWordsAfter(const QStringList &words, int count, const QString &name, QString &message)
{
    if (words.size() <= count)
        return true;
    message = QStringLiteral("extra words after the %1: '%2'").arg(name, words.mid(count).join(u' '));
    return false;
}

bool readOrientation(const QStringList &words, Layout &layout, QString &message)
{
    const QString choices = QStringLiteral("; it is up, left, down or right");
    if (words.size() < 2) {
        message = QStringLiteral("the orientation is missing") + choices;
        return false;
    }
    // The comparison is exact, so "Up" is refused.
    for (int index = 0; index < OrientationCount; ++index) {
        if (words[1] == Orientations[index]) {
            layout.orientation = index;
            return noWordsAfter(words, 2, QStringLiteral("orientation"), message);
        }
    }
    message = QStringLiteral("'%1' is not an orientation").arg(words[1]) + choices;
    return false;
}

bool readStart(const QStringList &words, Layout &layout, QString &message)
{
    if (words.size() < 3) {
        message = QStringLiteral("start needs a column and a row, 0 to %1 each").arg(MaxStartPosition);
        return false;
    }
    // The chain stops at the first failure, so the message is about the leftmost wrong word. The
    // column may be stored by then, which does no harm because layout is the caller's local copy.
    return readNumber(words[1], QStringLiteral("column"), MaxStartPosition, layout.column, message)
        && readNumber(words[2], QStringLiteral("row"), MaxStartPosition, layout.row, message)
        && noWordsAfter(words, 3, QStringLiteral("row"), message);
}

bool readPerfect(const QStringList &words, Layout &layout, QString &message)
{
    const QString name = QStringLiteral("perfect count");
    if (words.size() < 2) {
        // PerfectCountLimit is itself excluded, so the highest count is one below it.
        message = QStringLiteral("the perfect count is missing; it is 0 to %1").arg(PerfectCountLimit - 1);
        return false;
    }
    return readNumber(words[1], name, PerfectCountLimit - 1, layout.perfectCount, message)
        && noWordsAfter(words, 2, name, message);
}

// Ties the first word of a header line to the function that reads the rest. keyword is a
// reference, so it must name a string that lives as long as the table.
struct Header
{
    const QString &keyword;
    bool (*read)(const QStringList &words, Layout &layout, QString &message);
};

// The order is that of the lines in the text, since readHeader uses the line's index as the index
// here.
const Header Headers[HeaderLines] = {
    {OrientationWord, readOrientation},
    {StartWord, readStart},
    {PerfectWord, readPerfect},
};

bool readHeader(int index, const QString &line, Layout &layout, QString &message)
{
    const Header &header = Headers[index];
    const QStringList words = wordsOf(line);
    if (words.isEmpty()) {
        message = QStringLiteral("an empty line where the %1 line should be").arg(header.keyword);
        return false;
    }
    if (words[0] != header.keyword) {
        message = QStringLiteral("'%1' where the %2 line should be; a layout starts with the lines "
                                 "orientation, start and perfect, in that order")
                          .arg(words[0], header.keyword);
        return false;
    }
    return header.read(words, layout, message);
}

// Characters are checked before the length, so 32 digits with a stray space after them are
// reported for the space, not as 33 digits. The length must be right before appendCodes runs, or
// it would write into the next row or past the grid.
bool readLayoutRow(const QString &line, int row, Layout &layout, QString &message)
{
    if (isBlank(line)) {
        message = QStringLiteral("an empty line where row %1 should be").arg(row);
        return false;
    }
    if (!checkDigits(line, message))
        return false;
    if (line.size() != GridColumns) {
        message = QStringLiteral("the row has %1 digits; a layout row has %2").arg(line.size()).arg(GridColumns);
        return false;
    }
    appendCodes(line, layout.cells.data() + cellIndex(0, row));
    return true;
}

// lineCount is the number of lines that were read, less than LayoutLines. With 1 the start line is
// named; with 20, 35 - 20 = 15 rows are missing.
QString missingLinesMessage(int lineCount)
{
    if (lineCount < HeaderLines)
        return QStringLiteral("the text ends before the %1 line").arg(Headers[lineCount].keyword);
    const int missing = LayoutLines - lineCount;
    if (missing == 1)
        return QStringLiteral("the last of the %1 rows is missing at the end of the text").arg(GridRows);
    return QStringLiteral("%1 of the %2 rows are missing at the end of the text").arg(missing).arg(GridRows);
}

// Blank lines between the last row and more text are not the fault: the
// text that follows them is.
int firstExtraLine(const QStringList &lines)
{
    int index = LayoutLines;
    // The bound keeps index on an existing line even when the last one left is blank, as can
    // happen when a comment line stood below it.
    while (index + 1 < lines.size() && isBlank(lines[index]))
        ++index;
    return index;
}

bool readBlockRow(const QString &line, CellBlock &block, QString &message)
{
    if (isBlank(line)) {
        message = QStringLiteral("an empty line; a block's rows follow one another without a gap");
        return false;
    }
    if (!checkDigits(line, message))
        return false;
    const int width = int(line.size());
    if (width > MaxBlockColumns) {
        message = QStringLiteral("the row has %1 digits; a block row has at most %2").arg(width).arg(MaxBlockColumns);
        return false;
    }
    // The first row sets the width for the block; height is still 0 then, and nothing is compared.
    if (block.height > 0 && width != block.width) {
        message = QStringLiteral("the row has %1 digits, the first row %2; all rows of a block are equally long")
                          .arg(width)
                          .arg(block.width);
        return false;
    }
    block.width = width;
    // Room is made first, then the new tail is filled: for the third row of a block 4 wide, codes
    // grows from 8 to 12 and writing starts at 8.
    block.codes.resize(block.codes.size() + std::size_t(width));
    appendCodes(line, block.codes.data() + block.codes.size() - width);
    ++block.height;
    return true;
}

// The reverse of appendCodes, for codes 0 to 5.
QChar digitOf(CellCode code)
{
    return QChar(char16_t(u'0' + code));
}

} // namespace

// orientation must be 0 to 3, as it indexes the table directly.
QString orientationWord(int orientation)
{
    return Orientations[orientation];
}

QString layoutText(const Layout &layout)
{
    QString text;
    // Room for 35 lines of 33 characters and 16 more, 1171 in all, which is enough for the longest
    // header values, so the text does not need to grow on the way.
    text.reserve(LayoutLines * (GridColumns + 1) + 16);
    text += OrientationWord + u' ' + Orientations[layout.orientation] + u'\n';
    text += StartWord + QStringLiteral(" %1 %2\n").arg(layout.column).arg(layout.row);
    text += PerfectWord + QStringLiteral(" %1\n").arg(layout.perfectCount);
    for (int index = 0; index < CellCount; ++index) {
        text += digitOf(layout.cells[std::size_t(index)]);
        // The LF follows the last column of each row, so the text also ends with one.
        if (cellColumn(index) == GridColumns - 1)
            text += u'\n';
    }
    return text;
}

bool readLayoutText(const QString &text, Layout &layout, TextError &error)
{
    // Comment lines, from a # on (the repairs that tessary-render --text
    // states above a damaged file's layout), are no part of it; errors
    // still name the line as it stands in the text.
    QStringList lines;
    QList<int> lineNumbers;
    const QStringList all = linesOf(text);
    for (int index = 0; index < all.size(); ++index) {
        if (!QStringView(all[index]).trimmed().startsWith(u'#')) {
            lines << all[index];
            lineNumbers << index + 1;
        }
    }
    if (lines.isEmpty())
        return fail(error, 0, EmptyText);
    Layout read;
    QString message;
    for (int index = 0; index < LayoutLines; ++index) {
        // Everything before index was read without error, so the text just stops too early and
        // there is no line to name.
        if (index == lines.size())
            return fail(error, 0, missingLinesMessage(index));
        const bool ok = index < HeaderLines ? readHeader(index, lines[index], read, message)
                                            : readLayoutRow(lines[index], index - HeaderLines, read, message);
        if (!ok)
            return fail(error, lineNumbers[index], message);
    }
    // Looked at last, so that an error inside the 35 lines is reported before any text that
    // follows them.
    if (lines.size() > LayoutLines) {
        return fail(error, lineNumbers[firstExtraLine(lines)],
                    QStringLiteral("a layout ends with row %1; this line comes after it").arg(GridRows - 1));
    }
    layout = read;
    return true;
}

QString blockText(const Layout &layout, const QRect &cells)
{
    QString text;
    text.reserve(cells.height() * (cells.width() + 1));
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=.
    for (int row = cells.top(); row <= cells.bottom(); ++row) {
        for (int column = cells.left(); column <= cells.right(); ++column)
            text += digitOf(layout.cells[std::size_t(cellIndex(column, row))]);
        text += u'\n';
    }
    return text;
}

// Comment lines are not taken out here: a # is a wrong character like any other, and index + 1 is
// already the line in the text.
bool readBlockText(const QString &text, CellBlock &block, TextError &error)
{
    const QStringList lines = linesOf(text);
    if (lines.isEmpty())
        return fail(error, 0, EmptyText);
    CellBlock read;
    QString message;
    for (int index = 0; index < lines.size(); ++index) {
        // Tested on reaching the 33rd line rather than up front, so that an error in an earlier
        // row is reported first.
        if (index == MaxBlockRows) {
            return fail(error, index + 1,
                        QStringLiteral("a block has at most %1 rows; this line comes after them").arg(MaxBlockRows));
        }
        if (!readBlockRow(lines[index], read, message))
            return fail(error, index + 1, message);
    }
    block = std::move(read);
    return true;
}

PastedText readPastedText(const QString &text)
{
    PastedText pasted;
    const QStringList lines = linesOf(text);
    int first = 0;
    while (first < lines.size() && isBlank(lines[first]))
        ++first;
    if (first == lines.size()) {
        pasted.error = {0, EmptyText};
        return pasted;
    }
    // A line that is not blank may still have no words: words are split at
    // any white space, a form feed or a stray carriage return too.
    const QStringList words = wordsOf(lines[first]);
    const QString firstWord = words.isEmpty() ? QString() : words[0];
    if (firstWord == OrientationWord) {
        // kind stays Neither unless the reader succeeds, and the reader's error is then already in
        // place.
        if (readLayoutText(text, pasted.layout, pasted.error))
            pasted.kind = TextKind::Layout;
    } else if (!firstWord.isEmpty() && isAsciiDigit(firstWord[0])) {
        // The digits 6 to 9 lead here too, so that checkDigits can explain which cells are
        // allowed.
        if (readBlockText(text, pasted.block, pasted.error))
            pasted.kind = TextKind::Block;
    } else {
        pasted.error = {first + 1,
                        QStringLiteral("the text is neither a layout nor a block: a layout starts with the "
                                       "line 'orientation', a block is rows of the digits 0 to %1")
                                .arg(MaxCellCode)};
    }
    return pasted;
}
