#pragma once

#include "editor/LayoutHistory.h"
#include "editor/PointerTools.h"
#include "layout/LayoutFile.h"
#include "layout/LayoutFileContent.h"
#include "layout/LayoutRecord.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class FilePanel;
class GridView;
class PictureSet;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QToolButton;
class NumberList;

// The editor's one window. It holds the layout in its own controls (the cell
// array, the orientation options and the three number lists), the pointer
// tools and the pictures, and answers every action of the user.
//
// Each control keeps its form name as its objectName ("Command1", "Text1",
// "Option4(2)"), by which tests find it.
class EditorWindow : public QWidget, public LayoutRecord
{
    Q_OBJECT

public:
    // Creates every control in its place, then reads the pictures from the
    // current folder and sets the start values.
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

    // LayoutRecord: the layout as the window holds it.
    CellCode cell(int index) const override;
    void setCell(int index, CellCode code) override;
    int orientation() const override;
    void deselectOrientation() override;
    void setOrientation(int index) override;
    int column() const override;
    void setColumn(int column) override;
    int row() const override;
    void setRow(int row) override;
    int perfectCount() const override;
    void setPerfectCount(int count) override;

    // The commands, as their buttons run them. Failures are reported to the
    // user; nothing is returned. Load and Clear are each one step of the
    // history.
    void loadLayout();
    void saveLayout();
    void clearLayout();

    // Steps back and forth in the layout's history, as the keys do.
    void undo();
    void redo();
    const LayoutHistory &history() const { return mHistory; }

    // The layout path that the file panel names.
    QString layoutPath() const;

    // The folder followed by a separator from which every picture is read.
    QString pictureFolder() const;
    const PointerTools &tools() const { return mTools; }

private:
    // Creating the controls.
    void createControls();
    void createButtons();
    void createCheckBoxes();
    void createPalettes();
    void createStartSettings();
    QGroupBox *createFrame(const QString &title, const QRect &geometry, const char *name);
    QToolButton *createOption(QWidget *frame, const QRect &geometry, const QString &name);
    QButtonGroup *groupOptions(const QList<QToolButton *> &options);
    void setTabOrder();

    // Wiring them up.
    void connectGrid();
    void connectPalettes();
    void connectStartSettings();
    void connectCommands();
    void connectFilePanel();
    void createHistoryKeys();

    // Start-up.
    void loadStartPictures();
    void fillStartLists();

    // The start marker follows the orientation, column and row.
    void moveMarkerToColumn();
    void moveMarkerToRow();
    void showOrientation(int index);
    void showGridLines(bool visible);

    // Load and Save are enabled while the file panel names a file and no
    // command waits.
    void updateCommands();

    // The commands' file work, away from the window.
    template <typename Result>
    void runFileWork(std::function<Result()> work, std::function<void(Result &)> then);
    void setCommandWaiting(bool waiting);
    void applyLoaded(const LayoutFileContent &content);
    void closeEvent(QCloseEvent *event) override;

    // Pictures that could not be used, each reported once a run: gathered
    // into one message at start-up, held back while a stroke runs.
    void pictureFailed(const QString &fileName, const QString &reason);
    void showHeldMessages();
    void setOptionPicture(QToolButton *option, const QImage &picture);

    PictureSet *mPictures = nullptr;
    PointerTools mTools;
    LayoutHistory mHistory;
    // Cell i holds the code of cell index i.
    std::array<CellCode, CellCount> mCells {};

    GridView *mGrid = nullptr;
    QPushButton *mLoadButton = nullptr;
    QPushButton *mSaveButton = nullptr;
    QPushButton *mExitButton = nullptr;
    QPushButton *mClearButton = nullptr;
    QCheckBox *mWarningsCheck = nullptr;
    QCheckBox *mGridLinesCheck = nullptr;
    QCheckBox *mClickAndDrawCheck = nullptr;
    // One option for each tool, 0 to 6.
    using ToolOptions = std::array<QToolButton *, StartPositionTool + 1>;
    ToolOptions mLeftPalette {};
    ToolOptions mWheelPalette {};
    ToolOptions mRightPalette {};
    std::array<QToolButton *, OrientationCount> mOrientationOptions {};
    QButtonGroup *mOrientationGroup = nullptr;
    NumberList *mColumnList = nullptr;
    NumberList *mRowList = nullptr;
    NumberList *mPerfectList = nullptr;
    FilePanel *mFilePanel = nullptr;

    std::unique_ptr<LayoutReadDialogue> mOwnBoxes;
    LayoutReadDialogue *mBoxes = nullptr;
    std::function<void(const QString &text)> mReport;

    bool mStarting = true;
    // A Load or Save is waiting for its file; the path a Save writes to.
    bool mCommandWaiting = false;
    QString mSavingTo;
    QStringList mStartupPictureFailures;
    QStringList mStartupMessages;
    QStringList mHeldMessages;
};
