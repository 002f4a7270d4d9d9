/*
 * Feeds byte arrays built in memory to decodeLayout and checks its result, the events it caused
 * and how many bytes it asked for; the writing side is checked against tails worked out by hand
 * and by reading the bytes back. Small builders make both the input files and the expected event
 * texts, so a table row states just what differs from a file of zeros. The message boxes and the
 * handler log into one shared list, which makes the order of notices, questions and values part of
 * the comparison. A layout file here is 1024 cell bytes followed by an eight-byte tail.
 */
#include "support/RecordingHandler.h"
#include "support/ScriptedBoxes.h"

#include "support/BufferSink.h"
#include "support/BufferSource.h"
#include "layout/LayoutCodec.h"

#include <QTest>

#include <functional>
#include <initializer_list>
#include <utility>

// The tables carry ReadResult as a column, and QTest stores and fetches column values by metatype.
Q_DECLARE_METATYPE(ReadResult)

char *toString(ReadResult result)
{
    // QCOMPARE frees the returned text with delete[], so it has to be a heap copy from qstrdup and
    // not a bare literal.
    switch (result) {
    case ReadResult::Completed: return qstrdup("Completed");
    case ReadResult::Aborted: return qstrdup("Aborted");
    case ReadResult::Failed: return qstrdup("Failed");
    }
    // Reached by a value outside the three enumerators. Leaving out a default label lets the
    // compiler warn when an enumerator is added and not handled.
    return qstrdup("?");
}

namespace {

// Offsets of the fields after the cells.
constexpr int OrientationByte = CellCount;
// A filler byte sits before the column, the row and the count, so with 1024 cells the orientation
// is at 1024, the column at 1026 and the row at 1028.
constexpr int ColumnByte = CellCount + 2;
constexpr int RowByte = CellCount + 4;
// The count is stored high byte first, at 1030 and 1031: the bytes 3 and 231 mean 3 * 256 + 231 =
// 999.
constexpr int HighByte = CellCount + 6;
constexpr int LowByte = CellCount + 7;
// Offsets 1025, 1027 and 1029, whose values the decoder must read past without a word.
constexpr int FillerBytes[] = {CellCount + 1, CellCount + 3, CellCount + 5};

using Patch = std::pair<int, int>;

// A file of size zero bytes with the given bytes set.
QByteArray fileWith(std::initializer_list<Patch> patches, int size = LayoutFileSize)
{
    // Bytes without a patch stay zero, which is a valid value for all fields. A patch offset has
    // to be below size.
    QByteArray bytes(size, '\0');
    for (const Patch &patch : patches)
        bytes[patch.first] = static_cast<char>(patch.second);
    // The patches are ints cast to char, so a row can write 200 or 255 plainly even where char is
    // signed.
    return bytes;
}

// Gives the first count cells the code and leaves the other cells and the tail zero. The result
// has the full file length, so a short file still has to be cut with left().
QByteArray cellsOf(int code, int count = CellCount)
{
    QByteArray bytes = fileWith({});
    for (int index = 0; index < count; ++index)
        bytes[index] = static_cast<char>(code);
    return bytes;
}

// Event text for a run of neighbouring cells with the same code, both ends included. A notice
// between two cells ends the run even when the code stays the same, which is how the tables pin
// where the notice came.
QString cells(int first, int last, int code)
{
    return QStringLiteral("cells %1-%2: %3").arg(first).arg(last).arg(code);
}

// Event text for a box that merely informs; the title is part of the text, so a changed title
// fails the test too.
QString notice(const QString &text)
{
    return QStringLiteral("notice Warning: ") + text;
}

// Event text for a box that asks, with the scripted answer at its end. The answer shown must agree
// with the row's answers list.
QString question(const QString &text, bool yes)
{
    return QStringLiteral("question Error!: ") + text + (yes ? QStringLiteral(" -> Yes") : QStringLiteral(" -> No"));
}

QString orientation(int index) { return QStringLiteral("orientation %1").arg(index); }
QString column(int value) { return QStringLiteral("column %1").arg(value); }
QString row(int value) { return QStringLiteral("row %1").arg(value); }
QString perfect(int count) { return QStringLiteral("perfect %1").arg(count); }

// What a file with all cells zero, or with bad cells zeroed silently, produces: one unbroken run
// over 0-1023.
const QString ZeroCells = cells(0, CellCount - 1, 0);
// The events after the cells in the order of the file: orientation, column, row, perfect count.
const QStringList ZeroTail = {orientation(0), column(0), row(0), perfect(0)};

// The wording is compared character by character, including the \r\n between the two sentences.
QString columnQuestion(int value)
{
    return QStringLiteral("Error with the x starting position, which is %1.\r\nDo you want to reset it to 0?")
            .arg(value);
}

QString rowQuestion(int value)
{
    return QStringLiteral("Error with the y starting position, which is %1.\r\nDo you want to reset it to 0?")
            .arg(value);
}

// The count has its own wording, plural where the two position questions are singular.
QString perfectQuestion(int count)
{
    return QStringLiteral("Error with the rings needed to achieve a perfect, which are %1.\r\n"
                          "Do you want to reset them to 0?")
            .arg(count);
}

// Takes ints because a value such as 0xFF in a braced list of char would be a narrowing error
// where char is signed.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

} // namespace

