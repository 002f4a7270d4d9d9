#pragma once

#include "editor/PointerTools.h"
#include "layout/LayoutFile.h"

#include "window/EditorActions.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class EditCommands;
class EditorArea;
class FilePanel;
class GridView;
class LayoutDocument;
struct LayoutFileContent;
class PictureReports;
class PictureSet;
class QtMessageBoxes;
class QAction;
class RecoveryKeeper;
class StartSettings;

// The editor's one window: the menu bar above the client area (EditorArea)
// with the grid, the tool palettes, the start settings and the file panel.
// It shows the document through them and holds the commands, each a QAction
// of the menus.
class EditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Creates every control in its place, then reads the pictures from the
    // current folder and shows the empty layout.
    explicit EditorWindow(QWidget *parent = nullptr);
    ~EditorWindow() override;

    // Shows what start-up could not do (pictures, the start folder), if
    // anything. Runs once the window is on the screen.
    void reportStartupProblems();

    // Ends the program when asked to by SIGTERM, SIGHUP or SIGINT, once the
    // unsaved layout is kept for recovery.
    void endOnTerminationSignals();

    // Replaces the message boxes, so that tests answer them from a script;
    // nullptr puts the real ones back.
    void setMessageBoxes(LayoutReadDialogue *boxes);
    // Replaces the box that tells the user of failures (pictures, files);
    // an empty function puts the real one back.
    void setReporter(std::function<void(const QString &text)> reporter);

    LayoutDocument &document() const { return *mDocument; }
    const PointerTools &tools() const { return mTools; }

    // The commands, as their buttons run them. Failures are reported to the
    // user; nothing is returned. Load and Clear are each one step of the
    // history.
    void loadLayout();
    void saveLayout();
    void clearLayout();

    // The layout path that the file panel names.
    QString layoutPath() const;
    // The folder followed by a separator from which every picture is read.
    QString pictureFolder() const;

    // The area below the menu bar, which keeps the window's fixed size.
    EditorArea *area() const { return mArea; }
    const EditorActions &actions() const { return mActions; }

private:
    void connectDocument();
    void connectGrid();
    void connectPalettes();
    void connectStartSettings();
    void connectCommands();
    void connectFilePanel();
    void connectViewAndHelp();
    void connectRecovery();

    // What the document holds, shown.
    void showCell(int index, CellCode code);
    void showOrientation(int index);
    void showColumn(int column);
    void showRow(int row);

    // Load and Save are enabled while the file panel names a file and no
    // command waits.
    void updateCommands();

    // While a command's file work runs away from the window.
    void setCommandWaiting(bool waiting);
    void applyLoaded(const LayoutFileContent &content);
    // After a Clear, or a Load that cleared: the name box empty, so that no
    // Save goes over the file by accident, and Load off.
    void forgetFile();
    void closeEvent(QCloseEvent *event) override;
    // Shows a failure of recovery once no stroke, command or box is under way.
    void reportWhenIdle(const QString &message);

    LayoutDocument *mDocument = nullptr;
    PictureSet *mPictures = nullptr;
    PictureReports *mPictureReports = nullptr;
    PointerTools mTools;

    EditorArea *mArea = nullptr;
    // The parts of the area that the window wires up most.
    GridView *mGrid = nullptr;
    StartSettings *mStartSettings = nullptr;
    FilePanel *mFilePanel = nullptr;
    EditorActions mActions;
    EditCommands *mEditCommands = nullptr;

    std::unique_ptr<QtMessageBoxes> mOwnBoxes;
    LayoutReadDialogue *mBoxes = nullptr;
    std::function<void(const QString &text)> mReport;

    // A Load or Save is waiting for its file; the path a Save writes to.
    bool mCommandWaiting = false;
    QString mSavingTo;
    // Exit waits for the save to end, as the user chose.
    bool mExitWhenSaved = false;
    QStringList mStartupMessages;
    // Destroyed before the document, which it keeps at the end.
    std::unique_ptr<RecoveryKeeper> mRecovery;
};
