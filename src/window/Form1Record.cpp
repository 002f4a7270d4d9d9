// The layout record on the window's controls, the start marker's procedures
// and the pictures.
#include "window/Form1.h"

#include "window/GridView.h"
#include "window/QtMessageBoxes.h"
#include "window/StartList.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QToolButton>

#include <cmath>

CellCode Form1::cell(int index) const
{
    return Cells[size_t(index)];
}

void Form1::setCell(int index, CellCode code)
{
    Cells[size_t(index)] = code;
    grid->setCellPicture(index, loadCellPicture(code));
}

int Form1::orientation() const
{
    for (int k = 0; k < OrientationCount; ++k) {
        if (Option4[size_t(k)]->isChecked())
            return k;
    }
    return 0;
}

void Form1::deselectOrientation()
{
    // An exclusive group refuses to uncheck its checked button.
    mOrientationGroup->setExclusive(false);
    for (QToolButton *option : Option4)
        option->setChecked(false);
    mOrientationGroup->setExclusive(true);
}

void Form1::setOrientation(int index)
{
    deselectOrientation();
    // Checking the option runs Option4_Click through the group.
    Option4[size_t(index)]->setChecked(true);
}

int Form1::column() const
{
    return List1->selectedIndex();
}

void Form1::setColumn(int column)
{
    List1->selectIndex(column);
    List1_Scroll();
}

int Form1::row() const
{
    return List2->selectedIndex();
}

void Form1::setRow(int row)
{
    List2->selectIndex(row);
    List2_Scroll();
}

int Form1::perfectCount() const
{
    return List3->selectedIndex();
}

void Form1::setPerfectCount(int count)
{
    List3->selectIndex(count);
}

void Form1::List1_Scroll()
{
    const qint16 column = qint16(List1->selectedIndex());
    grid->setMarkerLeft(qint16(column * CellPixels));
}

void Form1::List2_Scroll()
{
    const qint16 row = qint16(List2->selectedIndex());
    grid->setMarkerTop(qint16(row * CellPixels));
}

void Form1::Option4_Click(int index)
{
    grid->setMarkerPicture(loadPicture(QStringLiteral("zoduv%1.gif").arg(index)));
}

void Form1::setOptionPicture(QToolButton *option, const QImage &picture)
{
    // Scale by whole pixels without smoothing so that the picture stays crisp
    // on a high-density screen.
    const qreal ratio = devicePixelRatioF();
    const int side = int(CellPixels * std::ceil(ratio));
    QPixmap pixmap = QPixmap::fromImage(picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(side / qreal(CellPixels));
    option->setIcon(QIcon(pixmap));
}

QImage Form1::loadCellPicture(CellCode code)
{
    if (code > MaxCellCode || mCellPicturePaths[code].isEmpty())
        return loadPicture(QString::number(code) + QLatin1String(".gif"));
    return loadPicture(mCellPictureNames[code], mCellPicturePaths[code]);
}

QImage Form1::loadPicture(const QString &fileName)
{
    return loadPicture(fileName, QFile::encodeName(PictureDir + fileName));
}

QImage Form1::loadPicture(const QString &fileName, const QByteArray &nativePath)
{
    QString reason;
    const QImage picture = mPictures.load(nativePath, &reason);
    if (!picture.isNull())
        return picture;
    pictureFailed(fileName, reason);
    return PictureLoader::standIn();
}

// Each picture file that fails is named once a run. At start-up the names are
// gathered into one message; during a stroke the message waits for the
// release, since a box would take the pointer away in mid-stroke.
void Form1::pictureFailed(const QString &fileName, const QString &reason)
{
    if (mReportedPictures.contains(fileName))
        return;
    mReportedPictures.insert(fileName);
    if (mStarting) {
        mStartupFailures << QStringLiteral("%1 %2").arg(fileName, reason);
        return;
    }
    mPendingPictureMessages << QStringLiteral("The picture %1 %2.\nA stand-in is shown in its place.")
                                   .arg(QDir::toNativeSeparators(PictureDir + fileName), reason);
    if (!grid->hasCapture())
        showPendingPictureMessages();
}

void Form1::showPendingPictureMessages()
{
    while (!mPendingPictureMessages.isEmpty())
        mReport(mPendingPictureMessages.takeFirst());
}

void Form1::reportStartupPictures()
{
    while (!mStartupMessages.isEmpty())
        mReport(mStartupMessages.takeFirst());
    if (mStartupFailures.isEmpty())
        return;
    const QString text = QStringLiteral("These pictures could not be loaded from the folder %1:\n\n%2\n\n"
                                        "Stand-ins are shown in their place. Start the editor from a "
                                        "folder that holds the picture set.")
                             .arg(PictureDir, mStartupFailures.join(QLatin1Char('\n')));
    mStartupFailures.clear();
    mReport(text);
}
