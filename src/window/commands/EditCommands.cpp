/*
 * Carries out the editing commands by turning action signals into calls on the document, the
 * clipboard and the pointer tools. The constructor makes all the connections; after that each
 * command first decides whether a focused line edit or the grid is meant, where both could be, and
 * then works on the selection or the whole layout. Copy writes text and a picture, and paste reads
 * only the text. A paste runs in two stages: the event filter notes that the key was used, and
 * paste takes that note to choose where a block lands.
 */
#include "window/commands/EditCommands.h"

#include "editor/GridGeometry.h"
#include "editor/GridPainter.h"
#include "editor/LayoutDocument.h"
#include "editor/PointerTools.h"
#include "layout/LayoutText.h"
#include "pictures/PictureSet.h"
#include "window/commands/EditorActions.h"
#include "window/commands/ReplaceCodeDialog.h"
#include "window/grid/GridView.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCursor>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QShortcut>

#include <utility>

namespace {

// The line edit that has the keyboard, if any: there the editing commands
// act on its text.
QLineEdit *focusedLineEdit()
{
    // Null as well when no widget has the focus, since qobject_cast passes null through.
    return qobject_cast<QLineEdit *>(QApplication::focusWidget());
}

// cells as the grid shows them, without lines or marks: each picture over
// the background, and the start marker when asked for.
QByteArray cellsPng(const Layout &layout, const QRect &cells, PictureSet &pictures, const QPalette &palette,
                    bool withMarker)
{
    // Sized to the cells alone: a block 3 cells wide and 2 high gives 3 * CellPixels by 2 *
    // CellPixels.
    QImage image(cells.size() * CellPixels, QImage::Format_RGB32);
    QPainter painter(&image);
    // Cells are drawn at their places in the full grid, so the origin moves back by the first
    // cell's corner to bring that cell to the image's top left.
    painter.translate(-cellCorner(cells.topLeft()));
    const LayoutPictures read = readLayoutPictures(pictures, {layout}, LayoutParts {cells, withMarker});
    // The markers are indexed by orientation only when one was asked for; otherwise an empty image
    // is passed.
    GridPainter(painter, palette).drawLayout(layout, cells, read.cells,
                                             withMarker ? read.markers[size_t(layout.orientation)] : QImage());
    // The painter must let go of the image before it is saved.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

EditCommands::EditCommands(QWidget *window, const EditorActions &actions, LayoutDocument &document,
                           PointerTools &tools, GridView *grid, QWidget *ownEscape, PictureSet &pictures,
                           std::function<void(const QString &text)> report)
    : QObject(window)
    , mActions(actions)
    , mDocument(document)
    , mTools(tools)
    , mGrid(grid)
    , mOwnEscape(ownEscape)
    , mPictures(pictures)
    , mReport(std::move(report))
{
    connectEditing();
    connectTransforms();
    connectMirror();
    // The gestures' own keys may still be held when Esc comes: Shift for a
    // rectangle, Ctrl+Shift for a selection.
    for (const Qt::KeyboardModifiers held :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
          Qt::ControlModifier | Qt::ShiftModifier}) {
        // A key sequence matches its exact modifiers, so plain Esc would not fire with Shift down;
        // hence one shortcut for each combination. The window owns them.
        auto *escapeKey = new QShortcut(QKeySequence(held | Qt::Key_Escape), window);
        // The Keys and Mouse window lists Esc once.
        if (held == Qt::NoModifier)
            escapeKey->setWhatsThis(QStringLiteral("drops a rectangle or selection being dragged (with Shift or "
                                                   "Ctrl still held, too), or else Select None"));
        connect(escapeKey, &QShortcut::activated, this, &EditCommands::escape);
    }
}

void EditCommands::connectEditing()
{
    connect(mActions.cut, &QAction::triggered, this, &EditCommands::cut);
    connect(mActions.copy, &QAction::triggered, this, &EditCommands::copy);
    connect(mActions.paste, &QAction::triggered, this, &EditCommands::paste);
    // Whether a paste came by its key: it is told as a Shortcut event before
    // the action triggers.
    mActions.paste->installEventFilter(this);
    connect(mActions.erase, &QAction::triggered, this, &EditCommands::erase);
    connect(mActions.selectAll, &QAction::triggered, this, &EditCommands::selectAll);
    connect(mActions.selectNone, &QAction::triggered, this, &EditCommands::selectNone);
    connect(mActions.replaceCode, &QAction::triggered, this, &EditCommands::replaceCode);
}

void EditCommands::connectTransforms()
{
    const std::array<std::pair<QAction *, Transform>, 8> transforms {{
        {mActions.flipLeftRight, Transform::FlipLeftRight},
        {mActions.flipTopBottom, Transform::FlipTopBottom},
        {mActions.rotateClockwise, Transform::RotateClockwise},
        {mActions.rotateCounterClockwise, Transform::RotateCounterClockwise},
        {mActions.move[0], Transform::MoveUp},
        {mActions.move[1], Transform::MoveDown},
        {mActions.move[2], Transform::MoveLeft},
        {mActions.move[3], Transform::MoveRight},
    }};
    // The captures copy the action pointer and the transform, because the array is gone once this
    // function returns. The action's icon text names the step.
    for (const auto &[action, transform] : transforms)
        connect(action, &QAction::triggered, this,
                [this, action = action, transform = transform] { mDocument.transform(transform, action->iconText()); });
}

// The grid shows the axes while a mirror is on; Ctrl+M checks the next entry.
void EditCommands::connectMirror()
{
    const std::array<Mirror, 4> mirrors {Mirror::Off, Mirror::LeftRight, Mirror::TopBottom, Mirror::BothWays};
    for (size_t k = 0; k < mirrors.size(); ++k) {
        // toggled rather than triggered, because Next Mirror switches entries with setChecked,
        // which emits no triggered. The entry being unchecked emits toggled too, and is ignored.
        connect(mActions.mirror[k], &QAction::toggled, this, [this, mirror = mirrors[k]](bool checked) {
            if (checked)
                mTools.setMirror(mirror);
        });
    }
    // The mirror's value is used as an index, so the enum, the array above and the menu entries
    // must keep one order. Checking the entry is enough: its toggled signal sets the tool.
    connect(mActions.nextMirror, &QAction::triggered, this,
            [this] { mActions.mirror[size_t(nextMirror(mTools.mirror()))]->setChecked(true); });
}

// The selection as a block or, with none, the whole layout as text; both
// also as a picture of those cells.
void EditCommands::copy()
{
    if (QLineEdit *edit = focusedLineEdit())
        return edit->copy();
    const Layout &layout = mDocument.layout();
    const QRect selection = mDocument.selection();
    // An empty selection stands for the whole layout here and in cut. The start marker is drawn
    // only for the whole.
    const bool whole = selection.isEmpty();
    const QRect cells = whole ? allCells() : selection;
    auto *data = new QMimeData;
    data->setText(whole ? layoutText(layout) : blockText(layout, cells));
    data->setData(QStringLiteral("image/png"), cellsPng(layout, cells, mPictures, mGrid->palette(), whole));
    // The clipboard takes ownership of data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    emit done(whole ? QStringLiteral("Copied the whole layout")
                    : QStringLiteral("Copied %1 cells").arg(cells.width() * cells.height()));
}

