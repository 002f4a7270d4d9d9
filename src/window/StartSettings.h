#pragma once

#include "layout/Layout.h"

#include <QWidget>

#include <array>

class NumberList;
class QButtonGroup;
class QImage;
class QToolButton;

// The start settings: the orientation options (frame "Start Orientation"),
// the column and row lists ("Start Position") and the list of rings needed
// for a perfect ("Perfect"), side by side in the frames "Frame4", "Frame5"
// and "Frame6". They show the document's values and report the user's
// choices; the window passes each on to the document.
class StartSettings : public QWidget
{
    Q_OBJECT

public:
    explicit StartSettings(QWidget *parent = nullptr);

    void setOrientationIcon(int index, const QIcon &icon);
    // Fills the lists with their numbers: 0 to 31, and 0 to 999.
    void fillLists();

    // Each selects the value's option or entry and scrolls an entry into
    // view, unless it is the user's own choice coming back (the list then
    // stays as the user scrolled it). Nothing is reported as chosen.
    void showOrientation(int index);
    void showColumn(int column);
    void showRow(int row);
    void showPerfectCount(int count);

    // The controls in the window's tab order.
    QList<QWidget *> tabOrder() const;

signals:
    // The user's choices, as they happen: a list reports on every key, press
    // and move of the left button, scrolling included.
    void orientationChosen(int index);
    void columnChosen(int column);
    void rowChosen(int row);
    void perfectCountChosen(int count);
    // The user's change is over: an orientation clicked or chosen by key, a
    // key in a list, the left button up on a list.
    void changeEnded();

private:
    template <typename Signal>
    void choose(Signal signal, int value);
    template <typename Select>
    void show(Select select);

    std::array<QToolButton *, OrientationCount> mOrientationOptions {};
    QButtonGroup *mOrientationGroup = nullptr;
    NumberList *mColumnList = nullptr;
    NumberList *mRowList = nullptr;
    NumberList *mPerfectList = nullptr;
    // A value is passing between the controls and the document.
    bool mPassing = false;
};
