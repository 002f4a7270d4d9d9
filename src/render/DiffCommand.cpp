// Two layout files compared: a line for each difference and, if asked, the
// new layout drawn with what changed marked on it.
#include "layout/LayoutText.h"
#include "render/Commands.h"
#include "render/OutputFile.h"

#include <cstdio>

namespace {

// The column comes first, so column 3 in row 5 reads "3 5", in cell lines and start lines alike.
QString position(int column, int row)
{
    return QStringLiteral("%1 %2").arg(column).arg(row);
}

// The differences in the order a reader goes through a layout: the cells by
// their index, then the start values.
QStringList differences(const Layout &before, const Layout &after)
{
    QStringList lines;
    for (int index = 0; index < CellCount; ++index) {
        const CellCode was = before.cells[size_t(index)];
        const CellCode is = after.cells[size_t(index)];
        // A cell at column 3, row 5 that went from code 0 to code 2 gives "cell 3 5: 0 -> 2".
        if (was != is)
            lines << QStringLiteral("cell %1: %2 -> %3").arg(position(cellColumn(index), cellRow(index))).arg(was).arg(is);
    }
    if (before.orientation != after.orientation) {
        lines << QStringLiteral("orientation %1 -> %2")
                         .arg(orientationWord(before.orientation), orientationWord(after.orientation));
    }
    // Column and row make one position, so a change in either gives a single line with both values
    // on each side.
    if (before.column != after.column || before.row != after.row) {
        lines << QStringLiteral("start %1 -> %2")
                         .arg(position(before.column, before.row), position(after.column, after.row));
    }
    if (before.perfectCount != after.perfectCount)
        lines << QStringLiteral("perfect %1 -> %2").arg(before.perfectCount).arg(after.perfectCount);
    return lines;
}

// Uses the same comparisons as differences(), so each framed cell also has its line. The old start
// is marked only when the position moved: a start that merely turned has a line but no cross.
GridPictureMarks marksOf(const Layout &before, const Layout &after)
{
    GridPictureMarks marks;
    for (int index = 0; index < CellCount; ++index) {
        if (before.cells[size_t(index)] != after.cells[size_t(index)])
            marks.changedCells << index;
    }
    if (before.column != after.column || before.row != after.row)
        marks.oldStartCell = cellIndex(before.column, before.row);
    return marks;
}

} // namespace

int diffLayouts(const QString &oldPath, const QString &newPath, const QString &picturePath,
                const DrawingSettings &settings, const NativeArguments &native)
{
    // The picture's name is settled before either layout is read, so a wrong one ends the command
    // with no differences printed.
    QByteArray format;
    if (!picturePath.isEmpty()) {
        format = pictureFormatOrError(picturePath, gridPictureSize(settings.grid));
        if (format.isEmpty())
            return Trouble;
    }
    // Both files are reported before either result is tested, so the problems of the second are
    // told even when the first is unreadable. Values out of range do not stop the comparison.
    const LayoutReport before = reportLayout(oldPath, native);
    const LayoutReport after = reportLayout(newPath, native);
    if (before.result == LayoutReport::Result::Unreadable || after.result == LayoutReport::Result::Unreadable)
        return Trouble;

    const QStringList lines = differences(before.layout, after.layout);
    // No differences give no bytes at all, not an empty line.
    const QByteArray text = lines.isEmpty() ? QByteArray() : (lines.join(u'\n') + u'\n').toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    // Output may wait in the buffer until here, so a full disk can first show at the flush. It is
    // tested before returning, lest Same or Different be reported for lines that were lost.
    if (std::fflush(stdout) != 0) {
        printError(QStringLiteral("the differences cannot be written out."));
        return Trouble;
    }
    if (!picturePath.isEmpty()) {
        // A picture that stands in is told, but the comparison stands.
        bool stoodIn = false;
        const LayoutPictures pictures = readPicturesFor(settings, {after.layout}, &stoodIn);
        const QImage picture = drawGridPicture(after.layout, pictures, standardPalette(), settings.grid,
                                               marksOf(before.layout, after.layout));
        QString error;
        // The differences are already out by now; a picture that cannot be written still turns the
        // status into Trouble.
        if (!writePictureFile(picture, picturePath, format, &error)) {
            printError(error);
            return Trouble;
        }
    }
    return lines.isEmpty() ? Same : Different;
}
