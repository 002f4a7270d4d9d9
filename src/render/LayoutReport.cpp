#include "render/LayoutReport.h"

#include "layout/LayoutFile.h"
#include "layout/LayoutFileContent.h"

namespace {

// Keeps the boxes' texts in place of showing them, and answers Yes.
class ReportedBoxes : public MessageBoxes
{
public:
    explicit ReportedBoxes(QStringList &lines) : mLines(lines) {}

    void notice(const QString &, const QString &text) override { mLines.append(oneLine(text)); }
    bool question(const QString &, const QString &text) override
    {
        mLines.append(oneLine(text));
        return true;
    }

private:
    static QString oneLine(QString text)
    {
        return text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ');
    }

    QStringList &mLines;
};

// Takes each accepted value into the report's layout.
class ValueCollector : public LayoutReadHandler
{
public:
    explicit ValueCollector(LayoutValues &layout) : mLayout(layout) {}

    void cellRead(int index, CellCode code) override { mLayout.cells[size_t(index)] = code; }
    void orientationRead(int index) override { mLayout.orientation = index; }
    void columnRead(int column) override { mLayout.column = column; }
    void rowRead(int row) override { mLayout.row = row; }
    void perfectCountRead(int count) override { mLayout.perfectCount = count; }

private:
    LayoutValues &mLayout;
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
    LayoutContentSource file(content);
    ReportedBoxes boxes(report.problems);
    ValueCollector collector(report.layout);
    if (readLayoutFile(file, true, boxes, collector) == ReadResult::Failed) {
        report.result = LayoutReport::Result::Unreadable;
        report.error = file.errorString();
        return report;
    }
    report.result = report.problems.isEmpty() ? LayoutReport::Result::Clean : LayoutReport::Result::OutOfRange;
    return report;
}