// QTest runs the private slots in the order they are declared, and calls a slot once for each row
// its _data partner adds.
class TestLayoutFile : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void readFailure_data();
    void readFailure();
    void roundTrip_data();
    void roundTrip();
    void layoutRanges_data();
    void layoutRanges();
    void writeReportsSinkFailure();
};

// Each row gives a file, the warnings switch, the scripted answers, and then the expected events,
// result and number of bytes asked for. A row's streamed values must follow the column order and
// match the column types exactly.
void TestLayoutFile::read_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("warnings");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<ReadResult>("result");
    QTest::addColumn<qsizetype>("bytesRead");

    // Answers for rows that must not ask anything.
    const QList<bool> none;
    const QList<bool> yes = {true};
    const QList<bool> no = {false};
    const auto completed = ReadResult::Completed;
    const auto aborted = ReadResult::Aborted;

    // Missing bytes count as zeros and not as a failure, and they are still asked for: 1032 reads
    // on a file of no bytes.
    QTest::newRow("empty file reads as zeros") << QByteArray() << true << none
            << QStringList{ZeroCells} + ZeroTail << completed << qsizetype(LayoutFileSize);
    // The file ends inside the cells, after 300 of them: cells 0-299 keep code 2, and 300-1023 and
    // the whole tail come out as zero.
    QTest::newRow("short file: the rest reads as zeros") << cellsOf(2, 300).left(300) << true << none
            << QStringList{cells(0, 299, 2), cells(300, 1023, 0)} + ZeroTail << completed
            << qsizetype(LayoutFileSize);
    QTest::newRow("codes 0 to 5 kept") << fileWith({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}) << true << none
            << QStringList{cells(0, 0, 0), cells(1, 1, 1), cells(2, 2, 2), cells(3, 3, 3), cells(4, 4, 4),
                           cells(5, 5, 5), cells(6, 1023, 0)} + ZeroTail
            << completed << qsizetype(LayoutFileSize);

    // The notice comes before the cell it is about is handed on, so cell 37 opens the run after
    // the notice, already with its new value 0.
    QTest::newRow("cell 37 holds 200") << fileWith({{37, 200}}) << true << none
            << QStringList{cells(0, 36, 0), notice("Element 37 is 200. It has been set to 0."),
                           cells(37, 1023, 0)} + ZeroTail
            << completed << qsizetype(LayoutFileSize);
    // Turning warnings off silences the notice but not the correction: the cell still becomes 0,
    // and with no notice in between the run stays whole.
    QTest::newRow("cell 37 holds 200, warnings off") << fileWith({{37, 200}}) << false << none
            << QStringList{ZeroCells} + ZeroTail << completed << qsizetype(LayoutFileSize);
    // 6 is the lowest code out of range, here in the very first cell, so no run comes before the
    // notice.
    QTest::newRow("cell byte 6 at index 0") << fileWith({{0, 6}}) << true << none
            << QStringList{notice("Element 0 is 6. It has been set to 0."), ZeroCells} + ZeroTail
            << completed << qsizetype(LayoutFileSize);
    // 255 is -1 when taken as a signed char and would then slip under an upper limit; the notice
    // has to say 255.
    QByteArray lastCellBad = cellsOf(3);
    lastCellBad[CellCount - 1] = char(255);
    QTest::newRow("cell byte 255 at index 1023") << lastCellBad << true << none
            << QStringList{cells(0, 1022, 3), notice("Element 1023 is 255. It has been set to 0."),
                           cells(1023, 1023, 0)} + ZeroTail
            << completed << qsizetype(LayoutFileSize);
    // Two bad cells give two notices, each at its own place between the runs, not gathered at the
    // end.
    QByteArray twoBad = cellsOf(1);
    twoBad[5] = 9;
    twoBad[1000] = 100;
    QTest::newRow("bad cells noticed in index order") << twoBad << true << none
            << QStringList{cells(0, 4, 1), notice("Element 5 is 9. It has been set to 0."), cells(5, 5, 0),
                           cells(6, 999, 1), notice("Element 1000 is 100. It has been set to 0."),
                           cells(1000, 1000, 0), cells(1001, 1023, 1)} + ZeroTail
            << completed << qsizetype(LayoutFileSize);

    const QStringList startZero = {column(0), row(0), perfect(0)};
    // The orientation sits in the top two bits, so the index is the byte divided by 64: 64 gives
    // 1.
    QTest::newRow("orientation 0x40 is index 1") << fileWith({{OrientationByte, 64}}) << true << none
            << QStringList{ZeroCells, orientation(1)} + startZero << completed << qsizetype(LayoutFileSize);
    // 69 is $45; the lower bits are dropped, leaving $40 and index 1. Unlike a cell's notice, this
    // one comes after the value has been handed on.
    QTest::newRow("orientation 0x45 lowered") << fileWith({{OrientationByte, 69}}) << true << none
            << QStringList{ZeroCells, orientation(1),
                           notice("The starting orientation was $45, and it has been set to the lower value $40.")}
                    + startZero
            << completed << qsizetype(LayoutFileSize);
    QTest::newRow("orientation 0x45, warnings off") << fileWith({{OrientationByte, 69}}) << false << none
            << QStringList{ZeroCells, orientation(1)} + startZero << completed << qsizetype(LayoutFileSize);
    // 255 divided by 64 gives index 3, whose own byte is 3 * 64 = 192, shown as $C0 with capital
    // hex digits.
    QTest::newRow("orientation 0xFF lowered") << fileWith({{OrientationByte, 255}}) << true << none
            << QStringList{ZeroCells, orientation(3),
                           notice("The starting orientation was $FF, and it has been set to the lower value $C0.")}
                    + startZero
            << completed << qsizetype(LayoutFileSize);
    // Hex values are shown without leading zeros: $5 and $0, not $05 and $00.
    QTest::newRow("orientation 5 lowered") << fileWith({{OrientationByte, 5}}) << true << none
            << QStringList{ZeroCells, orientation(0),
                           notice("The starting orientation was $5, and it has been set to the lower value $0.")}
                    + startZero
            << completed << qsizetype(LayoutFileSize);

    QTest::newRow("column 31 accepted") << fileWith({{ColumnByte, 31}}) << true << none
            << QStringList{ZeroCells, orientation(0), column(31), row(0), perfect(0)} << completed
            << qsizetype(LayoutFileSize);
    // 32 is the first column out of range. The answer comes before the value, so after Yes the
    // handler sees column 0 and never 32.
    QTest::newRow("column 32 asks, Yes resets") << fileWith({{ColumnByte, 32}}) << true << yes
            << QStringList{ZeroCells, orientation(0), question(columnQuestion(32), true), column(0), row(0),
                           perfect(0)}
            << completed << qsizetype(LayoutFileSize);
    // The warnings switch governs notices alone; a question is still asked with it off.
    QTest::newRow("column 32 asks, warnings off") << fileWith({{ColumnByte, 32}}) << false << yes
            << QStringList{ZeroCells, orientation(0), question(columnQuestion(32), true), column(0), row(0),
                           perfect(0)}
            << completed << qsizetype(LayoutFileSize);
    // No stops the decoding at once: the row byte 3 is not read, and the count is 1027, made of
    // 1024 cells, orientation, filler and column.
    QTest::newRow("column 45, No aborts") << fileWith({{OrientationByte, 128}, {ColumnByte, 45}, {RowByte, 3}})
            << true << no
            << QStringList{ZeroCells, orientation(2),
                           question("Error with the x starting position, which is 45.\r\n"
                                    "Do you want to reset it to 0?", false)}
            << aborted << qsizetype(ColumnByte + 1);

    QTest::newRow("row 31 accepted") << fileWith({{RowByte, 31}}) << true << none
            << QStringList{ZeroCells, orientation(0), column(0), row(31), perfect(0)} << completed
            << qsizetype(LayoutFileSize);
    QTest::newRow("row 32 asks, Yes resets") << fileWith({{ColumnByte, 4}, {RowByte, 32}}) << true << yes
            << QStringList{ZeroCells, orientation(0), column(4), question(rowQuestion(32), true), row(0),
                           perfect(0)}
            << completed << qsizetype(LayoutFileSize);
    // An abort at the row keeps the column event already given, and the reads end at 1028 + 1 =
    // 1029.
    QTest::newRow("row 32, No aborts, warnings off") << fileWith({{ColumnByte, 4}, {RowByte, 32}}) << false << no
            << QStringList{ZeroCells, orientation(0), column(4), question(rowQuestion(32), false)} << aborted
            << qsizetype(RowByte + 1);

    const QStringList startOnly = {ZeroCells, orientation(0), column(0), row(0)};
    // 3 * 256 + 231 = 999, the highest count accepted without a question.
    QTest::newRow("perfect 999 accepted") << fileWith({{HighByte, 3}, {LowByte, 231}}) << true << none
            << startOnly + QStringList{perfect(999)} << completed << qsizetype(LayoutFileSize);
    QTest::newRow("perfect 1000 asks, Yes resets") << fileWith({{HighByte, 3}, {LowByte, 232}}) << true << yes
            << startOnly + QStringList{question(perfectQuestion(1000), true), perfect(0)} << completed
            << qsizetype(LayoutFileSize);
    // The low byte is the last one of the file, so an abort here has read all 1032 bytes, the same
    // number as a completed read.
    QTest::newRow("perfect 1000, No aborts") << fileWith({{HighByte, 3}, {LowByte, 232}}) << false << no
            << startOnly + QStringList{question(perfectQuestion(1000), false)} << aborted
            << qsizetype(LayoutFileSize);
    // 4 * 256 + 0 = 1024. The question is written out in full here, so that perfectQuestion itself
    // is checked against a literal.
    QTest::newRow("perfect bytes 4 and 0 ask for 1024") << fileWith({{HighByte, 4}, {LowByte, 0}}) << true << yes
            << startOnly
                    + QStringList{question("Error with the rings needed to achieve a perfect, which are 1024.\r\n"
                                           "Do you want to reset them to 0?", true),
                                  perfect(0)}
            << completed << qsizetype(LayoutFileSize);
    // 200 * 256 = 51200. A high byte taken as signed would make this negative.
    QTest::newRow("perfect high byte 200 asks for 51200") << fileWith({{HighByte, 200}}) << true << yes
            << startOnly + QStringList{question(perfectQuestion(51200), true), perfect(0)} << completed
            << qsizetype(LayoutFileSize);
    QTest::newRow("perfect bytes 255 and 255 ask for 65535") << fileWith({{HighByte, 255}, {LowByte, 255}})
            << true << no << startOnly + QStringList{question(perfectQuestion(65535), false)} << aborted
            << qsizetype(LayoutFileSize);

    // The fillers 255, 1 and 128 leave no event and do not leak into their neighbours; the count
    // is 1 * 256 + 2 = 258.
    QTest::newRow("non-zero fillers pass silently")
            << fileWith({{FillerBytes[0], 255}, {ColumnByte, 7}, {FillerBytes[1], 1}, {RowByte, 9},
                         {FillerBytes[2], 128}, {HighByte, 1}, {LowByte, 2}})
            << true << none << QStringList{ZeroCells, orientation(0), column(7), row(9), perfect(258)}
            << completed << qsizetype(LayoutFileSize);
    // Eight 0xFF bytes follow a whole file of zeros. The read count of 1032 shows that decoding
    // does not probe for the end of the file.
    QByteArray trailing = fileWith({}, LayoutFileSize + 8);
    trailing.replace(LayoutFileSize, 8, QByteArray(8, char(0xFF)));
    QTest::newRow("bytes after 1032 never read") << trailing << true << none << QStringList{ZeroCells} + ZeroTail
            << completed << qsizetype(LayoutFileSize);
    // All kinds of bad value at once: cell 3 and orientation $41 are corrected in silence, while
    // the column, the row and the count, 7 * 256 + 208 = 2000, each use up one Yes.
    QTest::newRow("questions asked and notices kept back, warnings off")
            << fileWith({{3, 77}, {OrientationByte, 0x41}, {ColumnByte, 40}, {RowByte, 50}, {HighByte, 7},
                         {LowByte, 208}})
            << false << QList<bool>{true, true, true}
            << QStringList{ZeroCells, orientation(1), question(columnQuestion(40), true), column(0),
                           question(rowQuestion(50), true), row(0), question(perfectQuestion(2000), true),
                           perfect(0)}
            << completed << qsizetype(LayoutFileSize);
}

