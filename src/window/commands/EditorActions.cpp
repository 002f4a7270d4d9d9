/*
 * Builds the window's actions with their texts, keys and tips, and arranges them in the menu bar.
 * createEditorActions runs the groups of creators one after another, each filling its part of one
 * EditorActions struct, and only then fills the menus, which need the finished pointers. Keys come
 * either from the platform's bindings, with a usual key to fall back on, or are fixed here. Apart
 * from undo and redo, which the document supplies, the actions get no behaviour here: the command
 * classes connect to them through the struct, and rely on the order of its arrays.
 */
#include "window/commands/EditorActions.h"

#include "editor/LayoutDocument.h"
#include "window/commands/MenuCommandAccessible.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

QAction *action(QMainWindow *window, const QString &text, const QList<QKeySequence> &keys = {})
{
    // The window is the parent and owns the action; EditorActions holds plain pointers that stay
    // valid only as long as the window does.
    auto *created = new QAction(text, window);
    created->setShortcuts(keys);
    // The window's own keys work wherever the focus is in it, menu bar or not.
    window->addAction(created);
    return created;
}

QList<QKeySequence> keys(QKeyCombination key)
{
    return {QKeySequence(key)};
}

// The platform's keys of a standard command or, where the platform theme
// gives it none (Quit under some), the usual key.
class StandardKeys
{
public:
    explicit StandardKeys(const KeyBindings &bindings) : mBindings(bindings) {}

    // Gives the platform's whole list, which may hold several keys, or a list of just the usual
    // one. If the bindings return nothing for Quit, the result is Ctrl+Q alone.
    QList<QKeySequence> operator()(QKeySequence::StandardKey key, QKeyCombination usual) const
    {
        const QList<QKeySequence> given = mBindings(key);
        return given.isEmpty() ? keys(usual) : given;
    }

private:
    // A reference, not a copy: the bindings must outlive this object, which createEditorActions
    // keeps only for the length of its own call.
    const KeyBindings &mBindings;
};

void createFileActions(QMainWindow *window, const StandardKeys &standard, EditorActions &actions)
{
    actions.load = action(window, QStringLiteral("&Load"), standard(QKeySequence::Open, Qt::CTRL | Qt::Key_O));
    actions.save = action(window, QStringLiteral("&Save"), standard(QKeySequence::Save, Qt::CTRL | Qt::Key_S));
    actions.clear = action(window, QStringLiteral("&Clear layout"));
    actions.recovered = action(window, QStringLiteral("&Recovered Layouts"));
    actions.exit = action(window, QStringLiteral("E&xit"), standard(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));
    // Load and Save start disabled and have to be enabled from outside once they can be used.
    actions.load->setEnabled(false);
    actions.save->setEnabled(false);
}

void createHistoryActions(QMainWindow *window, const StandardKeys &standard, LayoutDocument &document,
                          EditorActions &actions)
{
    // The document makes these two, so they do not pass through action(): their keys are set here
    // and they are added to the window by hand below.
    actions.undo = document.createUndoAction(window);
    actions.undo->setShortcuts(standard(QKeySequence::Undo, Qt::CTRL | Qt::Key_Z));
    actions.redo = document.createRedoAction(window);
    // Ctrl+Y too, wherever the platform's redo keys lack it.
    QList<QKeySequence> redoKeys = standard(QKeySequence::Redo, Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    // Tested first so that the key is not listed twice: Ctrl+Shift+Z alone becomes Ctrl+Shift+Z
    // and Ctrl+Y, while a list that already has Ctrl+Y stays as it is.
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        redoKeys << QKeySequence(Qt::CTRL | Qt::Key_Y);
    actions.redo->setShortcuts(redoKeys);
    window->addActions({actions.undo, actions.redo});
}

void createEditActions(QMainWindow *window, const StandardKeys &standard, EditorActions &actions)
{
    actions.cut = action(window, QStringLiteral("Cu&t"), standard(QKeySequence::Cut, Qt::CTRL | Qt::Key_X));
    actions.copy = action(window, QStringLiteral("&Copy"), standard(QKeySequence::Copy, Qt::CTRL | Qt::Key_C));
    actions.paste = action(window, QStringLiteral("&Paste"), standard(QKeySequence::Paste, Qt::CTRL | Qt::Key_V));
    actions.erase = action(window, QStringLiteral("&Delete"), standard(QKeySequence::Delete, QKeyCombination(Qt::Key_Delete)));
    actions.selectAll =
        action(window, QStringLiteral("Select &All"), standard(QKeySequence::SelectAll, Qt::CTRL | Qt::Key_A));
    actions.selectNone = action(window, QStringLiteral("Select &None"), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    // QAction makes its icon text from the text by dropping "&" and three full stops, but not the
    // single character "…", so the icon text is set by hand. EditCommands names the undo step with
    // it.
    actions.replaceCode = action(window, QStringLiteral("R&eplace Code…"), keys(Qt::CTRL | Qt::Key_H));
    // Its step is named without the dots.
    actions.replaceCode->setIconText(QStringLiteral("Replace Code"));
    actions.replaceCode->setStatusTip(QStringLiteral("every cell of one code, in the selection or the whole "
                                                     "layout, becomes another"));
    actions.flipLeftRight = action(window, QStringLiteral("Flip &Left–Right"), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_H));
    actions.flipTopBottom = action(window, QStringLiteral("Flip &Top–Bottom"), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    actions.rotateClockwise = action(window, QStringLiteral("&Rotate Clockwise"), keys(Qt::CTRL | Qt::Key_R));
    actions.rotateCounterClockwise =
        action(window, QStringLiteral("Rotate C&ounter-clockwise"), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    // The order is up, down, left, right. EditCommands pairs these by index with its move
    // transforms, so a change here must be made there too.
    actions.move = {
        action(window, QStringLiteral("Move &Up"), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Up)),
        action(window, QStringLiteral("Move Do&wn"), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Down)),
        action(window, QStringLiteral("Move Le&ft"), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Left)),
        action(window, QStringLiteral("Move R&ight"), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Right)),
    };
    // What the Keys and Mouse window says of them, beside their words.
    actions.cut->setStatusTip(QStringLiteral("copies the selection, or the whole layout, then empties it"));
    actions.copy->setStatusTip(QStringLiteral("the selection, or the whole layout, as text and as a picture"));
    actions.paste->setStatusTip(
        QStringLiteral("a whole layout, or a block under the pointer (by its key on the grid: at the cell cursor)"));
    actions.erase->setStatusTip(QStringLiteral("the selected cells become 0"));
    for (QAction *move : actions.move)
        move->setStatusTip(QStringLiteral("the whole layout one cell, wrapping around"));
}

