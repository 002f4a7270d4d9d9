#pragma once

#include "layout/Layout.h"
#include "window/status/StepResults.h"

#include <QStatusBar>

#include <array>
#include <optional>

class GridView;
class LayoutComparison;
class LayoutDocument;
class PictureSet;
class QLabel;

// The line below the client area that says what a designer needs at a
// glance, from left to right: the cell under the pointer, or under the cell
// cursor once that moves ("Column 12, row 30: code 3"), or for a moment the
// result of the last command in its place ("Filled 23 cells"); the count of
// each code beside its picture; the rings against the perfect count, when a
// code is said to count; the comparison, while there is one; and the file
// with whether the layout is saved. It follows the document, the grid and
// the comparison itself, and counts nothing: the document keeps the counts.
class EditorStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    // How long a command's result shows.
    static constexpr int ResultMilliseconds = 4000;

    EditorStatusBar(const LayoutDocument &document, const LayoutComparison &comparison, GridView *grid,
                    PictureSet &pictures, QWidget *parent = nullptr);

    // The code whose cells the perfect count should equal; none for no check.
    void setPerfectCountCode(std::optional<CellCode> code);
    // The file the layout was last loaded from or saved to; empty for none.
    void setFileName(const QString &name);
    // Shows a command's result in place of the cell for a moment.
    void showResult(const QString &text);

    // What each part says now, for tests and for a screen reader's view.
    QString cellText() const;
    QString countsText() const;
    QString perfectText() const;
    bool perfectMismatch() const { return mMismatch; }
    QString comparisonText() const;
    QString fileText() const;

private:
    void showCellOf(std::optional<QPoint> cell);
    void scheduleRefresh();
    void refresh();
    void stepTaken(StepMove move, const QString &stepName);

    const LayoutDocument &mDocument;
    const LayoutComparison &mComparison;
    std::optional<QPoint> mShownCell;
    std::optional<CellCode> mCountCode;
    QString mFileName;
    bool mMismatch = false;
    bool mRefreshScheduled = false;

    QLabel *mCell;
    std::array<QLabel *, MaxCellCode + 1> mCounts {};
    QLabel *mPerfectWarning;
    QLabel *mPerfect;
    QLabel *mComparisonLabel;
    QLabel *mFile;

    // The layout as the last step left it, which the next one changes.
    Layout mRecorded;
};
