#include "layout/LayoutText.h"

#include <QRandomGenerator>
#include <QRect>
#include <QTest>

// TextKind is a column of the tellsPastedKind table, which QTest handles by metatype.
Q_DECLARE_METATYPE(TextKind)

namespace {

// One row of 32 zero digits. It has to stay above KnownText, which is built from it during static
// initialisation, in order of definition.
const QString Zeros = QString(GridColumns, u'0');

// Orientation right, start 15 29, perfect 120, and codes in the four corners
// and in row 1, so that a swapped row or column or a mirrored row shows.
Layout knownLayout()
{
    Layout layout;
    layout.orientation = 3;
    layout.column = 15;
    layout.row = 29;
    layout.perfectCount = 120;
    // cellIndex takes the column first, then the row: the code 4 below is at column 2 of row 1.
    layout.cells[cellIndex(0, 0)] = 1;
    layout.cells[cellIndex(31, 0)] = 2;
    layout.cells[cellIndex(2, 1)] = 4;
    layout.cells[cellIndex(0, 31)] = 3;
    layout.cells[cellIndex(31, 31)] = 5;
    return layout;
}

// The known layout's text, written out by hand.
QStringList knownLines()
{
    QStringList lines = {
        QStringLiteral("orientation right"),
        QStringLiteral("start 15 29"),
        QStringLiteral("perfect 120"),
        QStringLiteral("10000000000000000000000000000002"),
        QStringLiteral("00400000000000000000000000000000"),
    };
    // Rows 2 to 30, 29 lines, which with the two rows above and the last one make 32.
    for (int row = 2; row < 31; ++row)
        lines << Zeros;
    lines << QStringLiteral("30000000000000000000000000000005");
    return lines;
}

// join puts line ends between the lines; the extra one closes the last line, as layoutText does.
QString textOf(const QStringList &lines)
{
    return lines.join(u'\n') + u'\n';
}

const QString KnownText = textOf(knownLines());

// The known text with its line at lineNumber (1-based) replaced.
QString withLine(int lineNumber, const QString &line)
{
    QStringList lines = knownLines();
    // Replaces a line and never adds one, so the numbers of the other lines hold and an expected
    // error line can be read off directly.
    lines[lineNumber - 1] = line;
    return textOf(lines);
}

// lineNumber counts lines of the text, not rows, while column starts at 0: (6, 4) is column 4 of
// row 2. The row keeps its length of 32, so a length error cannot hide the bad character.
QString withRowDigit(int lineNumber, int column, QChar digit)
{
    QString row = knownLines()[lineNumber - 1];
    row[column] = digit;
    return withLine(lineNumber, row);
}

Layout randomLayout(QRandomGenerator &random)
{
    // bounded() excludes its upper limit. The inclusive maxima therefore need + 1, and
    // PerfectCountLimit, itself exclusive, does not.
    Layout layout;
    for (CellCode &code : layout.cells)
        code = CellCode(random.bounded(MaxCellCode + 1));
    layout.orientation = random.bounded(OrientationCount);
    layout.column = random.bounded(MaxStartPosition + 1);
    layout.row = random.bounded(MaxStartPosition + 1);
    layout.perfectCount = random.bounded(PerfectCountLimit);
    return layout;
}

// Repeats one row, which makes a block too high while its rows stay equally long.
QString blockOfRows(int rows, const QString &row)
{
    QString text;
    for (int i = 0; i < rows; ++i)
        text += row + u'\n';
    return text;
}

} // namespace

// The slots fall into three groups: whole layouts, blocks, and pasted text of unknown kind.
class TestLayoutText : public QObject
{
    Q_OBJECT

private slots:
    void writesKnownLayoutExactly();
    void orientationWords_data();
    void orientationWords();
    void randomLayoutsRoundTrip();
    void readsLineEndVariants_data();
    void readsLineEndVariants();
    void rejectsBadLayout_data();
    void rejectsBadLayout();

