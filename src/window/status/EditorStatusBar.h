#pragma once

#include "editor/LayoutDocument.h"
#include "layout/Layout.h"

#include <QStatusBar>
#include <QTimer>

#include <optional>

class GridView;
class LayoutComparison;
class LayoutDocument;
class QLabel;
namespace StatusParts {
class FrameRefresh;
}

// The lower row of the status bar: at the left the cell under the pointer,
// or under the cell cursor once that moves ("Column 12, row 30: code 3"),
// or for a moment the result of the last command in its place ("Filled 23
// cells"); at the right the file with whether the layout is saved
// ("stage.lay — unsaved"). It follows the document and the grid itself; the
// commands hand it their results, which a screen reader hears too.
class EditorStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    // How long a command's result shows.
    static constexpr int ResultMilliseconds = 4000;

    EditorStatusBar(const LayoutDocument &document, const LayoutComparison &comparison, GridView *grid,
                    QWidget *parent = nullptr);

    // The file the layout was last loaded from or saved to; empty for none.
    void setFileName(const QString &name);
    // Shows a command's result in place of the cell for a moment, and tells
    // it to a screen reader, if one listens.
    void showResult(const QString &text);

    // What each part says now.
    QString cellText() const;
    QString fileText() const;

private:
    void showCellOf(std::optional<QPoint> cell);
    // The cell's words, unless a result is being shown.
    void showCellText();
    void stepTaken(StepMove move, const QString &stepName);
    void noteSelection();
    void tellSelection();
    void showFile();
    void speak(const QString &text);

    const LayoutDocument &mDocument;
    const LayoutComparison &mComparison;
    std::optional<QPoint> mShownCell;
    QString mFileName;
    QLabel *mFile;
    StatusParts::FrameRefresh *mCellRefresh;
    // What a screen reader is told of each result.
    QWidget *mNotice;
    // The selection has changed, and no step has told it yet.
    bool mSelectionNoted = false;
    // Runs while a command's result is shown.
    QTimer mResultTimer;
    // The layout as the last step left it, which the next one changes.
    Layout mRecorded;
};
