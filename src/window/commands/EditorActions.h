#pragma once

#include <QKeySequence>
#include <QList>

#include <array>
#include <functional>

class LayoutDocument;
class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;

// Every command of the window as one QAction, shared by its menu entry, its
// keys and, for the commands that have a button, the button's enabling.
// The file and edit commands, and the window for the rest, connect what each
// runs.
struct EditorActions
{
    QAction *load = nullptr;
    QAction *save = nullptr;
    QAction *clear = nullptr;
    QAction *exit = nullptr;
    // Opens the folder of layouts kept for recovery in the file panel.
    QAction *recovered = nullptr;
    QMenu *fileMenu = nullptr;
    // File › Open Recent: the file commands fill it each time the File menu
    // opens.
    QMenu *recentMenu = nullptr;

    QAction *undo = nullptr;
    QAction *redo = nullptr;
    QAction *cut = nullptr;
    QAction *copy = nullptr;
    QAction *paste = nullptr;
    QAction *erase = nullptr;
    QAction *selectAll = nullptr;
    QAction *selectNone = nullptr;
    QAction *replaceCode = nullptr;
    QAction *flipLeftRight = nullptr;
    QAction *flipTopBottom = nullptr;
    QAction *rotateClockwise = nullptr;
    QAction *rotateCounterClockwise = nullptr;
    // Up, down, left, right.
    std::array<QAction *, 4> move {};

    // Off, left–right, top–bottom, both ways: one of them checked.
    std::array<QAction *, 4> mirror {};
    QActionGroup *mirrorGroup = nullptr;
    QAction *nextMirror = nullptr;
    // Paint › Count for Perfect: None, then Code 0 to Code 5; one checked.
    std::array<QAction *, 7> countForPerfect {};
    QActionGroup *countForPerfectGroup = nullptr;
    QAction *setPerfectFromCount = nullptr;

    QAction *showGrid = nullptr;
    QAction *zoomIn = nullptr;
    QAction *zoomOut = nullptr;
    QAction *actualSize = nullptr;
    QAction *zoomToFit = nullptr;
    QAction *compareWith = nullptr;
    QAction *stopComparing = nullptr;
    QAction *nextDifference = nullptr;
    QAction *previousDifference = nullptr;
    // Reads the file panel's folder and files again.
    QAction *refresh = nullptr;

    QAction *keysAndMouse = nullptr;
    QAction *about = nullptr;
};

// The keys the platform binds to a standard command (QKeySequence::keyBindings).
using KeyBindings = std::function<QList<QKeySequence>(QKeySequence::StandardKey)>;

// Creates the actions, owned by window, with their texts and keys, and puts
// them in the menus of its menu bar. Undo and redo are the document's. A
// standard command whose bindings are empty on the running platform gets
// the usual key (Ctrl+Q, Ctrl+O, F1 and so on).
EditorActions createEditorActions(QMainWindow *window, LayoutDocument &document,
                                  const KeyBindings &bindings = QKeySequence::keyBindings);
