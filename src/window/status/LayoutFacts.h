#pragma once

#include "layout/Layout.h"

#include <QWidget>

#include <array>
#include <optional>

class LayoutComparison;
class LayoutDocument;
class PictureSet;
class QLabel;
namespace StatusParts {
class FrameRefresh;
}

// The upper row of the status bar, the facts of the layout as it stands:
// the count of each code beside its picture ("0: 812"), the rings against
// the perfect count when a code is said to be the rings, and the comparison
// with another layout while there is one. It follows the document and the
// comparison itself, and counts nothing: the document keeps the counts.
class LayoutFacts : public QWidget
{
    Q_OBJECT

public:
    LayoutFacts(const LayoutDocument &document, const LayoutComparison &comparison, PictureSet &pictures,
                QWidget *parent = nullptr);

    // The code whose cells the perfect count should equal; none for no check.
    void setPerfectCountCode(std::optional<CellCode> code);

    // What each part says now.
    QString countsText() const;
    QString perfectText() const;
    bool perfectMismatch() const { return mMismatch; }
    QString comparisonText() const;

private:
    void refresh();

    const LayoutDocument &mDocument;
    const LayoutComparison &mComparison;
    std::optional<CellCode> mCountCode;
    bool mMismatch = false;

    std::array<QLabel *, MaxCellCode + 1> mCounts {};
    QLabel *mPerfectWarning;
    QLabel *mPerfect;
    QLabel *mComparisonPart;
    StatusParts::FrameRefresh *mRefresh;
};