void TestLayoutFile::read()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, warnings);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, events);
    QFETCH(ReadResult, result);
    QFETCH(qsizetype, bytesRead);

    // Shared by the boxes and the handler, so their events land in one sequence. It is declared
    // first and so outlives both.
    QStringList seen;
    ScriptedBoxes boxes(seen, answers);
    RecordingHandler handler(seen);
    BufferSource source(file);

    QCOMPARE(decodeLayout(source, warnings, boxes, handler), result);
    QCOMPARE(seen, events);
    // A question that was never asked would leave its scripted answer behind.
    QCOMPARE(boxes.unusedAnswers(), 0);
    QCOMPARE(source.readCount(), bytesRead);
}

// failAt is the zero-based index of the read that fails; the events are what must have been handed
// on by then.
void TestLayoutFile::readFailure_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qsizetype>("failAt");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("first byte") << fileWith({}) << qsizetype(0) << QStringList();
    // Cells 0-36 are delivered, but the bad value 200 never arrived, so it must not be noticed.
    QTest::newRow("bad cell, before its notice") << fileWith({{37, 200}}) << qsizetype(37)
            << QStringList{cells(0, 36, 0)};
    QTest::newRow("orientation byte") << fileWith({{OrientationByte, 69}}) << qsizetype(OrientationByte)
            << QStringList{ZeroCells};
    // The orientation is handed on as soon as its byte is read, before the filler at 1025 is asked
    // for.
    QTest::newRow("filler before the column") << fileWith({{OrientationByte, 64}}) << qsizetype(OrientationByte + 1)
            << QStringList{ZeroCells, orientation(1)};
    QTest::newRow("bad column, before its question") << fileWith({{ColumnByte, 45}}) << qsizetype(ColumnByte)
            << QStringList{ZeroCells, orientation(0)};
    // The count needs both bytes, so a high byte of 1 with no low byte gives no perfect event.
    QTest::newRow("low byte of the count") << fileWith({{RowByte, 9}, {HighByte, 1}}) << qsizetype(LowByte)
            << QStringList{ZeroCells, orientation(0), column(0), row(9)};
}

