#pragma once

#include <QAccessible>
#include <QListView>

// A list view that tells a screen reader its current item has the focus
// only while the view has the keyboard, and as soon as it takes it. Qt's own
// tells it whenever the current item changes, so that a list that the
// program moves (a folder read again, the start moved on the grid) would
// take a screen reader's focus away from where the keyboard is; and on
// arrival it tells the list alone, whose value then goes unsaid.
class FocusTellingListView : public QListView
{
public:
    using QListView::QListView;

protected:
    // After Qt has told the list itself focused, which it does once the
    // focus has moved.
    void focusInEvent(QFocusEvent *event) override
    {
        QListView::focusInEvent(event);
        if (QAccessible::isActive())
            QMetaObject::invokeMethod(this, [this] { tellCurrentFocused(); }, Qt::QueuedConnection);
    }

    void tellCurrentFocused()
    {
        const QModelIndex current = currentIndex();
        if (!current.isValid() || !hasFocus())
            return;
        // The lists here show every row, one column: an item's child number
        // is its row.
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(current.row());
        QAccessible::updateAccessibility(&focus);
    }

    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        if (hasFocus())
            QListView::currentChanged(current, previous);
        else
            QAbstractItemView::currentChanged(current, previous);
    }
};
