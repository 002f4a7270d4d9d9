#pragma once

#include "layout/Layout.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <bitset>
#include <optional>

class LayoutDocument;

// The document compared with another layout, as it was read from a file: which
// cells differ and whether the start or the perfect count does. It follows
// every change of the document as it is made, and is no part of the document:
// never a step, never a change of the layout.
class LayoutComparison : public QObject
{
    Q_OBJECT

public:
    explicit LayoutComparison(const LayoutDocument &document, QObject *parent = nullptr);

    // Compares the document with other, which name names, from now on.
    void compareWith(const Layout &other, const QString &name);
    void stop();
    bool isActive() const { return mActive; }

    const Layout &other() const { return mOther; }
    const QString &otherName() const { return mOtherName; }
    // While it is active: whether the cell at index differs, how many do, and
    // whether the start (its position or its orientation) or the perfect
    // count differs.
    bool differs(int index) const { return mDiffering.test(size_t(index)); }
    int differingCells() const { return int(mDiffering.count()); }
    bool startDiffers() const;
    bool positionDiffers() const;
    bool perfectDiffers() const;
    // The other layout's start cell where the start position differs.
    std::optional<QPoint> otherStartCrossedOut() const;

    // The first differing cell after cell in index order, or before it
    // (backwards), going round the grid; none when no cell differs.
    std::optional<QPoint> nextDifference(QPoint cell, bool backwards = false) const;

signals:
    // The comparison began or ended, or what it finds may have changed: a
    // cell's difference, the start or the perfect count.
    void changed();

private:
    void followCell(int index);

    const LayoutDocument &mDocument;
    bool mActive = false;
    Layout mOther;
    QString mOtherName;
    std::bitset<CellCount> mDiffering;
};
