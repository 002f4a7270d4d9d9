/*
 * Wires the actions of the menus to the grid's place, the file panel and the help windows. Zoom
 * actions go to the place, which answers with zoomChanged, and showZoom() then enables or disables
 * them by the new cell side.
 */
#include "window/commands/ViewCommands.h"

#include "editor/GridGeometry.h"
#include "window/commands/EditorActions.h"
#include "window/commands/HelpWindows.h"
#include "window/filebrowser/FilePanel.h"
#include "window/grid/GridPlace.h"
#include "window/grid/GridView.h"

#include <QAction>
#include <QCheckBox>
#include <QMainWindow>

// Only a reference to actions is kept, so they must outlive this object.
ViewCommands::ViewCommands(QMainWindow *window, const EditorActions &actions, GridPlace *place,
                           QCheckBox *gridLines, FilePanel *panel)
    : QObject(window)
    , mActions(actions)
{
    connect(actions.zoomIn, &QAction::triggered, place, &GridPlace::zoomIn);
    connect(actions.zoomOut, &QAction::triggered, place, &GridPlace::zoomOut);
    connect(actions.actualSize, &QAction::triggered, place, &GridPlace::actualSize);
    connect(actions.zoomToFit, &QAction::triggered, place, &GridPlace::zoomToFit);
    connect(place, &GridPlace::zoomChanged, this, &ViewCommands::showZoom);
    // The signal tells later changes only, so the actions are set once by hand for the present
    // size.
    showZoom(place->grid()->cellSide());

    connect(gridLines, &QCheckBox::toggled, place->grid(), &GridView::setLinesVisible);
    // These two connections do not run in a circle, because toggled is emitted only when the state
    // really changes.
    connect(gridLines, &QCheckBox::toggled, actions.showGrid, &QAction::setChecked);
    connect(actions.showGrid, &QAction::toggled, gridLines, &QCheckBox::setChecked);
    // At the start the box decides and the action follows.
    actions.showGrid->setChecked(gridLines->isChecked());

    connect(actions.refresh, &QAction::triggered, panel, &FilePanel::refresh);
    connect(actions.keysAndMouse, &QAction::triggered, window, [window] { showKeysAndMouse(window); });
    connect(actions.about, &QAction::triggered, window, [window] { showAbout(window); });
}

void ViewCommands::showZoom(int cellSide)
{
    // Relies on ZoomSteps running from the smallest cell side to the largest.
    mActions.zoomIn->setEnabled(cellSide < GridPlace::ZoomSteps.back());
    mActions.zoomOut->setEnabled(cellSide > GridPlace::ZoomSteps.front());
    mActions.actualSize->setEnabled(cellSide != CellPixels);
}
