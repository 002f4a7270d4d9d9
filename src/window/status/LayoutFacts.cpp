/*
 * Builds one row of labels from a document and a comparison, and keeps their words current. The
 * constructor makes the parts, connects the signals of both sources to one shared FrameRefresh and
 * fills the row once itself. refresh() reads the whole state anew instead of using what a signal
 * carried, so any number of signals can end in a single call. perfectText() and comparisonText()
 * are worked out from the sources, while countsText() reads the labels back and so tells what was
 * last shown.
 */
#include "window/status/LayoutFacts.h"

#include "editor/LayoutComparison.h"
#include "editor/LayoutDocument.h"
#include "pictures/PictureSet.h"
#include "window/status/StatusParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

using namespace StatusParts;

namespace {

constexpr int PictureSide = 16;
constexpr int BetweenCodes = 8;
// The most a comparison's words take; a long file name loses its middle.
constexpr int ComparisonWidth = 440;

QString cellsWord(int count)
{
    return count == 1 ? QStringLiteral("1 cell") : QStringLiteral("%1 cells").arg(count);
}

} // namespace

LayoutFacts::LayoutFacts(const LayoutDocument &document, const LayoutComparison &comparison, PictureSet &pictures,
                         QWidget *parent)
    : QWidget(parent)
    , mDocument(document)
    , mComparison(comparison)
    , mPerfectWarning(label(this, QStringLiteral("perfectWarning")))
    , mPerfect(label(this, QStringLiteral("perfectStatus")))
    , mComparisonPart(label(this, QStringLiteral("comparisonStatus")))
    , mRefresh(new FrameRefresh([this] { refresh(); }, this))
{
    setObjectName(QStringLiteral("layoutFacts"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 0);
    row->setSpacing(4);
    // One code can hold all the cells, so "0: 1024" has as many digits as a count can need.
    const QString widest = QStringLiteral("0: %1").arg(CellCount);
    for (int code = 0; code <= MaxCellCode; ++code) {
        auto *picture = new QLabel(this);
        picture->setPixmap(QPixmap::fromImage(pictures.cellPicture(CellCode(code))
                                                      .scaled(PictureSide, PictureSide, Qt::IgnoreAspectRatio)));
        QLabel *count = mCounts[size_t(code)] = label(this, QStringLiteral("codeCount%1").arg(code));
        // Numbers that grow move nothing beside them.
        count->setFixedSize(count->fontMetrics().horizontalAdvance(widest), count->sizeHint().height());
        if (code > 0)
            row->addSpacing(BetweenCodes);
        row->addWidget(picture);
        row->addWidget(count);
    }
    row->addSpacing(Between);
    // Its picture is read when it first shows: the desktop's icon theme
    // takes milliseconds to search, which start-up need not wait for.
    const int iconSide = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    // The size must be fixed before the first refresh(), which asks the icon for a pixmap of the
    // label's size.
    mPerfectWarning->setFixedSize(iconSide, iconSide);
    mPerfectWarning->setToolTip(QStringLiteral("The perfect count is not the count of rings."));
    row->addWidget(mPerfectWarning);
    // Measured with the highest value on each side, "Rings 1024, perfect 999".
    mPerfect->setFixedWidth(partWidth(mPerfect, QStringLiteral("Rings %1, perfect %2").arg(CellCount).arg(PerfectCountLimit - 1),
                                      ComparisonWidth));
    row->addWidget(mPerfect);
    // partWidth() adds this margin to the width of the words, so it has to be set before refresh()
    // measures the part.
    mComparisonPart->setContentsMargins(Between, 0, 0, 0);
    row->addWidget(mComparisonPart);
    row->addStretch(1);

    // Many changes come at once (a Load sets 1024 cells one by one, a
    // stroke a cell a move): the texts are set at most once a frame.
    connect(&document, &LayoutDocument::cellChanged, mRefresh, &FrameRefresh::request);
    connect(&document, &LayoutDocument::cellsChanged, mRefresh, &FrameRefresh::request);
    connect(&document, &LayoutDocument::perfectCountChanged, mRefresh, &FrameRefresh::request);
    connect(&comparison, &LayoutComparison::changed, mRefresh, &FrameRefresh::request);
    // Called directly, this starts no frame in mRefresh, so the first change afterwards is shown
    // without waiting.
    refresh();
}

void LayoutFacts::setPerfectCountCode(std::optional<CellCode> code)
{
    // Shown at once, not through mRefresh. A request still pending merely runs refresh() again.
    mCountCode = code;
    refresh();
}

void LayoutFacts::refresh()
{
    const CodeCounts &counts = mDocument.codeCounts();
    for (int code = 0; code <= MaxCellCode; ++code)
        setChangedText(mCounts[size_t(code)], QStringLiteral("%1: %2").arg(code).arg(counts[size_t(code)]));
    // The test of mCountCode comes first because an empty optional must not be dereferenced. With
    // code 3 on 150 cells, a perfect count of 151 is a mismatch; with no code there is none.
    mMismatch = mCountCode && counts[size_t(*mCountCode)] != mDocument.perfectCount();
    mPerfect->setVisible(mCountCode.has_value());
    setChangedText(mPerfect, perfectText());
    mPerfect->setAccessibleDescription(mMismatch ? QStringLiteral("mismatch") : QString());
    // A null pixmap means the icon has not been read yet. Once it is set, later mismatches only
    // show the label again.
    if (mMismatch && mPerfectWarning->pixmap().isNull()) {
        mPerfectWarning->setPixmap(
                style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(mPerfectWarning->size()));
    }
    mPerfectWarning->setVisible(mMismatch);
    mComparisonPart->setVisible(mComparison.isActive());
    if (mComparison.isActive()) {
        // As wide as its widest words for the file compared with, whatever
        // the painting changes.
        const QString widest = QStringLiteral("Compared with %1: %2 cells, start, perfect differ")
                                       .arg(mComparison.otherName())
                                       .arg(CellCount);
        mComparisonPart->setFixedWidth(partWidth(mComparisonPart, widest, ComparisonWidth));
    }
    // Also called without a comparison: the text is then empty, which clears the words, tooltip
    // and accessible name left by the last one.
    setShortenedText(mComparisonPart, comparisonText(), ComparisonWidth);
}

QString LayoutFacts::countsText() const
{
    QStringList parts;
    // Taken from the labels, so a change still waiting for its frame is not in it yet.
    for (const QLabel *count : mCounts)
        parts << count->text();
    return parts.join(QStringLiteral("  "));
}

QString LayoutFacts::perfectText() const
{
    if (!mCountCode)
        return QString();
    return QStringLiteral("Rings %1, perfect %2")
            .arg(mDocument.codeCounts()[size_t(*mCountCode)])
            .arg(mDocument.perfectCount());
}

QString LayoutFacts::comparisonText() const
{
    if (!mComparison.isActive())
        return QString();
    const int cells = mComparison.differingCells();
    QStringList differing;
    if (cells > 0)
        differing << cellsWord(cells);
    if (mComparison.startDiffers())
        differing << QStringLiteral("start");
    if (mComparison.perfectDiffers())
        differing << QStringLiteral("perfect");
    // "1 cell differs", "start differs", "14 cells, start, perfect differ"
    const bool one = differing.size() == 1 && cells <= 1;
    // A single entry can still be plural, hence the test of cells: "14 cells differ", but "1 cell
    // differs". With only the start differing, cells is 0 and the verb is singular; "1 cell,
    // start" has two entries and takes "differ".
    const QString found = differing.isEmpty()
        ? QStringLiteral("the same")
        : differing.join(QStringLiteral(", ")) + (one ? QStringLiteral(" differs") : QStringLiteral(" differ"));
    return QStringLiteral("Compared with %1: %2").arg(mComparison.otherName(), found);
}
