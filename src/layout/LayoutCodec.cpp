/*
 * Decodes a layout from its bytes and encodes it again. decodeLayout() runs one step for each part
 * in file order, and since the source only moves forward, the steps cannot change places. Bad
 * cells and orientations are repaired with a notice at most, while a bad start position or perfect
 * count is put to the user, who may end the read. The first step that is not Done stops the rest.
 * The overload for a Layout takes the same path through a collecting handler.
 */
#include "layout/LayoutCodec.h"

#include <QByteArray>

namespace {

const QString NoticeTitle = QStringLiteral("Warning");
const QString QuestionTitle = QStringLiteral("Error!");
const QString LineBreak = QStringLiteral("\r\n");

// Numbers in the messages keep a blank where a sign would stand.
QString asNumber(int value)
{
    return u' ' + QString::number(value);
}

QString asHex(int value)
{
    return QString::number(value, 16).toUpper();
}

QString cellNotice(int index, int value)
{
    return QStringLiteral("Element") + asNumber(index) + u' ' + QStringLiteral("is")
            + asNumber(value) + QStringLiteral(". It has been set to 0.");
}

// A byte of 100 is told as $64, lowered to $40: 100 - 100 % 64 is 64.
QString orientationNotice(int value)
{
    return QStringLiteral("The starting orientation was") + u' ' + u'$' + asHex(value)
            + QStringLiteral(", and it has been set to the lower value") + u' ' + u'$'
            + asHex(value - value % OrientationStep) + u'.';
}

// The questions' second lines, and what Yes does to the value.
const QString ResetIt = QStringLiteral("Do you want to reset it to 0?");
// questionAnsweredYes() knows a question by these two endings, so a question with another ending
// would come back from it unchanged.
const QString ResetThem = QStringLiteral("Do you want to reset them to 0?");

QString columnQuestion(int value)
{
    return QStringLiteral("Error with the x starting position, which is") + asNumber(value) + u'.' + LineBreak
            + ResetIt;
}

QString rowQuestion(int value)
{
    return QStringLiteral("Error with the y starting position, which is") + asNumber(value) + u'.' + LineBreak
            + ResetIt;
}

QString perfectQuestion(int count)
{
    return QStringLiteral("Error with the rings needed to achieve a perfect, which are") + asNumber(count) + u'.'
            + LineBreak + ResetThem;
}

// Aborted is the user's No, Failed a source that could not deliver a byte.
enum class Step { Done, Aborted, Failed };

// A value out of its range is reset to 0 on Yes; No gives up the read.
Step acceptOrReset(int &value, bool (*inRange)(int), LayoutReadDialogue &dialogue, QString (*question)(int))
{
    // The question is built only for a value out of range. On No the value keeps its bad number,
    // so the caller must not hand it on.
    if (inRange(value))
        return Step::Done;
    if (!dialogue.question(QuestionTitle, question(value)))
        return Step::Aborted;
    value = 0;
    return Step::Done;
}

Step readCells(ByteSource &file, bool warnings, LayoutReadDialogue &dialogue, LayoutReadHandler &handler)
{
    for (int index = 0; index < CellCount; ++index) {
        std::uint8_t value = 0;
        if (!file.readByte(value))
            return Step::Failed;
        // The byte as read stays in value for the notice, while code may become 0.
        CellCode code = value;
        if (!Layout::isCellCode(value)) {
            code = 0;
            // The notice comes first, so the user reads it before the cell changes.
            if (warnings)
                dialogue.notice(NoticeTitle, cellNotice(index, value));
        }
        handler.cellRead(index, code);
    }
    return Step::Done;
}

Step readOrientation(ByteSource &file, bool warnings, LayoutReadDialogue &dialogue,
                     LayoutReadHandler &handler)
{
    std::uint8_t value = 0;
    if (!file.readByte(value))
        return Step::Failed;
    // The lowered orientation is already shown when the notice names it.
    handler.orientationRead(value / OrientationStep);
    // No byte needs a question here, since even 255 / 64 is 3, the highest orientation. A byte of
    // 70 gives orientation 1 and, as 70 % 64 is 6, a notice.
    if (value % OrientationStep != 0 && warnings)
        dialogue.notice(NoticeTitle, orientationNotice(value));
    return Step::Done;
}

// The filler byte before a value is never looked at: any value passes.
bool readAfterFiller(ByteSource &file, std::uint8_t &value)
{
    // These are the zero bytes that layoutFileBytes() puts after the orientation, the column and
    // the row.
    std::uint8_t filler = 0;
    return file.readByte(filler) && file.readByte(value);
}

Step readStartPosition(ByteSource &file, LayoutReadDialogue &dialogue, QString (*question)(int),
                       int &position)
{
    std::uint8_t value = 0;
    if (!readAfterFiller(file, value))
        return Step::Failed;
    // Taken over before the check, so that the question can name the number found: a byte of 40
    // asks about 40, and Yes makes it 0.
    position = value;
    return acceptOrReset(position, Layout::isStartPosition, dialogue, question);
}

Step readPerfectCount(ByteSource &file, LayoutReadDialogue &dialogue, int &count)
{
    std::uint8_t high = 0;
    std::uint8_t low = 0;
    // Only the high byte has a filler before it; the low byte follows directly.
    if (!readAfterFiller(file, high) || !file.readByte(low))
        return Step::Failed;
    // The count is stored high byte first; every pair of bytes is a valid 16-bit count.
    count = static_cast<std::uint16_t>(high * 256 + low);
    // Bytes 3 and 232 make 1000, the first count that raises the question; 3 and 231 make 999 and
    // pass.
    return acceptOrReset(count, Layout::isPerfectCount, dialogue, perfectQuestion);
}

// For steps that ended the read only: Done would come out as Failed.
ReadResult resultOf(Step step)
{
    return step == Step::Aborted ? ReadResult::Aborted : ReadResult::Failed;
}

} // namespace