void TestLayoutFile::readFailure()
{
    QFETCH(QByteArray, file);
    QFETCH(qsizetype, failAt);
    QFETCH(QStringList, events);

    QStringList seen;
    // No answers are scripted, since none of these rows may get as far as a question.
    ScriptedBoxes boxes(seen);
    RecordingHandler handler(seen);
    BufferSource source(file);
    source.failAt(failAt);

    // Warnings are on, so a notice given too early would show up among the events.
    QCOMPARE(decodeLayout(source, true, boxes, handler), ReadResult::Failed);
    QCOMPARE(seen, events);
    // The failing read is the last one asked for.
    QCOMPARE(source.readCount(), failAt + 1);
}

// The tail is the eight bytes after the cells, written by hand so that the encoder is not checked
// against itself.
void TestLayoutFile::roundTrip_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("tail");

    QTest::newRow("all zero") << 0 << 0 << 0 << 0 << bytesOf({0, 0, 0, 0, 0, 0, 0, 0});
    // Orientation 1 becomes 1 * 64 = 0x40, and 255 is the largest count that leaves the high byte
    // zero.
    QTest::newRow("orientation 1, column 31, count 255") << 1 << 31 << 0 << 255
            << bytesOf({0x40, 0, 31, 0, 0, 0, 0, 0xFF});
    // 256 carries into the high byte: 1 and 0.
    QTest::newRow("orientation 2, row 31, count 256") << 2 << 0 << 31 << 256
            << bytesOf({0x80, 0, 0, 0, 31, 0, 1, 0});
    // 999 splits into 3 and 0xE7, which is 231.
    QTest::newRow("orientation 3, column and row 31, count 999") << 3 << 31 << 31 << 999
            << bytesOf({0xC0, 0, 31, 0, 31, 0, 3, 0xE7});
}