void createPaintActions(QMainWindow *window, EditorActions &actions)
{
    // An action group is exclusive by default: checking one entry unchecks the one before, so
    // exactly one mirror is on.
    actions.mirrorGroup = new QActionGroup(window);
    // In the order of the Mirror values, which EditCommands uses as indexes into this array.
    const char *names[] = {"Mirror &Off", "Mirror &Left–Right", "Mirror &Top–Bottom", "Mirror &Both Ways"};
    for (size_t k = 0; k < actions.mirror.size(); ++k) {
        // The names are plain char strings with a dash outside ASCII, so they are decoded as
        // UTF-8.
        actions.mirror[k] = action(window, QString::fromUtf8(names[k]));
        actions.mirror[k]->setCheckable(true);
        actions.mirrorGroup->addAction(actions.mirror[k]);
    }
    // Off is checked before anything is connected, so no listener hears of this first state.
    actions.mirror[0]->setChecked(true);
    actions.nextMirror = action(window, QStringLiteral("&Next Mirror"), keys(Qt::CTRL | Qt::Key_M));
    actions.nextMirror->setStatusTip(QStringLiteral("off, left–right, top–bottom, both ways, in turn"));

    actions.countForPerfectGroup = new QActionGroup(window);
    for (size_t k = 0; k < actions.countForPerfect.size(); ++k) {
        // Entry 0 is None, so the codes are shifted by one: entry 1 reads "Code 0" and entry 4
        // "Code 3". CountCommands undoes the same shift when an entry is picked.
        const QString text = k == 0 ? QStringLiteral("&None") : QStringLiteral("Code &%1").arg(k - 1);
        actions.countForPerfect[k] = action(window, text);
        actions.countForPerfect[k]->setCheckable(true);
        actions.countForPerfectGroup->addAction(actions.countForPerfect[k]);
    }
    // None holds until CountCommands is built, which checks the entry of the code kept in the
    // settings.
    actions.countForPerfect[0]->setChecked(true);
    actions.setPerfectFromCount = action(window, QStringLiteral("&Set Perfect from Count"));
    actions.setPerfectFromCount->setStatusTip(
        QStringLiteral("the perfect count becomes the count of the code chosen under Count for Perfect"));
}

void createCompareActions(QMainWindow *window, EditorActions &actions)
{
    actions.compareWith = action(window, QStringLiteral("&Compare With…"));
    // Set by hand for the same reason as for Replace Code: the "…" would otherwise stay in the
    // icon text.
    actions.compareWith->setIconText(QStringLiteral("Compare With"));
    actions.compareWith->setStatusTip(QStringLiteral("frames every cell that differs from another layout file"));
    actions.stopComparing = action(window, QStringLiteral("&Stop Comparing"));
    actions.nextDifference = action(window, QStringLiteral("Ne&xt Difference"), keys(QKeyCombination(Qt::Key_F7)));
    actions.previousDifference =
        action(window, QStringLiteral("&Previous Difference"), keys(Qt::SHIFT | Qt::Key_F7));
    actions.nextDifference->setStatusTip(QStringLiteral("the cell cursor to the next cell that differs"));
    actions.previousDifference->setStatusTip(QStringLiteral("the cell cursor to the previous cell that differs"));
    // These three make sense only while a comparison is on, and there is none at the start.
    // Compare With stays enabled, as it is the way to begin one.
    for (QAction *compareAction : {actions.stopComparing, actions.nextDifference, actions.previousDifference})
        compareAction->setEnabled(false);
}

