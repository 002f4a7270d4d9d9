// Layouts as text: printed for a person, a script or git, and written back
// from text into the bytes the editor's Save writes.
#include "layout/LayoutCodec.h"
#include "layout/LayoutFileContent.h"
#include "layout/LayoutText.h"
#include "render/Commands.h"
#include "render/OutputFile.h"

#include <QFile>
#include <QStringDecoder>

#include <cstdio>

namespace {

// Compared with the name as given, so a file really called "-" is reached as "./-".
const QString StandardInput = QStringLiteral("-");

// What the text's name is in a message: standard input has none.
QString shownName(const QString &textPath)
{
    return textPath == StandardInput ? QStringLiteral("(standard input)") : textPath;
}

// Returns false with *error filled in when the open or the read fails; *bytes may then hold only
// what came before the failure.
bool readAllBytes(const QString &textPath, QByteArray *bytes, QString *error)
{
    QFile file;
    bool opened = false;
    if (textPath == StandardInput) {
        // The QFile only borrows stdin: closing it leaves the stream open.
        opened = file.open(stdin, QIODevice::ReadOnly);
    } else {
        file.setFileName(textPath);
        opened = file.open(QIODevice::ReadOnly);
    }
    if (opened)
        *bytes = file.readAll();
    // readAll() returns what it got even when it stops on an error, so the file is asked
    // afterwards; otherwise a half-read text would pass for a whole one.
    if (!opened || file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("%1 cannot be read: %2.").arg(shownName(textPath), file.errorString());
        return false;
    }
    return true;
}

// The text of bytes, which must be UTF-8; otherwise the 1-based number of the
// first line that is not.
bool decodeUtf8(const QByteArray &bytes, QString *text, int *badLine)
{
    int line = 1;
    // Runs up to and including size, so that what follows the last line break is decoded too. For
    // "a\nb", three bytes, start is 0, then 2, then 4, which ends the loop; empty input makes one
    // pass over an empty line.
    for (qsizetype start = 0; start <= bytes.size(); ++line) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        // A fresh decoder for each line keeps an error to its own line, and Stateless makes a
        // sequence cut short at the line's end an error. Cutting at '\n' splits no character,
        // since UTF-8 never has that byte within a longer sequence.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString part = decoder.decode(QByteArrayView(bytes).sliced(start, end - start));
        if (decoder.hasError()) {
            *badLine = line;
            return false;
        }
        text->append(part);
        if (end < bytes.size())
            text->append(u'\n');
        start = end + 1;
    }
    // Editors on some systems begin UTF-8 text with a byte order mark.
    if (text->startsWith(QChar(0xFEFF)))
        text->remove(0, 1);
    return true;
}

} // namespace

// For a person and for git's textconv alike, every file gives a text: a
// layout as the editor's Load reads it, with each repair stated in a comment
// line above it, and a file of another length as one comment line saying
// what it is. Only a file that cannot be read fails.
int printLayoutText(const QString &layoutPath, const NativeArguments &native)
{
    const LayoutReport report = readLayoutReport(layoutPath, native.of(layoutPath));
    if (report.result == LayoutReport::Result::Unreadable) {
        printError(report.error);
        return Failed;
    }
    QString text;
    if (report.size != LayoutFileSize) {
        // States only the length: the problems and the layout that was read are left out, and the
        // status is still Done.
        text = QStringLiteral("# not a layout: %1 bytes, not %2\n").arg(report.size).arg(LayoutFileSize);
    } else {
        // Each problem has its line breaks folded already, so one "# " covers it whole; a second
        // line would stand in the text as layout data.
        for (const QString &problem : report.problems)
            text += QLatin1String("# ") + problem + u'\n';
        text += layoutText(report.layout);
    }
    const QByteArray bytes = text.toUtf8();
    // fwrite() may only fill stdout's buffer, so a full disk can first show at fflush(). Both must
    // succeed before Done is returned.
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size())
        || std::fflush(stdout) != 0) {
        printError(QStringLiteral("the text of %1 cannot be written out.").arg(layoutPath));
        return Failed;
    }
    return Done;
}