void TestLayoutFile::roundTrip()
{
    QFETCH(int, orientation);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(int, count);
    QFETCH(QByteArray, tail);

    Layout layout;
    // Cycles through the codes 0 to 5, shifted by the orientation so that the rows differ: with
    // orientation 1, cell 0 holds 1 and cell 5 holds 0.
    for (int index = 0; index < CellCount; ++index)
        layout.cells[size_t(index)] = CellCode((index + orientation) % (MaxCellCode + 1));
    layout.orientation = orientation;
    layout.column = column;
    layout.row = row;
    layout.perfectCount = count;
    // Guards the table itself: a row out of range would be corrected or questioned on reading back
    // and fail for the wrong reason.
    QVERIFY(layout.isValid());

    const QByteArray bytes = layoutFileBytes(layout);
    QCOMPARE(bytes.size(), LayoutFileSize);
    for (int index = 0; index < CellCount; ++index)
        QCOMPARE(int(bytes.at(index)), int(layout.cells[size_t(index)]));
    QCOMPARE(bytes.mid(CellCount), tail);

    // writeLayoutFile has to hand the sink the same bytes that layoutFileBytes returns.
    BufferSink sink;
    QVERIFY(writeLayoutFile(sink, layout));
    QCOMPARE(sink.bytes(), bytes);

    // Read back into a value.
    QStringList shown;
    ScriptedBoxes boxes(shown);
    Layout loaded;
    BufferSource source(sink.bytes());
    // A Layout can stand where the other tests pass a handler, and then collects the decoded
    // values.
    QCOMPARE(decodeLayout(source, true, boxes, loaded), ReadResult::Completed);
    // A valid layout must come back without a notice or a question.
    QCOMPARE(shown, QStringList());
    QVERIFY(loaded == layout);
}

