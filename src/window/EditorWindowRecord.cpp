// The layout record on the window's controls, the start marker and the
// pictures.
#include "window/EditorWindow.h"

#include "pictures/PictureSet.h"
#include "window/GridView.h"
#include "window/NumberList.h"

#include <QButtonGroup>
#include <QToolButton>

#include <cmath>

CellCode EditorWindow::cell(int index) const
{
    return mCells[size_t(index)];
}

void EditorWindow::setCell(int index, CellCode code)
{
    mCells[size_t(index)] = code;
    mGrid->setCellPicture(index, mPictures->cellPicture(code));
}

int EditorWindow::orientation() const
{
    for (int k = 0; k < OrientationCount; ++k) {
        if (mOrientationOptions[size_t(k)]->isChecked())
            return k;
    }
    return 0;
}

void EditorWindow::deselectOrientation()
{
    // An exclusive group refuses to uncheck its checked button.
    mOrientationGroup->setExclusive(false);
    for (QToolButton *option : mOrientationOptions)
        option->setChecked(false);
    mOrientationGroup->setExclusive(true);
}

void EditorWindow::setOrientation(int index)
{
    deselectOrientation();
    // Checking the option shows it on the marker, through the group.
    mOrientationOptions[size_t(index)]->setChecked(true);
}

int EditorWindow::column() const
{
    return mColumnList->selectedIndex();
}

void EditorWindow::setColumn(int column)
{
    mColumnList->selectIndex(column);
    moveMarkerToColumn();
}

int EditorWindow::row() const
{
    return mRowList->selectedIndex();
}

void EditorWindow::setRow(int row)
{
    mRowList->selectIndex(row);
    moveMarkerToRow();
}

int EditorWindow::perfectCount() const
{
    return mPerfectList->selectedIndex();
}

void EditorWindow::setPerfectCount(int count)
{
    mPerfectList->selectIndex(count);
}

void EditorWindow::moveMarkerToColumn()
{
    mGrid->setMarkerLeft(mColumnList->selectedIndex() * CellPixels);
}

void EditorWindow::moveMarkerToRow()
{
    mGrid->setMarkerTop(mRowList->selectedIndex() * CellPixels);
}

void EditorWindow::showOrientation(int index)
{
    mGrid->setMarkerPicture(mPictures->orientationPicture(index));
}

void EditorWindow::showGridLines(bool visible)
{
    for (int k = 0; k < GridLineCount; ++k)
        mGrid->setLineVisible(k, visible);
}

void EditorWindow::setOptionPicture(QToolButton *option, const QImage &picture)
{
    // Scale by whole pixels without smoothing so that the picture stays crisp
    // on a high-density screen.
    const qreal ratio = devicePixelRatioF();
    const int side = int(CellPixels * std::ceil(ratio));
    QPixmap pixmap = QPixmap::fromImage(picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(side / qreal(CellPixels));
    option->setIcon(QIcon(pixmap));
}

// At start-up the names are gathered into one message; during a stroke the
// message waits for the release, since a box would take the pointer away in
// mid-stroke.
void EditorWindow::pictureFailed(const QString &fileName, const QString &reason)
{
    if (mStarting) {
        mStartupPictureFailures << fileName + u' ' + reason;
        return;
    }
    mHeldMessages << mPictures->failureMessage(fileName, reason);
    if (!mGrid->hasCapture())
        showHeldMessages();
}

void EditorWindow::showHeldMessages()
{
    while (!mHeldMessages.isEmpty())
        mReport(mHeldMessages.takeFirst());
}

void EditorWindow::reportStartupProblems()
{
    while (!mStartupMessages.isEmpty())
        mReport(mStartupMessages.takeFirst());
    if (mStartupPictureFailures.isEmpty())
        return;
    const QString text = mPictures->startupFailureMessage(mStartupPictureFailures);
    mStartupPictureFailures.clear();
    mReport(text);
}
