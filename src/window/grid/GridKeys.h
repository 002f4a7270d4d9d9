#pragma once

#include <QObject>
#include <QPoint>

#include <optional>

class GridView;
class LayoutDocument;
class PointerTools;
class QKeyEvent;

// The keyboard on the grid, for those who paint without a mouse: the cell
// cursor's moves (with Shift, a selection from the cursor), a digit that
// paints the cursor's cell, and Space as a press of the left button's tool,
// held for a stroke of the document. The README's table of the keys on the
// grid, in "The keyboard and screen readers", is the reference.
// The cursor starts at the start position the first time the grid has the
// focus, and a press of a mouse button on the grid moves it there. Keys
// that change the layout do nothing while a mouse button is held on it.
class GridKeys : public QObject
{
    Q_OBJECT

public:
    GridKeys(GridView *grid, PointerTools &tools, LayoutDocument &document, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPressed(const QKeyEvent &event);
    bool keyReleased(const QKeyEvent &event);
    // The cell a navigation key moves the cursor to, or none for another key.
    std::optional<QPoint> destination(const QKeyEvent &event) const;
    void moveCursor(QPoint cell, bool select);
    void endStroke();

    GridView *mGrid;
    PointerTools &mTools;
    LayoutDocument &mDocument;
    bool mCursorPlaced = false;
    bool mSpaceHeld = false;
    // Where the selection made by Shift and the moves began.
    std::optional<QPoint> mAnchor;
};