void EditCommands::cut()
{
    if (QLineEdit *edit = focusedLineEdit())
        return edit->cut();
    if (mDocument.isInStroke())
        return;
    // Copying comes first, while the cells still hold what the clipboard is to get. It also emits
    // done, so cut sends no message of its own.
    copy();
    if (mDocument.selection().isEmpty())
        mDocument.clear(mActions.cut->iconText());
    else
        mDocument.eraseSelection(mActions.cut->iconText());
}

void EditCommands::erase()
{
    if (QLineEdit *edit = focusedLineEdit())
        return edit->del();
    mDocument.eraseSelection(mActions.erase->iconText());
}

void EditCommands::paste()
{
    // Read and cleared before any return, so a paste that goes to a line edit or is refused during
    // a stroke cannot leave the note set for a later paste from the menu.
    const bool byKey = std::exchange(mPasteByKey, false);
    if (QLineEdit *edit = focusedLineEdit())
        return edit->paste();
    if (mDocument.isInStroke())
        return;
    const PastedText pasted = readPastedText(QGuiApplication::clipboard()->text());
    // A whole layout needs no corner; only a block is placed, with pasteCorner choosing its top
    // left cell.
    if (pasted.kind == TextKind::Layout)
        return mDocument.pasteLayout(pasted.layout, mActions.paste->iconText());
    if (pasted.kind == TextKind::Block)
        return mDocument.pasteBlock(pasted.block, pasteCorner(byKey),
                                    mActions.paste->iconText());
    const QString where = pasted.error.line > 0 ? QStringLiteral("Line %1: ").arg(pasted.error.line) : QString();
    mReport(QStringLiteral("The clipboard holds no layout and no block of cells, so nothing was pasted.\n\n%1%2")
                .arg(where, pasted.error.message));
}

bool EditCommands::eventFilter(QObject *watched, QEvent *event)
{
    // Only takes note of the key. The event goes on to the base class and is not swallowed, so the
    // action still triggers and paste runs next.
    if (watched == mActions.paste && event->type() == QEvent::Shortcut)
        mPasteByKey = true;
    return QObject::eventFilter(watched, event);
}

// A block pasted by its key while the grid has the keyboard lands at the
// cell cursor, which the user sees; otherwise under the pointer.
QPoint EditCommands::pasteCorner(bool byKey) const
{
    if (byKey && mGrid->hasFocus())
        return mGrid->cursorCell();
    // The global pointer position is mapped to the grid's own coordinates first. Without a cell
    // there, the selection's corner is used, then the grid's first cell.
    if (const std::optional<QPoint> cell = mGrid->cellShownAt(mGrid->mapFromGlobal(QCursor::pos())))
        return *cell;
    if (!mDocument.selection().isEmpty())
        return mDocument.selection().topLeft();
    return QPoint(0, 0);
}

void EditCommands::selectAll()
{
    if (QLineEdit *edit = focusedLineEdit())
        return edit->selectAll();
    mDocument.setSelection(allCells());
}

void EditCommands::replaceCode()
{
    if (mDocument.isInStroke())
        return;
    // The dialog is told whether there is a selection and starts from the last choice, which is 0
    // to 1 the first time.
    const std::optional<CodeReplacement> chosen =
        askCodeReplacement(mGrid->window(), !mDocument.selection().isEmpty(), mLastReplacement);
    if (!chosen)
        return;
    // Kept only after a choice was made, so cancelling leaves the earlier proposal.
    mLastReplacement = *chosen;
    mDocument.replaceCode(chosen->from, chosen->to, mActions.replaceCode->iconText());
}

void EditCommands::selectNone()
{
    // Unlike Select All, this does not look for a line edit, so it clears the grid's selection
    // wherever the keyboard is.
    mDocument.setSelection(QRect());
}

void EditCommands::escape()
{
    // A drag goes first, and one press does one thing: with a selection and a drag under way, the
    // first Esc drops the drag and a second one the selection.
    if (!mTools.draggedRectangle().isEmpty())
        mTools.cancelDrag();
    else if (!mOwnEscape->isAncestorOf(QApplication::focusWidget()))
        selectNone();
}
