/*
 * Turns triggered actions into changes of the document, the mirror and the clipboard. The
 * constructor makes the connections; after that each handler reads the layout and selection from
 * mDocument when it runs, and no copy of either is kept here. An empty selection means that
 * nothing is selected, and copy() and cut() then take the whole layout. Selection changes reach
 * the grid view through the document's signal, so the commands set the selection on the document
 * only.
 */
#include "window/EditCommands.h"

#include "editor/GridGeometry.h"
#include "editor/GridPainter.h"
#include "editor/LayoutDocument.h"
#include "editor/PointerTools.h"
#include "layout/LayoutText.h"
#include "pictures/PictureSet.h"
#include "window/EditorActions.h"
#include "window/GridView.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCursor>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>

namespace {

// The line edit that has the keyboard, if any: there the editing commands
// act on its text.
QLineEdit *focusedLineEdit()
{
    // The cast gives null both when no widget has the focus and when another kind of widget has
    // it.
    return qobject_cast<QLineEdit *>(QApplication::focusWidget());
}

// cells as the grid shows them, without lines or marks: each picture over
// the background, and the start marker when asked for.
QByteArray cellsPng(const Layout &layout, const QRect &cells, PictureSet &pictures, const QPalette &palette,
                    bool withMarker)
{
    QImage image(cells.size() * CellPixels, QImage::Format_RGB32);
    QPainter painter(&image);
    // cellRect() gives places on the whole grid. Moving the origin back by the first cell's corner
    // puts that cell at the image's (0, 0), whichever part of the grid is drawn.
    painter.translate(-cells.topLeft() * CellPixels);
    GridPainter grid(painter, palette);
    for (int row = cells.top(); row <= cells.bottom(); ++row) {
        for (int column = cells.left(); column <= cells.right(); ++column)
            grid.drawCell(cellRect(cellIndex(column, row)), pictures.cellPicture(layout.cells[size_t(cellIndex(column, row))]));
    }
    if (withMarker)
        grid.drawMarker(cellCorner(QPoint(layout.column, layout.row)), pictures.orientationPicture(layout.orientation));
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

// The document, tools and pictures are held by reference and must outlive this object. The step
// names are read here once, so an action renamed later keeps its old step name for cut, paste and
// delete; the transforms read theirs at each trigger.
EditCommands::EditCommands(const EditorActions &actions, LayoutDocument &document, PointerTools &tools,
                           GridView *grid, PictureSet &pictures, std::function<void(const QString &text)> report,
                           QObject *parent)
    : QObject(parent)
    , mDocument(document)
    , mTools(tools)
    , mGrid(grid)
    , mPictures(pictures)
    , mReport(std::move(report))
    , mCutStepName(actions.cut->iconText())
    , mPasteStepName(actions.paste->iconText())
    , mDeleteStepName(actions.erase->iconText())
{
    connectEditing(actions);
    connectTransforms(actions);
    connectMirror(actions);
    connect(&document, &LayoutDocument::selectionChanged, grid, &GridView::setSelection);
}

void EditCommands::connectEditing(const EditorActions &actions)
{
    connect(actions.cut, &QAction::triggered, this, &EditCommands::cut);
    connect(actions.copy, &QAction::triggered, this, &EditCommands::copy);
    connect(actions.paste, &QAction::triggered, this, &EditCommands::paste);
    connect(actions.erase, &QAction::triggered, this, &EditCommands::erase);
    connect(actions.selectAll, &QAction::triggered, this, &EditCommands::selectAll);
    connect(actions.selectNone, &QAction::triggered, this, &EditCommands::selectNone);
}

void EditCommands::connectTransforms(const EditorActions &actions)
{
    const std::array<std::pair<QAction *, Transform>, 8> transforms {{
        {actions.flipLeftRight, Transform::FlipLeftRight},
        {actions.flipTopBottom, Transform::FlipTopBottom},
        {actions.rotateClockwise, Transform::RotateClockwise},
        {actions.rotateCounterClockwise, Transform::RotateCounterClockwise},
        {actions.move[0], Transform::MoveUp},
        {actions.move[1], Transform::MoveDown},
        {actions.move[2], Transform::MoveLeft},
        {actions.move[3], Transform::MoveRight},
    }};
    // The captures are written out as copies because a structured binding can't be captured by its
    // bare name in C++17.
    for (const auto &[action, transform] : transforms)
        connect(action, &QAction::triggered, this,
                [this, action = action, transform = transform] { mDocument.transform(transform, action->iconText()); });
}

// The axes show while a mirror is on; Ctrl+M checks the next entry.
void EditCommands::connectMirror(const EditorActions &actions)
{
    const std::array<Mirror, 4> mirrors {Mirror::Off, Mirror::LeftRight, Mirror::TopBottom, Mirror::BothWays};
    for (size_t k = 0; k < mirrors.size(); ++k) {
        // toggled also comes from the entry that goes off. Only the one switched on sets the
        // mirror, so the order of the two signals doesn't matter.
        connect(actions.mirror[k], &QAction::toggled, this, [this, mirror = mirrors[k]](bool checked) {
            if (!checked)
                return;
            mTools.setMirror(mirror);
            mGrid->setMirrorAxes(mirror == Mirror::LeftRight || mirror == Mirror::BothWays,
                                 mirror == Mirror::TopBottom || mirror == Mirror::BothWays);
        });
    }
    // actions is captured by value, so the handler doesn't depend on the caller's struct living
    // on. Checking the entry fires the toggled handler above, which does the actual change. The
    // Mirror value serves as an index here, so the enum's values must follow the order of
    // actions.mirror.
    connect(actions.nextMirror, &QAction::triggered, this, [this, actions] {
        actions.mirror[size_t(nextMirror(mTools.mirror()))]->setChecked(true);
    });
}

// The selection as a block or, with none, the whole layout as text; both
// also as a picture of those cells.
void EditCommands::copy()
{
    if (QLineEdit *edit = focusedLineEdit())
        return edit->copy();
    const Layout &layout = mDocument.layout();
    const QRect selection = mDocument.selection();
    const bool whole = selection.isEmpty();
    const QRect cells = whole ? QRect(0, 0, GridColumns, GridRows) : selection;
    auto *data = new QMimeData;
    data->setText(whole ? layoutText(layout) : blockText(layout, cells));
    data->setData(QStringLiteral("image/png"), cellsPng(layout, cells, mPictures, mGrid->palette(), whole));
    // The clipboard takes ownership of data.
    QGuiApplication::clipboard()->setMimeData(data);
}

void EditCommands::cut()
{
    if (QLineEdit *edit = focusedLineEdit())
        return edit->cut();
    // Tested before copy(), so that a cut refused during a stroke leaves the clipboard as it was
    // too.
    if (mDocument.isInStroke())
        return;
    // The copy must come first, since it reads the cells that the next step removes. Both treat an
    // empty selection as the whole layout, so what is cleared is what was copied.
    copy();
    if (mDocument.selection().isEmpty())
        mDocument.clear(mCutStepName);
    else
        mDocument.eraseSelection(mCutStepName);
}

void EditCommands::erase()
{
    if (QLineEdit *edit = focusedLineEdit())
        return edit->del();
    mDocument.eraseSelection(mDeleteStepName);
}

void EditCommands::paste()
{
    if (QLineEdit *edit = focusedLineEdit())
        return edit->paste();
    if (mDocument.isInStroke())
        return;
    // Only the clipboard's text is read; the picture that copy() adds is for other programs.
    const PastedText pasted = readPastedText(QGuiApplication::clipboard()->text());
    if (pasted.kind == TextKind::Layout)
        return mDocument.pasteLayout(pasted.layout, mPasteStepName);
    if (pasted.kind == TextKind::Block)
        return mDocument.pasteBlock(pasted.block, pasteCorner(), mPasteStepName);
    const QString where = pasted.error.line > 0 ? QStringLiteral("Line %1: ").arg(pasted.error.line) : QString();
    mReport(QStringLiteral("The clipboard holds no layout and no block of cells, so nothing was pasted.\n\n%1%2")
                .arg(where, pasted.error.message));
}

QPoint EditCommands::pasteCorner() const
{
    // The pointer wins over the selection. Off the grid cellAtPixel() gives no cell, and the
    // selection's top left corner is next.
    if (const std::optional<QPoint> cell = cellAtPixel(mGrid->mapFromGlobal(QCursor::pos())))
        return *cell;
    if (!mDocument.selection().isEmpty())
        return mDocument.selection().topLeft();
    return QPoint(0, 0);
}

void EditCommands::selectAll()
{
    if (QLineEdit *edit = focusedLineEdit())
        return edit->selectAll();
    // This selection isn't empty, so a copy after it makes a block of all the cells, without the
    // start marker in the picture, and not the layout text that a copy with no selection makes.
    mDocument.setSelection(QRect(0, 0, GridColumns, GridRows));
}

void EditCommands::selectNone()
{
    // A default QRect is empty, which copy(), cut() and pasteCorner() take as no selection.
    mDocument.setSelection(QRect());
}
