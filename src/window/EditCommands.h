#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class GridView;
class LayoutDocument;
class PictureSet;
class PointerTools;
struct EditorActions;

// The commands of the Edit and Paint menus on the document: the clipboard,
// the selection, flips, rotations, moves and the mirror. While a line edit
// (the name box) has the keyboard, Cut, Copy, Paste, Delete and Select All
// edit its text instead. Nothing here changes the layout while a button is
// held on the grid.
class EditCommands : public QObject
{
    Q_OBJECT

public:
    EditCommands(const EditorActions &actions, LayoutDocument &document, PointerTools &tools, GridView *grid,
                 PictureSet &pictures, std::function<void(const QString &text)> report, QObject *parent);

    void copy();
    void cut();
    void paste();
    void erase();
    void selectAll();
    void selectNone();

private:
    void connectEditing(const EditorActions &actions);
    void connectTransforms(const EditorActions &actions);
    void connectMirror(const EditorActions &actions);
    // Where a pasted block lands: the cell under the pointer, the
    // selection's corner, or the grid's.
    QPoint pasteCorner() const;

    LayoutDocument &mDocument;
    PointerTools &mTools;
    GridView *mGrid;
    PictureSet &mPictures;
    std::function<void(const QString &text)> mReport;
    // The names of the steps the commands make, as their menu entries read.
    QString mCutStepName;
    QString mPasteStepName;
    QString mDeleteStepName;
};
