#pragma once

#include "editor/PointerTools.h"
#include "layout/LayoutFile.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class FilePanel;
class GridView;
class LayoutDocument;
class LayoutFileContent;
class PictureReports;
class PictureSet;
class QCheckBox;
class QPushButton;
class StartSettings;
class ToolPalette;

// The editor's one window. It puts together the grid, the tool palettes, the
// start settings and the file panel, shows the document through them, and
// holds the commands: Load, Save, Clear, Exit, Undo and Redo.
//
// Each control keeps its form name as its objectName ("Command1", "Text1",
// "Option4(2)"), by which tests find it.
class EditorWindow : public QWidget
{
    Q_OBJECT

public:
    // Creates every control in its place, then reads the pictures from the
    // current folder and shows the empty layout.
    explicit EditorWindow(QWidget *parent = nullptr);
    ~EditorWindow() override;

    static constexpr int ClientWidth = 1117;
    static constexpr int ClientHeight = 769;

    // Shows what start-up could not do (pictures, the start folder), if
    // anything. Runs once the window is on the screen.
    void reportStartupProblems();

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

private:
    void createControls();
    void createButtons();
    void createCheckBoxes();
    void setTabOrder();
    void connectDocument();
    void connectGrid();
    void connectPalettes();
    void connectStartSettings();
    void connectCommands();
    void connectFilePanel();
    void createHistoryActions();
    void showStartPictures();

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
    void closeEvent(QCloseEvent *event) override;

    LayoutDocument *mDocument = nullptr;
    PictureSet *mPictures = nullptr;
    PictureReports *mPictureReports = nullptr;
    PointerTools mTools;

    GridView *mGrid = nullptr;
    std::array<ToolPalette *, 3> mPalettes {};   // left button, wheel, right button
    StartSettings *mStartSettings = nullptr;
    FilePanel *mFilePanel = nullptr;
    QPushButton *mLoadButton = nullptr;
    QPushButton *mSaveButton = nullptr;
    QPushButton *mExitButton = nullptr;
    QPushButton *mClearButton = nullptr;
    QCheckBox *mWarningsCheck = nullptr;
    QCheckBox *mGridLinesCheck = nullptr;
    QCheckBox *mClickAndDrawCheck = nullptr;

    std::unique_ptr<LayoutReadDialogue> mOwnBoxes;
    LayoutReadDialogue *mBoxes = nullptr;
    std::function<void(const QString &text)> mReport;

    // A Load or Save is waiting for its file; the path a Save writes to.
    bool mCommandWaiting = false;
    QString mSavingTo;
    QStringList mStartupMessages;
};
