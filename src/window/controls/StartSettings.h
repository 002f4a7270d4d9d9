#pragma once

#include "layout/Layout.h"

#include <QWidget>

#include <array>

class LayoutDocument;
class NumberList;
class QButtonGroup;
class QImage;
class QToolButton;

// The start settings: the orientation options (frame "Start Orientation"),
// the column and row lists ("Start Position") and the list of rings needed
// for a perfect ("Perfect"), side by side in three frames. They show the document's values as they change, and set
// the user's choices in it as they happen: a list on every key, press and
// move of the left button, scrolling included. The user's change is one
// step once it is over: an orientation clicked or chosen by key, a key in
// a list, the left button up on a list.
class StartSettings : public QWidget
{
    Q_OBJECT

public:
    explicit StartSettings(LayoutDocument &document, QWidget *parent = nullptr);

    void setOrientationIcon(int index, const QIcon &icon);

    // The controls in the window's tab order.
    QList<QWidget *> tabOrder() const;

private:
    // A choice of the user's, passed to the document.
    void choose(void (LayoutDocument::*set)(int), int value);
    // Each selects the value's option or entry and scrolls an entry into
    // view, unless it is the user's own choice coming back (the list then
    // stays as the user scrolled it).
    template <typename Select>
    void show(Select select);
    void showOrientation(int index);
    void showColumn(int column);
    void showRow(int row);
    void showPerfectCount(int count);

    LayoutDocument &mDocument;
    std::array<QToolButton *, OrientationCount> mOrientationOptions {};
    QButtonGroup *mOrientationGroup = nullptr;
    NumberList *mColumnList = nullptr;
    NumberList *mRowList = nullptr;
    NumberList *mPerfectList = nullptr;
    // A value is passing between the controls and the document.
    bool mPassing = false;
};
