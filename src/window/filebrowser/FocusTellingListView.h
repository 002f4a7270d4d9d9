#pragma once

#include <QListView>

// A list view that tells a screen reader its current item has the focus
// only while the view has the keyboard. Qt's own tells it whenever the
// current item changes, so that a list that the program moves (a folder read
// again, the start moved on the grid) would take a screen reader's focus
// away from where the keyboard is.
class FocusTellingListView : public QListView
{
public:
    using QListView::QListView;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        if (hasFocus())
            QListView::currentChanged(current, previous);
        else
            QAbstractItemView::currentChanged(current, previous);
    }
};