    void writesKnownBlockExactly();
    void blocksRoundTrip_data();
    void blocksRoundTrip();
    void readsBlockLineEndVariants();
    void rejectsBadBlock_data();
    void rejectsBadBlock();

    void tellsPastedKind_data();
    void tellsPastedKind();
};

// Anchors the writer to text written by hand; a round trip alone would pass if writer and reader
// shared a mistake.
void TestLayoutText::writesKnownLayoutExactly()
{
    QCOMPARE(layoutText(knownLayout()), KnownText);
}

// Fixes the words for the four indexes. QTest turns a plain string literal into a QString for a
// QString column.
void TestLayoutText::orientationWords_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("word");

    QTest::newRow("0 is up") << 0 << "up";
    QTest::newRow("1 is left") << 1 << "left";
    QTest::newRow("2 is down") << 2 << "down";
    QTest::newRow("3 is right") << 3 << "right";
}

void TestLayoutText::orientationWords()
{
    QFETCH(int, orientation);
    QFETCH(QString, word);

    const QString line = QStringLiteral("orientation ") + word;
    Layout layout;
    TextError error;
    // Reads the word to its index first, then writes that index back, so both directions are held
    // to the same table.
    QVERIFY2(readLayoutText(withLine(1, line), layout, error), qPrintable(error.message));
    QCOMPARE(layout.orientation, orientation);
    QCOMPARE(layoutText(layout).section(u'\n', 0, 0), line);
}

void TestLayoutText::randomLayoutsRoundTrip()
{
    // The fixed seed gives the same layouts on each run, so a failure that names layout 17 can be
    // repeated.
    QRandomGenerator random(20240611);
    for (int i = 0; i < 300; ++i) {
        const Layout layout = randomLayout(random);
        const QString text = layoutText(layout);
        // Three header lines and 32 rows make 35 line ends, the last row's included.
        QCOMPARE(text.count(u'\n'), 3 + GridRows);
        QVERIFY(text.endsWith(u'\n'));
        Layout read;
        TextError error;
        QVERIFY2(readLayoutText(text, read, error), qPrintable(QString::number(error.line) + u' ' + error.message));
        // The index i in the message tells which layout of the sequence to reproduce.
        QVERIFY2(read == layout, qPrintable(QStringLiteral("layout %1 differs after reading back").arg(i)));
    }
}

void TestLayoutText::readsLineEndVariants_data()
{
    QTest::addColumn<QString>("text");

    // Each variant must read as the same known layout, so the differences are in line ends and
    // spacing alone.
    QString crlf = KnownText;
    crlf.replace(u'\n', QStringLiteral("\r\n"));
    QString spaced = KnownText;
    // Blanks before, between and after the words of a header line are ignored. Rows are stricter:
    // there a space is an error.
    spaced.replace(QStringLiteral("start 15 29"), QStringLiteral("  start\t15   29 "));

    QTest::newRow("LF") << KnownText;
    QTest::newRow("CR LF") << crlf;
    QTest::newRow("no final line end") << KnownText.chopped(1);
    // The line end is two characters here, so two are cut; cutting one would leave a lone CR after
    // the last row.
    QTest::newRow("CR LF, no final line end") << crlf.chopped(2);
    // Lines with nothing but spaces or tabs count as blank, and after the last row they are
    // allowed in any mix of line ends.
    QTest::newRow("blank lines at the end") << KnownText + QStringLiteral("\n \r\n\t\n\n");
    QTest::newRow("spaces and tabs between words") << spaced;
}

void TestLayoutText::readsLineEndVariants()
{
    QFETCH(QString, text);

    Layout layout;
    TextError error;
    QVERIFY2(readLayoutText(text, layout, error), qPrintable(QString::number(error.line) + u' ' + error.message));
    QVERIFY(layout == knownLayout());
}

