#include "window/status/EditorStatusBar.h"

#include "editor/LayoutComparison.h"
#include "editor/LayoutDocument.h"
#include "pictures/PictureSet.h"
#include "window/grid/CellNames.h"
#include "window/grid/GridView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace {

constexpr int PictureSide = 16;
// Room between the parts, and at most this much for the comparison and the
// file, whose names may be long.
constexpr int BetweenParts = 12;
constexpr int NamedPartWidth = 320;
const QString Separator = QStringLiteral(" — ");

QLabel *label(QWidget *parent, const QString &objectName)
{
    auto *created = new QLabel(parent);
    created->setObjectName(objectName);
    created->setTextFormat(Qt::PlainText);
    return created;
}

// A text too long for its part loses its middle; the whole of it is the
// part's tooltip and what a screen reader reads.
void setShortenedText(QLabel *part, const QString &text)
{
    part->setText(part->fontMetrics().elidedText(text, Qt::ElideMiddle, NamedPartWidth));
    part->setToolTip(part->text() == text ? QString() : text);
    part->setAccessibleName(text);
}

} // namespace

EditorStatusBar::EditorStatusBar(const LayoutDocument &document, const LayoutComparison &comparison, GridView *grid,
                                 PictureSet &pictures, QWidget *parent)
    : QStatusBar(parent)
    , mDocument(document)
    , mComparison(comparison)
    , mCell(label(this, QStringLiteral("cellStatus")))
    , mPerfectWarning(label(this, QStringLiteral("perfectWarning")))
    , mPerfect(label(this, QStringLiteral("perfectStatus")))
    , mComparisonLabel(label(this, QStringLiteral("comparisonStatus")))
    , mFile(label(this, QStringLiteral("fileStatus")))
{
    setObjectName(QStringLiteral("statusBar"));
    // The window's layout is fixed: nothing to size by a grip.
    setSizeGripEnabled(false);
    setContentsMargins(4, 0, 4, 0);
    // The cell's words take the room the other parts leave.
    mCell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addWidget(mCell, 1);
    for (QLabel *part : {mPerfect, mComparisonLabel, mFile})
        part->setContentsMargins(BetweenParts, 0, 0, 0);

    auto *counts = new QWidget(this);
    counts->setObjectName(QStringLiteral("codeCounts"));
    auto *row = new QHBoxLayout(counts);
    row->setContentsMargins(BetweenParts, 0, 0, 0);
    row->setSpacing(4);
    constexpr int BetweenCodes = 8;
    const QString widest = QStringLiteral("0: %1").arg(CellCount);
    for (int code = 0; code <= MaxCellCode; ++code) {
        auto *picture = new QLabel(counts);
        picture->setPixmap(QPixmap::fromImage(pictures.cellPicture(CellCode(code))
                                                      .scaled(PictureSide, PictureSide, Qt::IgnoreAspectRatio)));
        mCounts[size_t(code)] = label(counts, QStringLiteral("codeCount%1").arg(code));
        // Numbers that grow move nothing beside them.
        mCounts[size_t(code)]->setMinimumWidth(mCounts[size_t(code)]->fontMetrics().horizontalAdvance(widest));
        if (code > 0)
            row->addSpacing(BetweenCodes);
        row->addWidget(picture);
        row->addWidget(mCounts[size_t(code)]);
    }
    addPermanentWidget(counts);
    const int iconSide = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    mPerfectWarning->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSide));
    mPerfectWarning->setToolTip(QStringLiteral("The perfect count is not the count of rings."));
    addPermanentWidget(mPerfectWarning);
    addPermanentWidget(mPerfect);
    addPermanentWidget(mComparisonLabel);
    addPermanentWidget(mFile);

    // The cell under the pointer, or the cursor's when it moves; the
    // cursor's again when the pointer leaves the grid while the grid has
    // the keyboard.
    connect(grid, &GridView::pointerCellChanged, this, [this, grid](std::optional<QPoint> cell) {
        if (!cell && grid->hasFocus())
            cell = grid->cursorCell();
        showCellOf(cell);
    });
    connect(grid, &GridView::cursorMoved, this, [this](QPoint cell) { showCellOf(cell); });

    mRecorded = document.recordedLayout();
    connect(&document, &LayoutDocument::cellChanged, this, &EditorStatusBar::scheduleRefresh);
    connect(&document, &LayoutDocument::cellsChanged, this, &EditorStatusBar::scheduleRefresh);
    connect(&document, &LayoutDocument::perfectCountChanged, this, &EditorStatusBar::scheduleRefresh);
    connect(&document, &LayoutDocument::savedLayoutChanged, this, &EditorStatusBar::scheduleRefresh);
    connect(&document, &LayoutDocument::stepped, this, &EditorStatusBar::stepTaken);
    connect(&comparison, &LayoutComparison::changed, this, &EditorStatusBar::scheduleRefresh);
    refresh();
}

