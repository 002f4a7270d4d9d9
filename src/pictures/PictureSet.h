#pragma once

#include "layout/Layout.h"
#include "pictures/PictureLoader.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>

// The eleven pictures the editor shows, read from one folder anew each time
// one is shown: "0.gif" to "5.gif" for the cell codes, "zoduv.gif" for the
// start-position tool and "zoduv0.gif" to "zoduv3.gif" for the orientations.
// A picture that cannot be used comes back as the stand-in.
class PictureSet : public QObject
{
    Q_OBJECT

public:
    // folder is absolute, "/" separated, without a separator at its end.
    explicit PictureSet(const QString &folder, QObject *parent = nullptr);

    // The folder followed by a separator; each picture's path is this and its name.
    const QString &folder() const { return mFolder; }

    QImage cellPicture(CellCode code);
    QImage startToolPicture();
    QImage orientationPicture(int orientation);

    static QString cellPictureName(int code);
    static QString startToolPictureName();
    static QString orientationPictureName(int orientation);
    // The eleven names, cells first.
    static QStringList fileNames();

    // The picture shown where a picture file could not be used, drawn once.
    static QImage standIn();

    // The message for pictures that failed at start-up, from the lines that
    // pictureFailed() gave ("0.gif cannot be opened: …").
    QString startupFailureMessage(const QStringList &failures) const;
    // The message for one picture that failed later.
    QString failureMessage(const QString &fileName, const QString &reason) const;

signals:
    // A picture file could not be used and the stand-in was given instead.
    // Emitted once a run for each file name, while the picture is loaded.
    void pictureFailed(const QString &fileName, const QString &reason);

private:
    QImage load(const QString &fileName, const QByteArray &path);
    QImage load(const QString &fileName);

    QString mFolder;
    // A Load shows a thousand cell pictures; their paths are made once.
    std::array<QByteArray, MaxCellCode + 1> mCellPaths;
    PictureLoader mLoader;
    QSet<QString> mFailed;
};

// The pictures a drawing of layouts takes, read once: those of the cell
// codes and orientations that the layouts show, and null for the others.
// Once read, they may be drawn from on any number of threads.
struct LayoutPictures
{
    std::array<QImage, MaxCellCode + 1> cells;
    std::array<QImage, OrientationCount> markers;
};

// Which parts of layouts a drawing shows.
struct LayoutParts
{
    // A rectangle of cells.
    QRect cells = allCells();
    bool markers = true;
};

// Reads, from pictures, the pictures that the parts of layouts show, each
// once: the cell pictures in the order the cells first show them, then the
// markers.
LayoutPictures readLayoutPictures(PictureSet &pictures, const QList<Layout> &layouts, const LayoutParts &parts = {});