void TestLayoutText::rejectsBadLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    const QStringList lines = knownLines();
    const QString digits = QStringLiteral("; cells are the digits 0 to 5");

    QTest::newRow("empty text") << QString() << 0 << "the text is empty";
    QTest::newRow("only blank lines") << QStringLiteral("\n  \r\n\n") << 0 << "the text is empty";
    QTest::newRow("blank line before the layout") << u'\n' + KnownText << 1
            << "an empty line where the orientation line should be";
    QTest::newRow("unknown keyword") << withLine(1, QStringLiteral("heading up")) << 1
            << "'heading' where the orientation line should be; a layout starts with the lines "
               "orientation, start and perfect, in that order";
    QTest::newRow("lines out of order") << textOf(QStringList{lines[1], lines[0]} + lines.mid(2)) << 1
            << "'start' where the orientation line should be; a layout starts with the lines "
               "orientation, start and perfect, in that order";
    // Keywords are matched with their case.
    QTest::newRow("keyword in capitals") << withLine(2, QStringLiteral("Start 15 29")) << 2
            << "'Start' where the start line should be; a layout starts with the lines "
               "orientation, start and perfect, in that order";

    QTest::newRow("orientation missing") << withLine(1, QStringLiteral("orientation")) << 1
            << "the orientation is missing; it is up, left, down or right";
    QTest::newRow("orientation unknown") << withLine(1, QStringLiteral("orientation north")) << 1
            << "'north' is not an orientation; it is up, left, down or right";
    QTest::newRow("orientation as a number") << withLine(1, QStringLiteral("orientation 3")) << 1
            << "'3' is not an orientation; it is up, left, down or right";
    // The message quotes all that is left over, 'and away', not just the first extra word.
    QTest::newRow("orientation, extra words") << withLine(1, QStringLiteral("orientation up and away")) << 1
            << "extra words after the orientation: 'and away'";

    QTest::newRow("start without row") << withLine(2, QStringLiteral("start 15")) << 2
            << "start needs a column and a row, 0 to 31 each";
    QTest::newRow("column 32") << withLine(2, QStringLiteral("start 32 29")) << 2
            << "the column 32 is out of range; it is 0 to 31";
    // -1 is understood as a number and rejected for its range, whereas +15 below is not taken as a
    // number at all.
    QTest::newRow("row -1") << withLine(2, QStringLiteral("start 15 -1")) << 2
            << "the row -1 is out of range; it is 0 to 31";
    // The digits are far beyond what an int holds. The value must still be called out of range and
    // shown as typed, not wrapped or called no number.
    QTest::newRow("row too large to hold") << withLine(2, QStringLiteral("start 15 99999999999999999999")) << 2
            << "the row 99999999999999999999 is out of range; it is 0 to 31";
    QTest::newRow("column not a number") << withLine(2, QStringLiteral("start x 29")) << 2
            << "the column 'x' is not a whole number";
    QTest::newRow("column with a sign") << withLine(2, QStringLiteral("start +15 29")) << 2
            << "the column '+15' is not a whole number";
    QTest::newRow("start, extra words") << withLine(2, QStringLiteral("start 15 29 0")) << 2
            << "extra words after the row: '0'";

    QTest::newRow("perfect missing") << withLine(3, QStringLiteral("perfect")) << 3
            << "the perfect count is missing; it is 0 to 999";
    QTest::newRow("perfect 1000") << withLine(3, QStringLiteral("perfect 1000")) << 3
            << "the perfect count 1000 is out of range; it is 0 to 999";
    QTest::newRow("perfect 12.5") << withLine(3, QStringLiteral("perfect 12.5")) << 3
            << "the perfect count '12.5' is not a whole number";

    QTest::newRow("digit 7 in row 2") << withRowDigit(6, 4, u'7') << 6 << "a row holds the digit 7; cells are 0 to 5";
    QTest::newRow("digit 6 in the last cell") << withRowDigit(35, 31, u'6') << 35
            << "a row holds the digit 6; cells are 0 to 5";
    QTest::newRow("letter in a row") << withRowDigit(4, 0, u'x') << 4 << "a row holds the character 'x'" + digits;
    QTest::newRow("space in a row") << withRowDigit(10, 16, u' ') << 10 << "a row holds a space" + digits;
    // This row is 33 characters long, but the stray character is reported before the length, which
    // tells the user more.
    QTest::newRow("space after a row") << withLine(10, Zeros + u' ') << 10 << "a row holds a space" + digits;
    // A CR belongs to a line end only directly before the LF; in the middle of a row it is a bad
    // character and is named in words.
    QTest::newRow("lone CR in a row") << withRowDigit(10, 16, u'\r') << 10 << "a row holds a carriage return" + digits;
    QTest::newRow("row of 31 digits") << withLine(20, Zeros.chopped(1)) << 20 << "the row has 31 digits; a layout row has 32";
    QTest::newRow("row of 33 digits") << withLine(20, Zeros + u'0') << 20 << "the row has 33 digits; a layout row has 32";
    QTest::newRow("empty line among rows") << withLine(20, QString()) << 20 << "an empty line where row 16 should be";
    QTest::newRow("first bad line is named") << withLine(8, Zeros + u'0').replace(QStringLiteral("perfect 120"),
                                                                                  QStringLiteral("perfect 1200"))
            << 3 << "the perfect count 1200 is out of range; it is 0 to 999";

    QTest::newRow("text ends after the orientation") << QStringLiteral("orientation up\n") << 0
            << "the text ends before the start line";
    QTest::newRow("no rows") << textOf(lines.mid(0, 3)) << 0 << "32 of the 32 rows are missing at the end of the text";
    // 23 lines less the three header lines leave 20 rows, so 12 are missing.
    QTest::newRow("20 rows") << textOf(lines.mid(0, 23)) << 0 << "12 of the 32 rows are missing at the end of the text";
    // One missing row has a wording of its own, as the plural one would not fit.
    QTest::newRow("last row missing") << textOf(lines.mid(0, 34)) << 0
            << "the last of the 32 rows is missing at the end of the text";
    QTest::newRow("a 33rd row") << KnownText + Zeros + u'\n' << 36 << "a layout ends with row 31; this line comes after it";
    QTest::newRow("text after blank lines at the end") << KnownText + QStringLiteral("\n\nperfect 5\n\n") << 38
            << "a layout ends with row 31; this line comes after it";
}