ReadResult decodeLayout(ByteSource &file, bool warnings, LayoutReadDialogue &dialogue,
                        LayoutReadHandler &handler)
{
    // Cells and the orientation reach the handler inside their steps, because they are never
    // refused. The later values are handed on here, after their step is Done, so a refused one
    // never arrives.
    Step step = readCells(file, warnings, dialogue, handler);
    if (step != Step::Done)
        return resultOf(step);
    step = readOrientation(file, warnings, dialogue, handler);
    if (step != Step::Done)
        return resultOf(step);

    int column = 0;
    step = readStartPosition(file, dialogue, columnQuestion, column);
    if (step != Step::Done)
        return resultOf(step);
    // Handed on before the row is read, so a No to the row's question leaves the new column in
    // place.
    handler.columnRead(column);

    int row = 0;
    step = readStartPosition(file, dialogue, rowQuestion, row);
    if (step != Step::Done)
        return resultOf(step);
    handler.rowRead(row);

    int count = 0;
    step = readPerfectCount(file, dialogue, count);
    if (step != Step::Done)
        return resultOf(step);
    handler.perfectCountRead(count);
    return ReadResult::Completed;
}

namespace {

// Hands each value read to a Layout.
class LayoutCollector : public LayoutReadHandler
{
public:
    explicit LayoutCollector(Layout &layout) : mLayout(layout) {}

    void cellRead(int index, CellCode code) override { mLayout.cells[std::size_t(index)] = code; }
    void orientationRead(int index) override { mLayout.orientation = index; }
    void columnRead(int column) override { mLayout.column = column; }
    void rowRead(int row) override { mLayout.row = row; }
    void perfectCountRead(int count) override { mLayout.perfectCount = count; }

private:
    // Not a copy: the layout must outlive the collector.
    Layout &mLayout;
};

} // namespace

// Values land in layout as they are read, so a caller that wants all or nothing passes a spare
// layout and copies it on Completed.
ReadResult decodeLayout(ByteSource &file, bool warnings, LayoutReadDialogue &dialogue, Layout &layout)
{
    LayoutCollector collector(layout);
    return decodeLayout(file, warnings, dialogue, collector);
}

QByteArray layoutFileBytes(const Layout &layout)
{
    QByteArray bytes;
    bytes.reserve(LayoutFileSize);
    bytes.append(reinterpret_cast<const char *>(layout.cells.data()), CellCount);
    // Orientation, column and row each take one byte and a zero byte after it;
    // the perfect count is stored high byte first.
    const int count = layout.perfectCount;
    // Relies on values in range: orientation 3 becomes 192 and count 999 becomes 3 and 231, while
    // an orientation of 4 would make 256, too much for one byte.
    const char tail[] = {
        static_cast<char>(layout.orientation * OrientationStep), 0,
        static_cast<char>(layout.column), 0,
        static_cast<char>(layout.row), 0,
        static_cast<char>(count / 256), static_cast<char>(count % 256),
    };
    // The size is given because the tail contains zero bytes, which would end a plain C string
    // early.
    bytes.append(tail, sizeof tail);
    return bytes;
}

bool writeLayoutFile(ByteSink &file, const Layout &layout)
{
    const QByteArray bytes = layoutFileBytes(layout);
    return file.write(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                      static_cast<std::size_t>(bytes.size()));
}

QString questionAnsweredYes(const QString &question)
{
    const qsizetype breakAt = question.indexOf(LineBreak);
    const QString asked = question.mid(breakAt + LineBreak.size());
    // Without a line break breakAt is -1 and asked is meaningless, so that case is tested first. A
    // text with an unknown second line is also returned as it came.
    if (breakAt < 0 || (asked != ResetIt && asked != ResetThem))
        return question;
    // "... which is 40.", the break and ResetIt become "... which is 40. It has been reset to 0."
    return question.left(breakAt) + u' '
            + (asked == ResetIt ? QStringLiteral("It has been reset to 0.") : QStringLiteral("They have been reset to 0."));
}