void TestLayoutFile::layoutRanges_data()
{
    // Each lambda has a type of its own, so the rows wrap them in std::function to match the
    // column type.
    QTest::addColumn<std::function<void(Layout &)>>("change");
    QTest::addColumn<bool>("valid");
    // An untouched Layout has to be valid, since the other rows start from it and spoil one value.
    QTest::newRow("empty layout") << std::function<void(Layout &)>([](Layout &) {}) << true;
    QTest::newRow("every value at its top")
            << std::function<void(Layout &)>([](Layout &l) {
                   l.cells.fill(MaxCellCode);
                   l.orientation = OrientationCount - 1;
                   l.column = l.row = MaxStartPosition;
                   // PerfectCountLimit is exclusive, so the top is 999, while MaxCellCode and
                   // MaxStartPosition are themselves allowed.
                   l.perfectCount = PerfectCountLimit - 1;
               })
            << true;
    // The bad code sits in the last cell, so a check that stops early would miss it.
    QTest::newRow("cell code 6") << std::function<void(Layout &)>([](Layout &l) { l.cells[1023] = 6; }) << false;
    QTest::newRow("orientation 4") << std::function<void(Layout &)>([](Layout &l) { l.orientation = 4; }) << false;
    QTest::newRow("column 32") << std::function<void(Layout &)>([](Layout &l) { l.column = 32; }) << false;
    // The fields are signed, so the lower bound needs checking as well as the upper one.
    QTest::newRow("row -1") << std::function<void(Layout &)>([](Layout &l) { l.row = -1; }) << false;
    QTest::newRow("perfect count 1000")
            << std::function<void(Layout &)>([](Layout &l) { l.perfectCount = 1000; }) << false;
}

void TestLayoutFile::layoutRanges()
{
    QFETCH(std::function<void(Layout &)>, change);
    QFETCH(bool, valid);
    Layout layout;
    change(layout);
    QCOMPARE(layout.isValid(), valid);
}

// A sink that refuses must turn into a false return, even though the layout itself is valid.
void TestLayoutFile::writeReportsSinkFailure()
{
    Layout layout;
    BufferSink sink;
    sink.setFailing(true);
    QVERIFY(!writeLayoutFile(sink, layout));
    QVERIFY(sink.bytes().isEmpty());
}

// Runs with a QCoreApplication, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLayoutFile)
#include "test_layoutfile.moc"