// Reads the pointers in actions, so each action used here must exist before the call. It also
// writes to the struct: the recent files menu and the File menu are made here and handed out
// through it.
void fillMenus(QMenuBar *bar, EditorActions &actions)
{
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(actions.load);
    // Left empty here; its entries are filled in through actions.recentMenu.
    actions.recentMenu = file->addMenu(QStringLiteral("Open R&ecent"));
    file->addActions({actions.save, actions.clear});
    file->addSeparator();
    file->addAction(actions.recovered);
    file->addSeparator();
    file->addAction(actions.exit);

    QMenu *edit = bar->addMenu(QStringLiteral("Ed&it"));
    edit->addActions({actions.undo, actions.redo});
    edit->addSeparator();
    edit->addActions({actions.cut, actions.copy, actions.paste, actions.erase});
    edit->addSeparator();
    edit->addActions({actions.selectAll, actions.selectNone});
    edit->addSeparator();
    edit->addAction(actions.replaceCode);
    edit->addSeparator();
    edit->addActions({actions.flipLeftRight, actions.flipTopBottom, actions.rotateClockwise,
                      actions.rotateCounterClockwise});
    edit->addSeparator();
    // Takes the whole array, so the menu shows the moves in the array's order.
    edit->addActions({actions.move.begin(), actions.move.end()});

    QMenu *paint = bar->addMenu(QStringLiteral("&Paint"));
    paint->addActions({actions.mirror.begin(), actions.mirror.end()});
    paint->addSeparator();
    paint->addAction(actions.nextMirror);
    paint->addSeparator();
    QMenu *countForPerfect = paint->addMenu(QStringLiteral("&Count for Perfect"));
    countForPerfect->addAction(actions.countForPerfect[0]);
    countForPerfect->addSeparator();
    // Starts at the second entry, because None already stands above the separator.
    countForPerfect->addActions({actions.countForPerfect.begin() + 1, actions.countForPerfect.end()});
    paint->addAction(actions.setPerfectFromCount);

    QMenu *view = bar->addMenu(QStringLiteral("&View"));
    view->addAction(actions.showGrid);
    view->addSeparator();
    view->addActions({actions.zoomIn, actions.zoomOut, actions.actualSize, actions.zoomToFit});
    view->addSeparator();
    view->addActions({actions.compareWith, actions.stopComparing, actions.nextDifference, actions.previousDifference});
    view->addSeparator();
    view->addAction(actions.refresh);

    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->addActions({actions.keysAndMouse, actions.about});
    // Kept so that code outside can reach the File menu after it is built.
    actions.fileMenu = file;
}

} // namespace

// The struct is returned by value but holds only pointers, so copies of it, such as the one in
// EditCommands, refer to the same actions. Enabling or checking an action through one copy shows
// in all of them.
EditorActions createEditorActions(QMainWindow *window, LayoutDocument &document, const KeyBindings &bindings)
{
    const StandardKeys standard(bindings);
    EditorActions actions;
    createFileActions(window, standard, actions);
    createHistoryActions(window, standard, document, actions);
    createEditActions(window, standard, actions);
    createPaintActions(window, actions);
    createCompareActions(window, actions);
    // Checkable but left unchecked here; whoever connects it sets the state that fits the grid.
    actions.showGrid = action(window, QStringLiteral("Show &Grid"));
    actions.showGrid->setCheckable(true);
    // Ctrl+= too: on most keyboards + is = with Shift.
    actions.zoomIn = action(window, QStringLiteral("Zoom &In"),
                            standard(QKeySequence::ZoomIn, Qt::CTRL | Qt::Key_Plus)
                                << QKeySequence(Qt::CTRL | Qt::Key_Equal));
    actions.zoomOut = action(window, QStringLiteral("Zoom &Out"), standard(QKeySequence::ZoomOut, Qt::CTRL | Qt::Key_Minus));
    actions.actualSize = action(window, QStringLiteral("&Actual Size"), keys(Qt::CTRL | Qt::Key_0));
    actions.zoomToFit = action(window, QStringLiteral("Zoom to &Fit"));
    actions.refresh = action(window, QStringLiteral("&Refresh"), standard(QKeySequence::Refresh, QKeyCombination(Qt::Key_F5)));
    actions.refresh->setStatusTip(QStringLiteral("reads the folder and its files again"));
    actions.keysAndMouse =
        action(window, QStringLiteral("&Keys and Mouse"), standard(QKeySequence::HelpContents, QKeyCombination(Qt::Key_F1)));
    actions.keysAndMouse->setStatusTip(QStringLiteral("this window"));
    actions.about = action(window, QStringLiteral("&About Tessary"));
    // Comes after the last action is assigned: fillMenus adds the View and Help actions made just
    // above as well as those from the creators.
    fillMenus(window->menuBar(), actions);
    // The factory is registered for the whole application, not for this window, so it is also
    // asked about objects that belong to other windows.
    QAccessible::installFactory(&MenuCommandAccessible::create);
    return actions;
}
