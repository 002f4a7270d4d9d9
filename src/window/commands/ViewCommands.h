#pragma once

#include <QObject>

class FilePanel;
class GridPlace;
class QCheckBox;
class QMainWindow;
struct EditorActions;

// The View menu's zoom and grid lines, Refresh, and the Help menu's windows.
// View › Show Grid and the "Show Grid" box change each other; the zoom
// commands are enabled while there is a step left to take.
class ViewCommands : public QObject
{
    Q_OBJECT

public:
    // gridLines is the "Show Grid" box; panel is refreshed by View › Refresh.
    ViewCommands(QMainWindow *window, const EditorActions &actions, GridPlace *place, QCheckBox *gridLines,
                 FilePanel *panel);

private:
    void showZoom(int cellSide);

    const EditorActions &mActions;
};