void EditorStatusBar::setPerfectCountCode(std::optional<CellCode> code)
{
    mCountCode = code;
    refresh();
}

void EditorStatusBar::setFileName(const QString &name)
{
    mFileName = name;
    refresh();
}

void EditorStatusBar::showResult(const QString &text)
{
    if (!text.isEmpty())
        showMessage(text, ResultMilliseconds);
}

void EditorStatusBar::showCellOf(std::optional<QPoint> cell)
{
    mShownCell = cell;
    mCell->setText(cellText());
}

QString EditorStatusBar::cellText() const
{
    if (!mShownCell)
        return QString();
    const int index = cellIndex(mShownCell->x(), mShownCell->y());
    QString text = cellName(mShownCell->x(), mShownCell->y(), mDocument.cell(index), std::nullopt);
    if (mComparison.isActive() && mComparison.differs(index)) {
        text += QStringLiteral(" (code %1 in %2)")
                        .arg(mComparison.other().cells[size_t(index)])
                        .arg(mComparison.otherName());
    }
    return text;
}

void EditorStatusBar::stepTaken(StepMove move, const QString &stepName)
{
    showResult(stepResult(StepReport(move, stepName, mRecorded, mDocument.recordedLayout()), mDocument));
    mRecorded = mDocument.recordedLayout();
    scheduleRefresh();
}

// Many changes come at once (a Load sets 1024 cells one by one): the texts
// are set once for all of them, before the next paint.
void EditorStatusBar::scheduleRefresh()
{
    if (mRefreshScheduled)
        return;
    mRefreshScheduled = true;
    QMetaObject::invokeMethod(this, &EditorStatusBar::refresh, Qt::QueuedConnection);
}

void EditorStatusBar::refresh()
{
    mRefreshScheduled = false;
    const CodeCounts &counts = mDocument.codeCounts();
    for (int code = 0; code <= MaxCellCode; ++code)
        mCounts[size_t(code)]->setText(QStringLiteral("%1: %2").arg(code).arg(counts[size_t(code)]));
    mMismatch = mCountCode && counts[size_t(*mCountCode)] != mDocument.perfectCount();
    mPerfect->setVisible(mCountCode.has_value());
    mPerfect->setText(perfectText());
    mPerfect->setAccessibleDescription(mMismatch ? QStringLiteral("mismatch") : QString());
    mPerfectWarning->setVisible(mMismatch);
    mComparisonLabel->setVisible(mComparison.isActive());
    setShortenedText(mComparisonLabel, comparisonText());
    setShortenedText(mFile, fileText());
    if (mShownCell)
        mCell->setText(cellText());
}

QString EditorStatusBar::countsText() const
{
    QStringList parts;
    for (const QLabel *count : mCounts)
        parts << count->text();
    return parts.join(QStringLiteral("  "));
}

QString EditorStatusBar::perfectText() const
{
    if (!mCountCode)
        return QString();
    return QStringLiteral("Rings %1, perfect %2")
            .arg(mDocument.codeCounts()[size_t(*mCountCode)])
            .arg(mDocument.perfectCount());
}

QString EditorStatusBar::comparisonText() const
{
    if (!mComparison.isActive())
        return QString();
    QStringList differing;
    if (mComparison.differingCells() > 0)
        differing << (mComparison.differingCells() == 1 ? QStringLiteral("1 cell")
                                                       : QStringLiteral("%1 cells").arg(mComparison.differingCells()));
    if (mComparison.startDiffers())
        differing << QStringLiteral("start");
    if (mComparison.perfectDiffers())
        differing << QStringLiteral("perfect");
    // "1 cell differs", "start differs", "14 cells, start, perfect differ"
    const bool one = differing.size() == 1 && mComparison.differingCells() <= 1;
    const QString found = differing.isEmpty() ? QStringLiteral("the same")
                          : differing.join(QStringLiteral(", ")) + (one ? QStringLiteral(" differs") : QStringLiteral(" differ"));
    return QStringLiteral("Compared with %1: %2").arg(mComparison.otherName(), found);
}

QString EditorStatusBar::fileText() const
{
    const bool unsaved = mDocument.isUnsaved();
    if (mFileName.isEmpty())
        return unsaved ? QStringLiteral("New layout") + Separator + QStringLiteral("unsaved") : QStringLiteral("New layout");
    return mFileName + Separator + (unsaved ? QStringLiteral("unsaved") : QStringLiteral("saved"));
}
