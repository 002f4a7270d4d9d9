#include "pictures/PictureSet.h"

#include <QDir>
#include <QFile>
#include <QPainter>

PictureSet::PictureSet(const QString &folder, QObject *parent)
    : QObject(parent)
    , mFolder(folder.endsWith(u'/') ? folder : folder + u'/')
{
    for (int code = 0; code <= MaxCellCode; ++code)
        mCellPaths[size_t(code)] = QFile::encodeName(mFolder + cellPictureName(code));
}

QString PictureSet::cellPictureName(int code)
{
    return QString::number(code) + QLatin1String(".gif");
}

QString PictureSet::startToolPictureName()
{
    return QStringLiteral("zoduv.gif");
}

QString PictureSet::orientationPictureName(int orientation)
{
    return QStringLiteral("zoduv%1.gif").arg(orientation);
}

QStringList PictureSet::fileNames()
{
    QStringList names;
    for (int code = 0; code <= MaxCellCode; ++code)
        names.append(cellPictureName(code));
    names.append(startToolPictureName());
    for (int orientation = 0; orientation < OrientationCount; ++orientation)
        names.append(orientationPictureName(orientation));
    return names;
}

QImage PictureSet::cellPicture(CellCode code)
{
    if (code > MaxCellCode)
        return load(cellPictureName(code));
    return load(cellPictureName(code), mCellPaths[code]);
}

QImage PictureSet::startToolPicture()
{
    return load(startToolPictureName());
}

QImage PictureSet::orientationPicture(int orientation)
{
    return load(orientationPictureName(orientation));
}

QImage PictureSet::load(const QString &fileName)
{
    return load(fileName, QFile::encodeName(mFolder + fileName));
}

QImage PictureSet::load(const QString &fileName, const QByteArray &path)
{
    QString reason;
    const QImage picture = mLoader.load(path, &reason);
    if (!picture.isNull())
        return picture;
    if (!mFailed.contains(fileName)) {
        mFailed.insert(fileName);
        emit pictureFailed(fileName, reason);
    }
    return standIn();
}

QString PictureSet::startupFailureMessage(const QStringList &failures) const
{
    // Both values go in through one arg() call, which fills the markers in a single pass: a folder
    // whose name contains "%2" is shown as it is.
    return QStringLiteral("These pictures could not be loaded from the folder %1:\n\n%2\n\n"
                          "Stand-ins are shown in their place. Start the editor from a "
                          "folder that holds the picture set.")
        .arg(mFolder, failures.join(u'\n'));
}

QString PictureSet::failureMessage(const QString &fileName, const QString &reason) const
{
    return QStringLiteral("The picture %1 %2.\nA stand-in is shown in its place.")
        .arg(QDir::toNativeSeparators(mFolder + fileName), reason);
}

// Drawn once: a Load whose cell picture fails shows it 1024 times, and the
// grid draws each distinct image into a tile of its own.
QImage PictureSet::standIn()
{
    static const QImage image = [] {
        QImage drawn(24, 24, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(QColor(255, 0, 255));
        QPainter painter(&drawn);
        painter.fillRect(0, 0, 12, 12, Qt::black);
        painter.fillRect(12, 12, 12, 12, Qt::black);
        painter.setPen(Qt::white);
        // A one-pixel outline reaches one pixel past the given width and height, so 23 puts it on
        // the last row and column of the 24-pixel image.
        painter.drawRect(0, 0, 23, 23);
        return drawn;
    }();
    return image;
}

LayoutPictures readLayoutPictures(PictureSet &pictures, const QList<Layout> &layouts, const LayoutParts &parts)
{
    LayoutPictures read;
    const QRect &cells = parts.cells;
    for (const Layout &layout : layouts) {
        for (int row = cells.top(); row <= cells.bottom(); ++row) {
            for (int column = cells.left(); column <= cells.right(); ++column) {
                const CellCode code = layout.cells[size_t(cellIndex(column, row))];
                if (read.cells[code].isNull())
                    read.cells[code] = pictures.cellPicture(code);
            }
        }
    }
    // Without markers the loop runs over an empty list, and every marker stays null.
    for (const Layout &layout : parts.markers ? layouts : QList<Layout>()) {
        QImage &marker = read.markers[size_t(layout.orientation)];
        if (marker.isNull())
            marker = pictures.orientationPicture(layout.orientation);
    }
    return read;
}
