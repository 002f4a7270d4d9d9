/*
 * Builds the editor's controls at fixed design positions and keeps them there as the window grows.
 * The constructor makes the controls, fills in their pictures, makes the grid, and then records
 * every direct child's place except the grid's. resizeEvent() works from those records: the grid
 * takes the extra room and the other controls move right. Tab order and tool connections come
 * last, since they need the finished controls.
 */
#include "window/EditorArea.h"

#include "editor/PointerTools.h"
#include "pictures/PictureSet.h"
#include "window/filebrowser/FilePanel.h"
#include "window/controls/FittedCaption.h"
#include "window/grid/GridPlace.h"
#include "window/grid/GridView.h"
#include "window/controls/PictureOptions.h"
#include "window/controls/Placed.h"
#include "window/controls/StartSettings.h"
#include "window/controls/ToolPalette.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

EditorArea::EditorArea(LayoutDocument &document, PointerTools &tools, PictureSet &pictures, QWidget *parent)
    : QWidget(parent)
{
    // The minimum is the design size, so the extra width in resizeEvent() isn't negative. A widget
    // not yet visible gets its resize event only before it is shown, when mGridPlace exists.
    setMinimumSize(Width, Height);
    resize(Width, Height);
    mFilePanel = placed(new FilePanel(this), "filePanel", QRect(772, 4, 345, 257));
    createButtons();
    createCheckBoxes();
    const auto palette = [this](const QString &title, const QString &name, const QString &accessibleName, int top) {
        auto *created = new ToolPalette(title, name, accessibleName, this);
        created->setGeometry(772, top, 341, 65);
        return created;
    };
    // The order left, wheel, right is relied on by connectTools() and setTabOrder(), which go by
    // position.
    mPalettes = {
        palette(QStringLiteral("Left Button"), QStringLiteral("leftTool"), QStringLiteral("Left button tool"), 308),
        palette(QStringLiteral("Wheel"), QStringLiteral("wheelTool"), QStringLiteral("Wheel tool"), 376),
        palette(QStringLiteral("Right Button"), QStringLiteral("rightTool"), QStringLiteral("Right button tool"), 444),
    };
    mStartSettings = placed(new StartSettings(document, this), "startSettings", QRect(772, 512, 341, 145));
    showToolPictures(pictures);
    // Made last, the grid is last in Qt's focus chain too, so that the
    // window opens with the focus on the first stop of the form's order.
    mGrid = new GridView(document, tools, pictures);
    mGrid->setObjectName(QStringLiteral("grid"));
    mGridPlace = placed(new GridPlace(mGrid, this), "gridPlace", QRect(0, 0, GridPixelsShown, GridPixelsShown));
    // Must follow the making of the controls: a direct child added later would stay put when the
    // window widens. Controls nested in a panel or palette are left out, as they move with their
    // parent.
    for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control != mGridPlace)
            mDesignedPlaces.append({control, control->geometry()});
    }
    setTabOrder();
    connectTools(tools);
}

void EditorArea::resizeEvent(QResizeEvent *event)
{
    // In a window 100 pixels wider than the design, the grid's place grows by 100 and a control
    // designed at x 772 goes to 872. Moving from the recorded place, not the current one, keeps
    // repeated resizes from adding up. Extra height goes to the grid's place alone.
    const int extraWidth = width() - Width;
    mGridPlace->setGeometry(0, 0, GridPixelsShown + extraWidth, height());
    for (const auto &[control, place] : std::as_const(mDesignedPlaces))
        control->setGeometry(place.translated(extraWidth, 0));
    QWidget::resizeEvent(event);
}

void EditorArea::connectTools(PointerTools &tools)
{
    const std::array<void (PointerTools::*)(int), 3> setTool {
        &PointerTools::setLeftTool, &PointerTools::setWheelTool, &PointerTools::setRightTool};
    for (size_t k = 0; k < mPalettes.size(); ++k)
        connect(mPalettes[k], &ToolPalette::toolChosen, &tools, setTool[k]);
    connect(mClickAndDrawCheck, &QCheckBox::toggled, &tools, &PointerTools::setClickAndDraw);
    // toggled reports changes only, and the box was checked before it was connected, so the
    // starting state is handed over once here.
    tools.setClickAndDraw(mClickAndDrawCheck->isChecked());
}

