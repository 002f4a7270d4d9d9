/*
 * Joins two lists into one run of rows: mAncestors up to currentRow(), then mSubdirectories or,
 * during a read, a single entry in their place. pathAt() and data() both split the rows at
 * currentRow(). While mReadingPath is set, mAncestors describes that folder, and mPath with
 * mKeptSubdirectories holds the listing to return to. Changes to the rows or icons reset the whole
 * model, so a view must fetch its indexes anew.
 */
#include "window/filebrowser/DirectoryListModel.h"

#include <QPainter>

DirectoryListModel::DirectoryListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

namespace {

// "/usr/share" gives "/", "usr", "share", and "/" gives just "/". Skipping empty parts drops the
// one before the leading slash.
QStringList ancestorsOf(const QString &path)
{
    QStringList ancestors = path.split(u'/', Qt::SkipEmptyParts);
    ancestors.prepend(QStringLiteral("/"));
    return ancestors;
}

} // namespace

void DirectoryListModel::setListing(const QString &path, const QStringList &subdirectories)
{
    beginResetModel();
    mPath = path;
    mAncestors = ancestorsOf(path);
    mSubdirectories = subdirectories;
    mReadingPath.clear();
    mKeptSubdirectories.clear();
    endResetModel();
}

void DirectoryListModel::setReading(const QString &path)
{
    beginResetModel();
    // Only the first of several slow reads may save the list: when a second folder is begun during
    // the read, mSubdirectories is already empty and would wipe out what was kept.
    if (!isReading())
        mKeptSubdirectories = mSubdirectories;
    mReadingPath = path;
    mAncestors = ancestorsOf(path);
    mSubdirectories.clear();
    endResetModel();
}

void DirectoryListModel::clearReading()
{
    if (isReading())
        setListing(mPath, QStringList(mKeptSubdirectories));
}

void DirectoryListModel::setIcons(const QIcon &open, const QIcon &closed, const QSize &size)
{
    beginResetModel();
    mOpenIcon = open;
    mClosedIcon = closed;
    mIconSize = size;
    // The cached pixmaps hold the old icons at the old size.
    mPixmaps.clear();
    endResetModel();
}

QString DirectoryListModel::pathAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    if (row == 0)
        return QStringLiteral("/");
    // Must precede the lookup below, since mSubdirectories is empty during a read.
    if (isReading() && row > currentRow())
        return QString();
    // Joins the parts after "/" up to this row: in "/usr/share/doc" row 2 takes "usr" and "share"
    // and gives "/usr/share".
    if (row <= currentRow())
        return u'/' + QStringList(mAncestors.begin() + 1, mAncestors.begin() + row + 1).join(u'/');
    const QString &name = mSubdirectories.at(row - currentRow() - 1);
    // The root already ends in the separator; joined like other paths it would give "//name".
    return mPath == u"/" ? u'/' + name : mPath + u'/' + name;
}

int DirectoryListModel::rowCount(const QModelIndex &parent) const
{
    const int reading = isReading() ? 1 : 0;
    return parent.isValid() ? 0 : int(mAncestors.size() + mSubdirectories.size()) + reading;
}

QVariant DirectoryListModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row >= rowCount())
        return QVariant();
    const bool open = row <= currentRow();
    const bool readingEntry = isReading() && !open;
    switch (role) {
    case Qt::DisplayRole:
        if (readingEntry)
            return QStringLiteral("Reading\u2026");
        return open ? mAncestors.at(row) : mSubdirectories.at(row - currentRow() - 1);
    // In "/usr/share" the open folders lie at depths 0, 1 and 2, and all the subfolders at 3,
    // which is 24 pixels in.
    case Qt::DecorationRole:
        // A list view has no indentation of its own: the picture carries it.
        return indented(open ? row : currentRow() + 1, readingEntry ? Picture::None : open ? Picture::Open : Picture::Closed);
    case Qt::ToolTipRole:
        return pathAt(row);
    default:
        return QVariant();
    }
}

QPixmap DirectoryListModel::indented(int depth, Picture picture) const
{
    // The factor 3 is the number of Picture values and keeps the keys apart: an open folder at
    // depth 2 has key 7. Another picture would need a larger factor.
    const int key = depth * 3 + int(picture);
    auto found = mPixmaps.constFind(key);
    if (found != mPixmaps.constEnd())
        return *found;
    // Picture::None keeps the full width too, so the text of the reading entry starts where the
    // subfolders' names do.
    QPixmap pixmap(depth * Indent + mIconSize.width(), mIconSize.height());
    // A new pixmap's content is undefined, so the indentation must be cleared even when no icon is
    // drawn.
    pixmap.fill(Qt::transparent);
    if (picture != Picture::None) {
        QPainter painter(&pixmap);
        (picture == Picture::Open ? mOpenIcon : mClosedIcon).paint(&painter, QRect(QPoint(depth * Indent, 0), mIconSize));
    }
    mPixmaps.insert(key, pixmap);
    return pixmap;
}
