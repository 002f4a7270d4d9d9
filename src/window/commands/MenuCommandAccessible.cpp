/*
 * Presents a menu entry to assistive tools as an accessible object of its own. The factory at the
 * end picks the actions that qualify and pairs each with a menu holding it; the adapter then
 * answers every query from the live action and menu, keeping no copy of their state. Running an
 * entry goes through the action's trigger, so whatever is connected to a click runs here too.
 */
#include "window/commands/MenuCommandAccessible.h"

#include "window/commands/Captions.h"

#include <QAccessibleActionInterface>
#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {

// The menu is needed beside the action because an action has no place, window or visibility on
// screen of its own.
class MenuCommand : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    MenuCommand(QMenu *menu, QAction *action)
        : mMenu(menu)
        , mAction(action)
    {
    }

    // Goes false once either object is destroyed; the queries that dereference them test it or the
    // pointer first.
    bool isValid() const override { return mMenu && mAction; }
    QObject *object() const override { return mAction; }
    QWindow *window() const override { return mMenu ? mMenu->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(mMenu); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return QString();
        switch (kind) {
        case QAccessible::Name:
            return captionOf(mAction->text());
        case QAccessible::Accelerator:
            return mAction->shortcut().toString(QKeySequence::NativeText);
        case QAccessible::Description:
            return mAction->statusTip();
        default:
            return QString();
        }
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // The geometry is relative to the menu, while accessibility wants screen coordinates: an
        // entry at (0, 22) in a menu at (100, 200) is reported at (100, 222), its size unchanged.
        const QRect place = mMenu->actionGeometry(mAction);
        return QRect(mMenu->mapToGlobal(place.topLeft()), place.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        // An action stays visible by its own flag while its menu is closed, so both are tested.
        state.invisible = !mMenu->isVisible() || !mAction->isVisible();
        state.disabled = !mAction->isEnabled();
        state.focusable = mAction->isEnabled();
        state.focused = mMenu->activeAction() == mAction;
        state.checkable = mAction->isCheckable();
        state.checked = mAction->isChecked();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!isValid() || !mAction->isEnabled())
            return {};
        // A checkable entry offers both names, and doAction treats them alike: either one triggers
        // the action.
        return mAction->isCheckable() ? QStringList {pressAction(), toggleAction()} : QStringList {pressAction()};
    }

    void doAction(const QString &name) override
    {
        if (isValid() && mAction->isEnabled() && (name == pressAction() || name == toggleAction()))
            mAction->trigger();
    }

    QStringList keyBindingsForAction(const QString &) const override
    {
        if (!isValid())
            return {};
        // The position tells the kinds apart: the empty middle string keeps the shortcut third.
        return {accessKeyOf(mAction->text()), QString(), mAction->shortcut().toString(QKeySequence::NativeText)};
    }

private:
    // Guarded pointers, which turn null when the menu or action is deleted while a client still
    // holds this interface.
    QPointer<QMenu> mMenu;
    QPointer<QAction> mAction;
};

} // namespace

QAccessibleInterface *MenuCommandAccessible::create(const QString &, QObject *object)
{
    auto *action = qobject_cast<QAction *>(object);
    // Null declines the object, leaving submenu titles and separators without this adapter.
    if (!action || action->menu() || action->isSeparator())
        return nullptr;
    // An action can sit in several widgets; the first menu among them becomes the parent, and an
    // action in no menu gets null.
    for (QObject *owner : action->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(owner))
            return new MenuCommand(menu, action);
    }
    return nullptr;
}