void EditorArea::createButtons()
{
    auto button = [this](const QString &caption, const QRect &geometry, const char *name) {
        auto *created = placed(new QPushButton(caption, this), name, geometry);
        // In a dialog, an auto-default button with the focus would be pressed by Enter.
        created->setAutoDefault(false);
        return created;
    };
    // Load, Save and Clear take their captions from their commands' actions.
    mClearButton = button(QString(), QRect(772, 268, 81, 37), "clearButton");
    mLoadButton = button(QString(), QRect(856, 268, 81, 37), "loadButton");
    mSaveButton = button(QString(), QRect(940, 268, 81, 37), "saveButton");
    mExitButton = button(QStringLiteral("&Exit"), QRect(772, 660, 45, 109), "exitButton");
    mLoadButton->setEnabled(false);
    mSaveButton->setEnabled(false);
}

void EditorArea::createCheckBoxes()
{
    auto checkBox = [this](const QString &caption, const QRect &geometry, const char *name, bool checked) {
        auto *created = placed(new QCheckBox(caption, this), name, geometry);
        created->setChecked(checked);
        return created;
    };
    mWarningsCheck = checkBox(QString(), QRect(1024, 268, 89, 37), "warningsCheck", true);
    setFittedCaption(mWarningsCheck, QStringLiteral("Show warnings on weird values"));
    mGridLinesCheck = checkBox(QStringLiteral("Show &Grid"), QRect(820, 660, 137, 29), "gridLinesCheck", false);
    // The doubled ampersand shows as one, and the single one makes D the shortcut key.
    mClickAndDrawCheck = checkBox(QStringLiteral("Allow Click && &Draw"), QRect(820, 692, 137, 29), "clickAndDrawCheck", true);
}

void EditorArea::setTabOrder()
{
    // The form's tab indexes, rising; frames and the label hold places but
    // take no focus. Tab stops at a palette's chosen option only, so each
    // palette's options are kept together, the start position's with its
    // codes: the palettes come in the same order whichever tool is chosen.
    const auto [left, wheel, right] = mPalettes;
    QList<QWidget *> order {mLoadButton};
    // The left palette is walked downward, from option 5 to 0, while the two others below go
    // upward from 0.
    for (int k = 5; k >= 0; --k)
        order << left->option(k);
    order << left->option(StartPositionTool);
    for (ToolPalette *palette : {wheel, right}) {
        for (int k = 0; k <= StartPositionTool; ++k)
            order << palette->option(k);
    }
    order << mStartSettings->tabOrder() << mSaveButton << mExitButton << mClearButton << mFilePanel->tabOrder()
          << mWarningsCheck << mGridLinesCheck << mClickAndDrawCheck
          // The grid, which the form did not reach by keys, comes last.
          << mGrid;
    // Each call puts the second widget right after the first, so the pairs must run from front to
    // back to build one chain. The class name is needed because this class's own setTabOrder()
    // hides QWidget's.
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void EditorArea::showToolPictures(PictureSet &pictures)
{
    // Each picture is read and scaled once, and the palettes share its icon.
    const qreal ratio = devicePixelRatioF();
    auto showInPalettes = [this](int tool, const QIcon &icon) {
        for (ToolPalette *palette : mPalettes)
            palette->setOptionIcon(tool, icon);
    };
    // A cell code doubles as the number of the tool that paints it, so one number picks both the
    // picture and the option.
    for (int code = 0; code <= MaxCellCode; ++code)
        showInPalettes(code, optionIcon(pictures.cellPicture(CellCode(code)), ratio));
    showInPalettes(StartPositionTool, optionIcon(pictures.startToolPicture(), ratio));
    // The orientations belong to the start settings, not to the palettes, and are numbered from 0
    // on their own.
    for (int k = 0; k < OrientationCount; ++k)
        mStartSettings->setOrientationIcon(k, optionIcon(pictures.orientationPicture(k), ratio));
}
