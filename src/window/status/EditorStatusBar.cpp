#include "window/status/EditorStatusBar.h"

#include "editor/LayoutComparison.h"
#include "editor/LayoutDocument.h"
#include "window/grid/CellNames.h"
#include "window/grid/GridAnnouncer.h"
#include "window/grid/GridView.h"
#include "window/status/StatusParts.h"
#include "window/status/StepResults.h"

#include <QAccessibleWidget>
#include <QLabel>

using namespace StatusParts;

namespace {

const QString NoticeName = QStringLiteral("resultNotice");

// The notice is a notification to a screen reader.
QAccessibleInterface *noticeAccessible(const QString &, QObject *object)
{
    if (object->isWidgetType() && object->objectName() == NoticeName)
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

// The most the file's words take; a long name loses its middle.
constexpr int FileWidth = 400;
const QString Separator = QStringLiteral(" — ");

} // namespace

EditorStatusBar::EditorStatusBar(const LayoutDocument &document, const LayoutComparison &comparison, GridView *grid,
                                 QWidget *parent)
    : QStatusBar(parent)
    , mDocument(document)
    , mComparison(comparison)
    , mFile(label(this, QStringLiteral("fileStatus")))
    , mCellRefresh(new FrameRefresh([this] { showCellText(); }, this))
{
    setObjectName(QStringLiteral("statusBar"));
    // The window's layout is fixed: nothing to size by a grip.
    setSizeGripEnabled(false);
    setContentsMargins(4, 0, 4, 0);
    // The cell, and a command's result for a moment, are the bar's message,
    // which it draws itself in the room the file leaves: painting lays
    // nothing out anew.
    mResultTimer.setSingleShot(true);
    mResultTimer.setInterval(ResultMilliseconds);
    connect(&mResultTimer, &QTimer::timeout, this, &EditorStatusBar::showCellText);
    addPermanentWidget(mFile);
    // The results told to a screen reader: a notice of no size, out of the
    // bar's layout, shown anew for each.
    QAccessible::installFactory(noticeAccessible);
    mNotice = new QWidget(this);
    mNotice->setObjectName(NoticeName);
    mNotice->setGeometry(0, 0, 0, 0);
    mNotice->hide();

    // The cell under the pointer, or the cursor's when it moves; the
    // cursor's again when the pointer leaves the grid while the grid has
    // the keyboard.
    connect(grid, &GridView::pointerCellChanged, this, [this, grid](std::optional<QPoint> cell) {
        if (!cell && grid->hasFocus())
            cell = grid->cursorCell();
        showCellOf(cell);
    });
    connect(grid, &GridView::cursorMoved, this, [this](QPoint cell) { showCellOf(cell); });

    // The shown cell's code, as it changes.
    connect(&document, &LayoutDocument::cellChanged, this, [this](int index) {
        if (mShownCell && index == cellIndex(mShownCell->x(), mShownCell->y()))
            mCellRefresh->request();
    });
    connect(&document, &LayoutDocument::cellsChanged, this, [this](const QList<int> &indexes) {
        if (mShownCell && indexes.contains(cellIndex(mShownCell->x(), mShownCell->y())))
            mCellRefresh->request();
    });
    connect(&comparison, &LayoutComparison::changed, mCellRefresh, &FrameRefresh::request);
    mRecorded = document.recordedLayout();
    connect(&document, &LayoutDocument::stepped, this, &EditorStatusBar::stepTaken);
    connect(&document, &LayoutDocument::selectionChanged, this, &EditorStatusBar::noteSelection);
    connect(&document, &LayoutDocument::savedLayoutChanged, this, &EditorStatusBar::showFile);
    showFile();
}

void EditorStatusBar::setFileName(const QString &name)
{
    mFileName = name;
    showFile();
}

void EditorStatusBar::showResult(const QString &text)
{
    if (text.isEmpty())
        return;
    // A result told supersedes the selection's.
    mSelectionNoted = false;
    showMessage(text);
    mResultTimer.start();
    speak(text);
}

// A notification that shows in a status bar is spoken by a screen reader
// as it shows, its words alone, wherever the keyboard is.
void EditorStatusBar::speak(const QString &text)
{
    if (!GridAnnouncer::listening())
        return;
    mNotice->hide();
    mNotice->setAccessibleName(text);
    mNotice->show();
}

// The pointer crosses many cells a frame: the cell it is over is shown at
// most once a frame.
void EditorStatusBar::showCellOf(std::optional<QPoint> cell)
{
    mShownCell = cell;
    mCellRefresh->request();
}

void EditorStatusBar::showCellText()
{
    if (!mResultTimer.isActive())
        showMessage(cellText());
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

// A selection made alone is told once it is made: at the end of its drag,
// and not when a step (a paste, a Clear) made it, whose result tells.
void EditorStatusBar::noteSelection()
{
    if (mSelectionNoted)
        return;
    mSelectionNoted = true;
    QMetaObject::invokeMethod(this, &EditorStatusBar::tellSelection, Qt::QueuedConnection);
}

void EditorStatusBar::tellSelection()
{
    if (!mSelectionNoted)
        return;
    if (mDocument.isInStroke()) {
        connect(&mDocument, &LayoutDocument::strokeEnded, this, &EditorStatusBar::tellSelection,
                Qt::SingleShotConnection);
        return;
    }
    showResult(selectionResult(mDocument.selection()));
}

void EditorStatusBar::stepTaken(StepMove move, const QString &stepName)
{
    mSelectionNoted = false;
    showResult(stepResult(StepReport(move, stepName, mRecorded, mDocument.recordedLayout()), mDocument));
    mRecorded = mDocument.recordedLayout();
    showFile();
}

void EditorStatusBar::showFile()
{
    setShortenedText(mFile, fileText(), FileWidth);
}

QString EditorStatusBar::fileText() const
{
    const QString name = mFileName.isEmpty() ? QStringLiteral("New layout") : mFileName;
    if (mDocument.isUnsaved())
        return name + Separator + QStringLiteral("unsaved");
    // A layout never saved is not "saved" for being empty.
    return mFileName.isEmpty() ? name : name + Separator + QStringLiteral("saved");
}
