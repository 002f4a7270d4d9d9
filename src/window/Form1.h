#pragma once

#include "editor/PointerTools.h"
#include "layout/LayoutFile.h"
#include "layout/LayoutRecord.h"
#include "window/PictureLoader.h"

#include <QSet>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class DirectoryList;
class DriveList;
class FileList;
class GridView;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class StartList;

// The editor's one window. It holds the layout in its own controls (the cell
// array, the orientation options and the three number lists), the pointer
// tools and the folder the pictures come from, and runs every procedure of
// the program in answer to the user.
class Form1 : public QWidget, public LayoutRecord
{
    Q_OBJECT

public:
    // Creates every control in its place and runs Form_Load, which reads the
    // pictures from the current directory.
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    static constexpr int ClientWidth = 1117;
    static constexpr int ClientHeight = 769;

    // Shows the start-up message naming the pictures that could not be
    // loaded, if any. Runs once the window is on the screen.
    void reportStartupPictures();

    // Replaces the message boxes, so that tests answer them from a script.
    void setMessageBoxes(MessageBoxes *boxes);
    // Replaces the box that tells the user of failures (pictures, files).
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

    // The marker procedures.
    void List1_Scroll();
    void List2_Scroll();
    void Option4_Click(int index);

    // The grid lines follow "Show Grid".
    void Check2_Click();

    // The commands: Load, Save, Exit and Clear.
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();

    // The file panel's procedures.
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void File1_DblClick();
    void Text1_Change();
    void Text1_GotFocus();

    // The layout path: the folder shown in the label, a separator, the name.
    QString layoutPath() const;
    // The layout path as bytes for the system: the selected file's own bytes
    // when its name is not valid UTF-8 and the name box still shows it.
    QByteArray nativeLayoutPath() const;

    const QString &pictureDir() const { return PictureDir; }
    PointerTools &tools() { return mTools; }

    // The controls, by the names the whole program knows them by.
    GridView *grid = nullptr;
    QPushButton *Command1 = nullptr;   // "&Load"
    QPushButton *Command2 = nullptr;   // "&Save"
    QPushButton *Command3 = nullptr;   // "&Exit"
    QPushButton *Command5 = nullptr;   // "&Clear layout"
    QCheckBox *Check1 = nullptr;       // warnings
    QCheckBox *Check2 = nullptr;       // grid lines
    QCheckBox *Check3 = nullptr;       // click and draw
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QGroupBox *Frame4 = nullptr;
    QGroupBox *Frame5 = nullptr;
    QGroupBox *Frame6 = nullptr;
    std::array<QToolButton *, 7> Option1 {};
    std::array<QToolButton *, 7> Option2 {};
    std::array<QToolButton *, 7> Option3 {};
    std::array<QToolButton *, 4> Option4 {};
    StartList *List1 = nullptr;
    StartList *List2 = nullptr;
    StartList *List3 = nullptr;
    DriveList *Drive1 = nullptr;
    DirectoryList *Dir1 = nullptr;
    FileList *File1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;

    // Cell i holds the code of cell index i.
    std::array<CellCode, CellCount> Cells {};

private:
    void createControls();
    void nameControls();
    void createGrid();
    void createFilePanel();
    void createButtons();
    void createPalettes();
    void createStartSettings();
    void setTabOrder();
    void connectGrid();
    void connectOptions();
    void connectFilePanel();
    void startFilePanel();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void Form_Load();

    QGroupBox *createFrame(const QString &title, const QRect &geometry);
    QToolButton *createOption(QWidget *frame, const QRect &geometry);
    QButtonGroup *groupOptions(const QList<QToolButton *> &options);

    // Loads PictureDir + fileName; where that fails, tells the user and
    // returns the stand-in, so the procedure goes on as if it had loaded.
    QImage loadPicture(const QString &fileName);
    QImage loadPicture(const QString &fileName, const QByteArray &nativePath);
    // The picture of a cell code, by the name and path made once at start-up.
    QImage loadCellPicture(CellCode code);
    void pictureFailed(const QString &fileName, const QString &reason);
    void showPendingPictureMessages();
    void setOptionPicture(QToolButton *option, const QImage &picture);

    QString PictureDir;
    std::array<QString, MaxCellCode + 1> mCellPictureNames;
    std::array<QByteArray, MaxCellCode + 1> mCellPicturePaths;
    PointerTools mTools;
    PictureLoader mPictures;
    QButtonGroup *mOrientationGroup = nullptr;
    std::unique_ptr<MessageBoxes> mOwnBoxes;
    MessageBoxes *mBoxes = nullptr;
    std::function<void(const QString &text)> mReport;

    bool mStarting = true;
    QStringList mStartupFailures;
    QStringList mStartupMessages;
    QStringList mPendingPictureMessages;
    QSet<QString> mReportedPictures;
};
