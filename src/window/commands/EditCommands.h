#pragma once

#include "window/commands/EditorActions.h"
#include "window/commands/ReplaceCodeDialog.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class GridView;
class LayoutDocument;
class PictureSet;
class PointerTools;
class QWidget;

// The commands of the Edit and Paint menus on the document: the clipboard,
// the selection, flips, rotations, moves and the mirror, and Esc. While a
// line edit (the name box) has the keyboard, Cut, Copy, Paste, Delete and
// Select All edit its text instead. Nothing here changes the layout while a
// button is held on the grid. Each step is named as its menu entry reads.
class EditCommands : public QObject
{
    Q_OBJECT

public:
    // window holds Esc; while the keyboard is in ownEscape (the file panel),
    // Esc is that area's own.
    EditCommands(QWidget *window, const EditorActions &actions, LayoutDocument &document, PointerTools &tools,
                 GridView *grid, QWidget *ownEscape, PictureSet &pictures,
                 std::function<void(const QString &text)> report);

    void copy();
    void cut();
    void paste();
    void erase();
    void selectAll();
    void selectNone();
    // Edit › Replace Code: asks which code to make which, then one step.
    void replaceCode();
    // Esc: drops a drag in progress, or else the selection.
    void escape();

signals:
    // A command's result, to show for a moment: "Copied 6 cells".
    void done(const QString &result);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectEditing();
    void connectTransforms();
    void connectMirror();
    // Where a pasted block lands: the cell cursor for a paste by its key
    // while the grid has the keyboard; else the cell under the pointer, the
    // selection's corner, or the grid's.
    QPoint pasteCorner(bool byKey) const;

    EditorActions mActions;
    LayoutDocument &mDocument;
    PointerTools &mTools;
    GridView *mGrid;
    QWidget *mOwnEscape;
    PictureSet &mPictures;
    std::function<void(const QString &text)> mReport;
    // The paste under way came by its key.
    bool mPasteByKey = false;
    // What Replace Code proposes: the user's last choice.
    CodeReplacement mLastReplacement {0, 1};
};