void TestLayoutText::rejectsBadLayout()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, message);

    const Layout before = knownLayout();
    Layout layout = before;
    // Cell 0 is 1 in the known layout, and most of the bad texts share its cells. With 5 here, a
    // reader that stored cells before finding the fault would be caught.
    layout.cells[0] = 5;
    const Layout untouched = layout;
    TextError error;
    QVERIFY(!readLayoutText(text, layout, error));
    QCOMPARE(error.message, message);
    QCOMPARE(error.line, line);
    // The whole value is compared, so header fields set before a later error would show as well.
    QVERIFY2(layout == untouched, "a failed read changed the layout");
}

void TestLayoutText::writesKnownBlockExactly()
{
    const Layout layout = knownLayout();
    // Columns 0-2 of rows 0 and 1: the 1 from the corner and the 4 from column 2, row 1.
    QCOMPARE(blockText(layout, QRect(0, 0, 3, 2)), QStringLiteral("100\n004\n"));
    // Starts at column 30, row 30, so the corner code 5 comes out last. An offset left out, or
    // columns and rows mixed up, would show here.
    QCOMPARE(blockText(layout, QRect(30, 30, 2, 2)), QStringLiteral("00\n05\n"));
}

// Sizes from a single cell to the whole grid, with blocks that are not square so that width and
// height cannot be swapped unnoticed.
void TestLayoutText::blocksRoundTrip_data()
{
    QTest::addColumn<QRect>("cells");

    QTest::newRow("1x1 in the corner") << QRect(0, 0, 1, 1);
    QTest::newRow("1x1 inside") << QRect(17, 9, 1, 1);
    QTest::newRow("32x32, the whole grid") << QRect(0, 0, 32, 32);
    QTest::newRow("7x3, wider than high") << QRect(4, 10, 7, 3);
    QTest::newRow("2x9, higher than wide") << QRect(20, 1, 2, 9);
    // 27 + 5 and 25 + 7 both make 32, so the block touches the right and bottom edges exactly.
    QTest::newRow("at the bottom right edge") << QRect(27, 25, 5, 7);
    QTest::newRow("one whole column") << QRect(31, 0, 1, 32);
    QTest::newRow("one whole row") << QRect(0, 31, 32, 1);
}

