// Feeds arbitrary bytes, taken as UTF-8, to the readers of the text forms:
// the whole layout, the block, and the paste that tells one from the other.
// It checks that
// - a layout read is valid, its text reads back to it and writes again to the
//   same text, and its file bytes load back to it without a single box;
// - a block read has its sizes and codes in range and its text reads back
//   to it;
// - a failed read leaves what it was given untouched and names a line of the
//   text that is there and not one of the blank lines at its end, or 0 only
//   for a text that has nothing in it or ends too early;
// - a paste takes a text as a layout or a block exactly when that reader
//   takes it, with the same result, and never as both.
//
// Input: the text, as the clipboard or a file would hand it on.

#include "support/BufferSource.h"
#include "layout/LayoutCodec.h"
#include "layout/LayoutText.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "text_fuzzer: %s\n", what);
    std::abort();
}

void require(bool ok, const char *what)
{
    if (!ok)
        fail(what);
}

constexpr int LayoutTextLines = 3 + GridRows;

// A reload of a layout that was written out must not ask or tell the user
// anything.
class NoBoxes : public LayoutReadDialogue
{
public:
    void notice(const QString &, const QString &) override { fail("a saved layout raised a notice"); }
    bool question(const QString &, const QString &) override { fail("a saved layout raised a question"); }
};

// What a failed read must leave as it was: values no read can produce, so
// that any write to them shows.
Layout untouchedLayout()
{
    Layout layout;
    layout.cells.fill(CellCode(0xFF));
    layout.orientation = -1;
    layout.column = -1;
    layout.row = -1;
    layout.perfectCount = -1;
    return layout;
}

CellBlock untouchedBlock()
{
    return CellBlock {-1, -1, {CellCode(0xFF)}};
}

bool isBlankLine(const QString &line)
{
    for (QChar c : line) {
        if (c != u' ' && c != u'\t')
            return false;
    }
    return true;
}

// The lines of text up to its last one that holds more than spaces and tabs
// (a CR before the LF aside): the lines a reader may blame.
QStringList contentLines(const QString &text)
{
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    qsizetype count = lines.size();
    while (count > 0 && isBlankLine(lines[count - 1]))
        --count;
    return lines.mid(0, count);
}

// Of those, the lines a layout is read from: comment lines (a # first,
// spaces before it aside) are no part of it.
int layoutLineCount(const QStringList &lines)
{
    return int(std::count_if(lines.begin(), lines.end(),
                             [](const QString &line) { return !QStringView(line).trimmed().startsWith(u'#'); }));
}

bool sameError(const TextError &a, const TextError &b)
{
    return a.line == b.line && a.message == b.message;
}

void checkError(const TextError &error, int contentLines)
{
    require(!error.message.isEmpty(), "an error without a message");
    require(error.line >= 0 && error.line <= contentLines, "an error names a line the text does not have");
    require(contentLines > 0 || error.line == 0, "an empty text blamed on a line");
}

void checkLayout(const Layout &layout)
{
    require(layout.isValid(), "a layout read from text has a value out of its range");

    const QString text = layoutText(layout);
    Layout again = untouchedLayout();
    TextError error;
    require(readLayoutText(text, again, error), "the text of a layout does not read back");
    require(again == layout, "the text of a layout reads back different");
    require(layoutText(again) == text, "a layout's text read and written again is different");

    const QByteArray bytes = layoutFileBytes(layout);
    require(bytes.size() == LayoutFileSize, "the file of a layout has the wrong size");
    BufferSource source(bytes);
    NoBoxes boxes;
    Layout reloaded = untouchedLayout();
    require(decodeLayout(source, true, boxes, reloaded) == ReadResult::Completed, "the file of a layout did not load");
    require(source.readCount() == LayoutFileSize, "the file of a layout loaded without reading every byte");
    require(reloaded == layout, "the file of a layout loads back different");
}

void checkBlock(const CellBlock &block)
{
    require(block.width >= 1 && block.width <= GridColumns, "a block's width out of range");
    require(block.height >= 1 && block.height <= GridRows, "a block's height out of range");
    require(block.codes.size() == std::size_t(block.width) * std::size_t(block.height),
            "a block holds a different number of codes than its sizes say");
    for (CellCode code : block.codes)
        require(Layout::isCellCode(code), "a block holds a code out of range");

    // In the bottom right corner, so that the text is cut from a place other
    // than the grid's origin.
    const QRect cells(GridColumns - block.width, GridRows - block.height, block.width, block.height);
    Layout layout;
    for (int row = 0; row < block.height; ++row) {
        for (int column = 0; column < block.width; ++column)
            layout.cells[std::size_t(cellIndex(cells.left() + column, cells.top() + row))] = block.at(column, row);
    }
    CellBlock again = untouchedBlock();
    TextError error;
    require(readBlockText(blockText(layout, cells), again, error), "the text of a block does not read back");
    require(again == block, "the text of a block reads back different");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = contentLines(text);
    const int contentLineCount = int(lines.size());

    Layout layout = untouchedLayout();
    TextError layoutError;
    const bool isLayout = readLayoutText(text, layout, layoutError);
    if (isLayout) {
        checkLayout(layout);
    } else {
        require(layout == untouchedLayout(), "a failed layout read changed the layout");
        checkError(layoutError, contentLineCount);
        require(layoutError.line > 0 || layoutLineCount(lines) < LayoutTextLines,
                "a text with every line of a layout blamed as a whole");
    }

    CellBlock block = untouchedBlock();
    TextError blockError;
    const bool isBlock = readBlockText(text, block, blockError);
    if (isBlock) {
        checkBlock(block);
    } else {
        require(block == untouchedBlock(), "a failed block read changed the block");
        checkError(blockError, contentLineCount);
        require(blockError.line > 0 || contentLineCount == 0, "a block text that is not empty blamed as a whole");
    }
    require(!(isLayout && isBlock), "a text read both as a layout and as a block");

    const PastedText pasted = readPastedText(text);
    if (isLayout) {
        require(pasted.kind == TextKind::Layout && pasted.layout == layout, "a layout pasted as something else");
    } else if (isBlock) {
        require(pasted.kind == TextKind::Block && pasted.block == block, "a block pasted as something else");
    } else {
        require(pasted.kind == TextKind::Neither, "a paste took a text that neither reader takes");
        checkError(pasted.error, contentLineCount);
        // Either the error of the reader of the form it claims, or that it
        // claims neither, which is the fault of a line.
        require(sameError(pasted.error, layoutError) || sameError(pasted.error, blockError) || pasted.error.line > 0,
                "a paste failed with an error neither reader gave");
    }
    return 0;
}
