/*
 * Reads the whole file into memory, decodes it from there with a ReportedBoxes in place of a
 * person, and gathers what the decoder says in the report's problems. The length is judged after
 * decoding, and the result then follows from whether problems is empty. A failure to open or to
 * decode returns early as Unreadable with the error set.
 */
#include "render/LayoutReport.h"

#include "layout/LayoutCodec.h"
#include "layout/LayoutFileContent.h"

namespace {

// Keeps the texts of the boxes the editor would show, and answers Yes.
class ReportedBoxes : public LayoutReadDialogue
{
public:
    explicit ReportedBoxes(QStringList &lines) : mLines(lines) {}

    void notice(const QString &, const QString &text) override { mLines.append(oneLine(text)); }
    bool question(const QString &, const QString &text) override
    {
        mLines.append(oneLine(questionAnsweredYes(text)));
        return true;
    }

private:
    static QString oneLine(QString text)
    {
        // The pairs go first, so that "\r\n" becomes one space: "a\r\nb" gives "a b". The other
        // way round, the "\r" would stay in the line.
        return text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ');
    }

    QStringList &mLines;
};

} // namespace

LayoutReport readLayoutReport(const QString &path, const QByteArray &nativePath)
{
    LayoutReport report;
    const LayoutFileContent content =
            readLayoutFileContent(path, nativePath, LayoutFileHandle::Purpose::Inspect);
    if (!content.opened) {
        report.result = LayoutReport::Result::Unreadable;
        report.error = content.error;
        return report;
    }
    report.size = content.size;
    LayoutContentSource file(content);
    // Appends straight into report.problems, so the lines gathered so far stay in the report even
    // if decoding then fails.
    ReportedBoxes boxes(report.problems);
    if (decodeLayout(file, true, boxes, report.layout) == ReadResult::Failed) {
        report.result = LayoutReport::Result::Unreadable;
        report.error = file.errorString();
        return report;
    }
    // The Load reads a file of any length; the report says so first.
    if (content.size < LayoutFileSize) {
        report.problems.prepend(QStringLiteral("%1 bytes, not %2: the missing bytes read as 0")
                                   .arg(content.size)
                                   .arg(LayoutFileSize));
    } else if (content.size > LayoutFileSize) {
        report.problems.prepend(QStringLiteral("%1 bytes, not %2: the bytes after the %2nd are not part of the layout")
                                   .arg(content.size)
                                   .arg(LayoutFileSize));
    }
    // A wrong length is enough by itself: a short file that decodes without a message still has
    // one problem, so it is OutOfRange.
    report.result = report.problems.isEmpty() ? LayoutReport::Result::Clean : LayoutReport::Result::OutOfRange;
    return report;
}