void TestLayoutText::blocksRoundTrip()
{
    QFETCH(QRect, cells);

    QRandomGenerator random(7);
    const Layout layout = randomLayout(random);
    const QString text = blockText(layout, cells);
    // One line end for each row of the block, the last one too.
    QCOMPARE(text.count(u'\n'), cells.height());

    CellBlock block;
    TextError error;
    QVERIFY2(readBlockText(text, block, error), qPrintable(QString::number(error.line) + u' ' + error.message));
    QCOMPARE(block.width, cells.width());
    QCOMPARE(block.height, cells.height());
    // at() could look right with too many codes stored, so the number is checked on its own.
    QCOMPARE(block.codes.size(), std::size_t(cells.width() * cells.height()));
    for (int row = 0; row < block.height; ++row) {
        // The block counts from its own corner and the layout from the grid's, hence the left and
        // top offsets.
        for (int column = 0; column < block.width; ++column)
            QCOMPARE(block.at(column, row), layout.cells[cellIndex(cells.left() + column, cells.top() + row)]);
    }
}

void TestLayoutText::readsBlockLineEndVariants()
{
    // Width 3, height 2, codes row by row: 0 1 2, then 3 4 5. All six differ, so a transposed read
    // cannot pass.
    const CellBlock expected {3, 2, {0, 1, 2, 3, 4, 5}};
    const QStringList texts = {
        QStringLiteral("012\n345\n"), QStringLiteral("012\r\n345\r\n"), QStringLiteral("012\n345"),
        QStringLiteral("012\r\n345"), QStringLiteral("012\n345\n\n \n"),
    };
    for (const QString &text : texts) {
        CellBlock block;
        TextError error;
        QVERIFY2(readBlockText(text, block, error), qPrintable(text + QStringLiteral(": ") + error.message));
        // The last of the texts ends in blank lines, which must not add to the height.
        QVERIFY2(block == expected, qPrintable(text));
    }
}

void TestLayoutText::rejectsBadBlock_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    const QString digits = QStringLiteral("; cells are the digits 0 to 5");

    QTest::newRow("empty text") << QString() << 0 << "the text is empty";
    QTest::newRow("only blank lines") << QStringLiteral(" \n\r\n") << 0 << "the text is empty";
    QTest::newRow("digit 6") << QStringLiteral("012\n345\n056\n") << 3 << "a row holds the digit 6; cells are 0 to 5";
    QTest::newRow("letter") << QStringLiteral("01a\n") << 1 << "a row holds the character 'a'" + digits;
    // Digits set apart by spaces are not accepted as a row, even though header lines of a layout
    // allow spaces between words.
    QTest::newRow("digits apart") << QStringLiteral("0 1\n") << 1 << "a row holds a space" + digits;
    // The first row sets the width, so the fault lies with the second one, whichever of the two
    // was mistyped.
    QTest::newRow("second row shorter") << QStringLiteral("0123\n012\n") << 2
            << "the row has 3 digits, the first row 4; all rows of a block are equally long";
    QTest::newRow("third row longer") << QStringLiteral("01\n23\n450\n") << 3
            << "the row has 3 digits, the first row 2; all rows of a block are equally long";
    // 32 zeros and one more: a block cannot be wider than the grid.
    QTest::newRow("33 digits") << Zeros + QStringLiteral("0\n") << 1 << "the row has 33 digits; a block row has at most 32";
    QTest::newRow("33 rows") << blockOfRows(33, QStringLiteral("01")) << 33
            << "a block has at most 32 rows; this line comes after them";
    // Skipping the gap would silently join two pieces into one block, so a blank line is allowed
    // only after the last row.
    QTest::newRow("empty line inside") << QStringLiteral("01\n\n23\n") << 2
            << "an empty line; a block's rows follow one another without a gap";
    QTest::newRow("blank line before") << QStringLiteral("\n01\n") << 1
            << "an empty line; a block's rows follow one another without a gap";
}

