#pragma once

#include <QWidget>

#include <array>

class FilePanel;
class GridView;
class LayoutDocument;
class PictureSet;
class PointerTools;
class QCheckBox;
class QPushButton;
class StartSettings;
class ToolPalette;

// The editor's client area below the menu bar, 1117 x 769 pixels: every
// control of the window at its place, in its tab order, with an objectName
// that says what it is ("loadButton", "startColumnList", "orientationLeft"),
// by which tests find it.
// The grid and the start settings show the document, and the palettes and
// the Allow Click & Draw box set the pointer tools; the window wires the
// buttons and the file panel to the commands.
class EditorArea : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Width = 1117;
    static constexpr int Height = 769;

    EditorArea(LayoutDocument &document, PointerTools &tools, PictureSet &pictures, QWidget *parent = nullptr);

    GridView *grid() const { return mGrid; }
    FilePanel *filePanel() const { return mFilePanel; }
    QPushButton *loadButton() const { return mLoadButton; }
    QPushButton *saveButton() const { return mSaveButton; }
    QPushButton *exitButton() const { return mExitButton; }
    QPushButton *clearButton() const { return mClearButton; }
    QCheckBox *warningsCheck() const { return mWarningsCheck; }
    QCheckBox *gridLinesCheck() const { return mGridLinesCheck; }

private:
    void createButtons();
    void createCheckBoxes();
    void setTabOrder();
    // Gives the palettes and the orientation options their pictures.
    void showToolPictures(PictureSet &pictures);
    void connectTools(PointerTools &tools);

    GridView *mGrid = nullptr;
    FilePanel *mFilePanel = nullptr;
    // The left button's, the wheel's and the right button's.
    std::array<ToolPalette *, 3> mPalettes {};
    StartSettings *mStartSettings = nullptr;
    QPushButton *mLoadButton = nullptr;
    QPushButton *mSaveButton = nullptr;
    QPushButton *mExitButton = nullptr;
    QPushButton *mClearButton = nullptr;
    QCheckBox *mWarningsCheck = nullptr;
    QCheckBox *mGridLinesCheck = nullptr;
    QCheckBox *mClickAndDrawCheck = nullptr;
};
