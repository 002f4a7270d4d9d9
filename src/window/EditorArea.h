#pragma once

#include <QList>
#include <QPair>
#include <QRect>
#include <QWidget>

#include <array>

class FilePanel;
class GridPlace;
class GridView;
class LayoutDocument;
class PictureSet;
class PointerTools;
class QCheckBox;
class QPushButton;
class StartSettings;
class ToolPalette;

// The editor's client area below the menu bar, 1117 x 769 pixels as
// designed: every control of the window at its place, in its tab order, with
// an objectName that says what it is ("loadButton", "startColumnList",
// "orientationLeft"), by which tests find it. Made larger, the grid's place
// takes the room and the other controls keep to the right edge.
// The grid and the start settings show the document, and the palettes and
// the Allow Click & Draw box set the pointer tools; the window wires the
// buttons and the file panel to the commands.
class EditorArea : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Width = 1117;
    static constexpr int Height = 769;
    // The designed side of the grid's place: the grid at 24 pixels a cell.
    static constexpr int GridPixelsShown = 769;
    // The width of the controls right of the grid's place, the gap included.
    static constexpr int ControlsWidth = Width - GridPixelsShown;

    EditorArea(LayoutDocument &document, PointerTools &tools, PictureSet &pictures, QWidget *parent = nullptr);

    GridView *grid() const { return mGrid; }
    GridPlace *gridPlace() const { return mGridPlace; }

    FilePanel *filePanel() const { return mFilePanel; }
    QPushButton *loadButton() const { return mLoadButton; }
    QPushButton *saveButton() const { return mSaveButton; }
    QPushButton *exitButton() const { return mExitButton; }
    QPushButton *clearButton() const { return mClearButton; }
    QCheckBox *warningsCheck() const { return mWarningsCheck; }
    QCheckBox *gridLinesCheck() const { return mGridLinesCheck; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createButtons();
    void createCheckBoxes();
    void setTabOrder();
    // Gives the palettes and the orientation options their pictures.
    void showToolPictures(PictureSet &pictures);
    void connectTools(PointerTools &tools);

    GridView *mGrid = nullptr;
    GridPlace *mGridPlace = nullptr;
    // The controls right of the grid, at their designed places.
    QList<QPair<QWidget *, QRect>> mDesignedPlaces;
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