void TestLayoutText::rejectsBadBlock()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, message);

    // A small block with a code that is easy to recognise; a reader that changed width, height or
    // codes before failing would no longer match it.
    const CellBlock untouched {1, 1, {4}};
    CellBlock block = untouched;
    TextError error;
    QVERIFY(!readBlockText(text, block, error));
    QCOMPARE(error.message, message);
    QCOMPARE(error.line, line);
    QVERIFY2(block == untouched, "a failed read changed the block");
}

// The kind is settled by how the text begins; once it is settled, errors are those of that kind's
// own reader.
void TestLayoutText::tellsPastedKind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextKind>("kind");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    // Used when the beginning fits neither kind. The message then explains both forms, and the
    // line is the first one that is not blank.
    const QString neither = QStringLiteral("the text is neither a layout nor a block: a layout starts with the "
                                           "line 'orientation', a block is rows of the digits 0 to 5");

    QTest::newRow("layout") << KnownText << TextKind::Layout << 0 << QString();
    QTest::newRow("block") << QStringLiteral("012\n345\n") << TextKind::Block << 0 << QString();
    QTest::newRow("layout with a bad value") << withLine(2, QStringLiteral("start 15 40")) << TextKind::Neither << 2
            << "the row 40 is out of range; it is 0 to 31";
    QTest::newRow("block with a bad digit") << QStringLiteral("012\n349\n") << TextKind::Neither << 2
            << "a row holds the digit 9; cells are 0 to 5";
    QTest::newRow("layout without its orientation line") << textOf(knownLines().mid(1)) << TextKind::Neither << 1
            << neither;
    QTest::newRow("prose") << QStringLiteral("Dear team,\nhere is the layout.\n") << TextKind::Neither << 1 << neither;
    QTest::newRow("prose after blank lines") << QStringLiteral("\n\n  hello\n") << TextKind::Neither << 3 << neither;
    // Lines of whitespace other than spaces and tabs are not blank, yet hold no word.
    QTest::newRow("line of a form feed") << QStringLiteral("\f\n012\n") << TextKind::Neither << 1 << neither;
    QTest::newRow("stray CR after blank lines") << QStringLiteral("\t\n\n\r \n") << TextKind::Neither << 3 << neither;
    QTest::newRow("empty") << QStringLiteral("\r\n") << TextKind::Neither << 0 << "the text is empty";
}

void TestLayoutText::tellsPastedKind()
{
    QFETCH(QString, text);
    QFETCH(TextKind, kind);
    QFETCH(int, line);
    QFETCH(QString, message);

    const PastedText pasted = readPastedText(text);
    QCOMPARE(pasted.error.message, message);
    QCOMPARE(pasted.error.line, line);
    QCOMPARE(pasted.kind, kind);
    // The layout and the block are compared just for the kind that was recognised; for Neither the
    // test asks nothing of them.
    if (kind == TextKind::Layout)
        QVERIFY(pasted.layout == knownLayout());
    // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
    if (kind == TextKind::Block)
        QVERIFY((pasted.block == CellBlock {3, 2, {0, 1, 2, 3, 4, 5}}));
}

// Needs no display, as QCoreApplication is enough for text and QRect.
QTEST_GUILESS_MAIN(TestLayoutText)
#include "test_layouttext.moc"
