/*
 * Builds three frames of controls and ties them to the document in both directions. A user's
 * choice goes from a control's signal through choose() to a setter of the document; a change
 * signal of the document goes through one of the show methods to the control. Both ways share
 * mPassing, so that neither sets off the other. The constructor fills the lists and shows the
 * document's values before it connects anything, so the first display never counts as a choice.
 * Setting a value and ending a change are separate calls: recordStep() follows once the click or
 * list input is over.
 */
#include "window/controls/StartSettings.h"

#include "editor/LayoutDocument.h"
#include "window/controls/ControlNames.h"
#include "window/controls/NumberList.h"
#include "window/controls/PictureOptions.h"
#include "window/controls/Placed.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QToolButton>

StartSettings::StartSettings(LayoutDocument &document, QWidget *parent)
    : QWidget(parent)
    , mDocument(document)
{
    auto *orientationFrame = placed(new QGroupBox(QStringLiteral("Start Orientation"), this), "orientationFrame",
                                    QRect(0, 0, 141, 145));
    // Up, left, down, right, as on a compass.
    const std::array<QRect, OrientationCount> compass {QRect(48, 16, 45, 41), QRect(4, 56, 45, 41),
                                                       QRect(48, 96, 45, 41), QRect(92, 56, 45, 41)};
    // k is the orientation's number everywhere: its place in compass, its index in
    // mOrientationOptions and its id in the group. Number 1, for example, lies at (4, 56), on the
    // left, so a new order here changes which value a picture sets.
    for (size_t k = 0; k < compass.size(); ++k) {
        const QString name = orientationName(int(k));
        mOrientationOptions[k] = createPictureOption(orientationFrame, compass[k], QStringLiteral("orientation") + name);
        nameControl(mOrientationOptions[k], name);
    }
    mOrientationGroup = groupPictureOptions(this, QList<QToolButton *>(mOrientationOptions.begin(), mOrientationOptions.end()));

    auto *positionFrame = placed(new QGroupBox(QStringLiteral("Start Position"), this), "startPositionFrame",
                                 QRect(144, 0, 117, 145));
    mColumnList = placed(new NumberList(positionFrame), "startColumnList", QRect(8, 16, 49, 121));
    mRowList = placed(new NumberList(positionFrame), "startRowList", QRect(60, 16, 49, 121));
    auto *perfectFrame = placed(new QGroupBox(QStringLiteral("Perfect"), this), "perfectFrame", QRect(264, 0, 77, 145));
    mPerfectList = placed(new NumberList(perfectFrame), "perfectList", QRect(8, 16, 61, 121));
    nameControl(mColumnList, QStringLiteral("Start column"));
    nameControl(mRowList, QStringLiteral("Start row"));
    nameControl(mPerfectList, QStringLiteral("Rings for a perfect"));

    // A start position is its own entry's index, and 0 counts too, hence the + 1: a maximum of 9
    // would need ten entries. PerfectCountLimit is itself the number of entries, so the highest
    // count on offer is one less.
    mColumnList->setCount(MaxStartPosition + 1);
    mRowList->setCount(MaxStartPosition + 1);
    mPerfectList->setCount(PerfectCountLimit);
    showOrientation(document.orientation());
    showColumn(document.column());
    showRow(document.row());
    showPerfectCount(document.perfectCount());

    // Selecting an option shows it, whether by a click or an arrow key; the
    // click (which an arrow key makes too) ends the change.
    connect(mOrientationGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // A change within the group toggles two buttons. Going from 0 to 2 reports 0 as unchecked
        // and 2 as checked; only the 2 may reach the document.
        if (checked)
            choose(&LayoutDocument::setOrientation, id);
    });
    // A button toggles before it reports the click, so the new orientation is already set when the
    // step is recorded. A click on the option already chosen toggles nothing but still calls
    // recordStep().
    connect(mOrientationGroup, &QButtonGroup::idClicked, this, [this] { mDocument.recordStep(); });
    const std::array<std::pair<NumberList *, void (LayoutDocument::*)(int)>, 3> lists {{
        {mColumnList, &LayoutDocument::setColumn},
        {mRowList, &LayoutDocument::setRow},
        {mPerfectList, &LayoutDocument::setPerfectCount},
    }};
    for (const auto &[list, set] : lists) {
        // list and set are captured by value because the lists array ends with the constructor,
        // while the connection lives on.
        connect(list, &NumberList::userInput, this,
                [this, list = list, set = set] { choose(set, list->selectedIndex()); });
        connect(list, &NumberList::userChangeEnded, this, [this] { mDocument.recordStep(); });
    }
    connect(&document, &LayoutDocument::orientationChanged, this, &StartSettings::showOrientation);
    connect(&document, &LayoutDocument::columnChanged, this, &StartSettings::showColumn);
    connect(&document, &LayoutDocument::rowChanged, this, &StartSettings::showRow);
    connect(&document, &LayoutDocument::perfectCountChanged, this, &StartSettings::showPerfectCount);
}

// A value passes one way at a time: the user's choice goes out and is
// already shown when the document tells it back; a value shown here comes
// from the document and is no choice of the user.
void StartSettings::choose(void (LayoutDocument::*set)(int), int value)
{
    // Set here when show() is changing the control: its toggle or selection signal comes back
    // while the flag is up and stops. This relies on direct connections; a queued signal would
    // arrive after the flag is down and pass for a choice of the user.
    if (mPassing)
        return;
    mPassing = true;
    (mDocument.*set)(value);
    mPassing = false;
}

// select runs at once, between raising and lowering the flag, so whatever signals it causes find
// mPassing set. The template can stay in this source file because its callers are all here.
template <typename Select>
void StartSettings::show(Select select)
{
    if (mPassing)
        return;
    mPassing = true;
    select();
    mPassing = false;
}

void StartSettings::setOrientationIcon(int index, const QIcon &icon)
{
    // index must lie between 0 and OrientationCount - 1: the array does not check it, and the cast
    // turns a negative one into a huge one.
    mOrientationOptions[size_t(index)]->setIcon(icon);
}

void StartSettings::showOrientation(int index)
{
    // The exclusive group releases the option pressed before. setChecked() toggles without a
    // click, so showing a value records no step.
    show([this, index] { mOrientationOptions[size_t(index)]->setChecked(true); });
}

void StartSettings::showColumn(int column)
{
    show([this, column] { mColumnList->selectIndex(column); });
}

void StartSettings::showRow(int row)
{
    show([this, row] { mRowList->selectIndex(row); });
}

void StartSettings::showPerfectCount(int count)
{
    show([this, count] { mPerfectList->selectIndex(count); });
}

QList<QWidget *> StartSettings::tabOrder() const
{
    // Holds every orientation option, not just the selected one, since the one that takes the
    // focus by Tab changes with the selection. The lists follow from left to right.
    QList<QWidget *> order(mOrientationOptions.begin(), mOrientationOptions.end());
    order << mColumnList << mRowList << mPerfectList;
    return order;
}