// The layout file is touched last, once the text is read, decoded and parsed, so a text with a
// mistake leaves an existing file as it was.
int writeLayoutFromText(const QString &textPath, const QString &layoutPath)
{
    QByteArray bytes;
    QString error;
    if (!readAllBytes(textPath, &bytes, &error)) {
        printError(error);
        return Failed;
    }
    QString text;
    int badLine = 0;
    if (!decodeUtf8(bytes, &text, &badLine)) {
        printLine(QStringLiteral("%1:%2: the line is not UTF-8 text").arg(shownName(textPath)).arg(badLine));
        return Failed;
    }
    Layout layout;
    TextError textError;
    if (!readLayoutText(text, layout, textError)) {
        // A line of 0 or less means the message belongs to no one line, and the name stands alone;
        // otherwise the number follows it, as in "a.txt:7: ...".
        const QString where = textError.line > 0 ? QStringLiteral("%1:%2").arg(shownName(textPath)).arg(textError.line)
                                                 : shownName(textPath);
        printLine(where + QLatin1String(": ") + textError.message);
        return Failed;
    }
    if (!writeWholeFile(layoutPath, layoutFileBytes(layout), &error)) {
        printError(error);
        return Failed;
    }
    return Done;
}

int printLayoutStats(const QStringList &paths, const NativeArguments &native)
{
    int status = Done;
    for (const QString &path : paths) {
        const LayoutReport report = reportLayout(path, native);
        // Keeps the worst status so far, so a later good file cannot hide an earlier bad one; this
        // relies on the status values rising with severity.
        status = qMax(status, int(statusOf(report.result)));
        if (report.result == LayoutReport::Result::Unreadable)
            continue;
        const Layout &layout = report.layout;
        const CodeCounts counts = codeCounts(layout);
        QStringList parts;
        for (size_t code = 0; code < counts.size(); ++code)
            parts << QStringLiteral("%1 %2").arg(code).arg(counts[code]);
        const QByteArray line = QStringLiteral("%1: %2; start %3 %4 %5; perfect %6\n")
                                        .arg(path, parts.join(QLatin1String(", ")))
                                        .arg(layout.column)
                                        .arg(layout.row)
                                        .arg(orientationWord(layout.orientation))
                                        .arg(layout.perfectCount)
                                        .toUtf8();
        // Flushed for every file, so that a failed write ends the run at that file.
        if (std::fwrite(line.constData(), 1, size_t(line.size()), stdout) != size_t(line.size())
            || std::fflush(stdout) != 0) {
            printError(QStringLiteral("the counts of %1 cannot be written out.").arg(path));
            return Failed;
        }
    }
    return status;
}

int replaceCode(const QStringList &paths, CellCode from, CellCode to, const NativeArguments &native)
{
    int status = Done;
    for (const QString &path : paths) {
        const LayoutReport report = reportLayout(path, native);
        // Only a layout read without a problem is rewritten: saving one that was repaired, or was
        // of the wrong length, would make the repairs permanent.
        if (report.result != LayoutReport::Result::Clean) {
            status = qMax(status, int(statusOf(report.result)));
            if (report.result == LayoutReport::Result::OutOfRange)
                printLine(QStringLiteral("%1: left as it is, for the problems above").arg(path));
            continue;
        }
        Layout layout = report.layout;
        int replaced = 0;
        for (CellCode &code : layout.cells) {
            // When from equals to, nothing counts as replaced, so the file is not rewritten, just
            // as when no cell has the code.
            if (code == from && from != to) {
                code = to;
                ++replaced;
            }
        }
        if (replaced == 0)
            continue;
        const LayoutFileSave save = saveLayoutFileContent(path, native.of(path), layoutFileBytes(layout));
        if (!save.saved) {
            printError(save.error);
            status = qMax(status, int(DoneWithProblems));
            continue;
        }
        const QByteArray line =
            QStringLiteral("%1: %2 cells from code %3 to %4\n").arg(path).arg(replaced).arg(from).arg(to).toUtf8();
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    }
    std::fflush(stdout);
    return status;
}
