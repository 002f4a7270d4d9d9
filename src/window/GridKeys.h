#pragma once

#include <QObject>
#include <QPoint>

#include <optional>

class GridView;
class LayoutDocument;
class PointerTools;
class QKeyEvent;

// The keyboard on the grid, for those who paint without a mouse. While the
// grid has the focus:
// - the arrow keys move the cell cursor one cell, stopping at the edges;
//   Home and End go to the ends of the row, Ctrl+Home and Ctrl+End to the
//   top-left and bottom-right cells, Page Up and Page Down to the top and
//   bottom rows; held, they repeat;
// - with Shift, the same keys make a selection from the cursor, or extend
//   the one they made;
// - a digit 0 to 5 paints that code into the cursor's cell (and its mirror
//   images), one step;
// - Space is a press of the left button's tool at the cursor: held, with
//   "Allow Click & Draw" on, it paints each cell the cursor enters, one
//   step from Space down to Space up. Its repeats do nothing.
// The cursor starts at the start position the first time the grid has the
// focus, and a press of a mouse button on the grid moves it there. Keys
// that change the layout do nothing while a mouse button is held on it.
class GridKeys : public QObject
{
    Q_OBJECT

public:
    GridKeys(GridView *grid, PointerTools &tools, LayoutDocument &document, QObject *parent = nullptr);

signals:
    // A keyboard stroke: from Space down to Space up.
    void strokeStarted();
    void strokeEnded();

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
