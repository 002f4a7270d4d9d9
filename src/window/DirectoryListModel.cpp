/*
 * Serves the rows of a folder list from two string lists laid end to end: the ancestors, then the
 * subfolders. currentRow() is the seam, and pathAt() and data() turn a row beyond it into a
 * subfolder index by subtracting currentRow() + 1. Before the first setListing() both lists are
 * empty, so there are no rows.
 */
#include "window/DirectoryListModel.h"

#include <QPainter>

DirectoryListModel::DirectoryListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void DirectoryListModel::setListing(const QString &path, const QStringList &subdirectories)
{
    beginResetModel();
    mPath = path;
    // "/usr/lib" gives "/", "usr", "lib" and current row 2. "/" has no parts, so only the
    // prepended entry remains, at row 0.
    mAncestors = path.split(u'/', Qt::SkipEmptyParts);
    mAncestors.prepend(QStringLiteral("/"));
    mSubdirectories = subdirectories;
    endResetModel();
}

void DirectoryListModel::setIcons(const QIcon &open, const QIcon &closed, const QSize &size)
{
    beginResetModel();
    mOpenIcon = open;
    mClosedIcon = closed;
    mIconSize = size;
    // The keys hold only depth and state, so pictures made from the old icons or size would still
    // be found.
    mPixmaps.clear();
    endResetModel();
}

QString DirectoryListModel::pathAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    if (row == 0)
        return QStringLiteral("/");
    // Skips the "/" entry and joins the parts up to row: in "/usr/lib", row 1 gives "/usr" and row
    // 2 "/usr/lib".
    if (row <= currentRow())
        return u'/' + QStringList(mAncestors.begin() + 1, mAncestors.begin() + row + 1).join(u'/');
    const QString &name = mSubdirectories.at(row - currentRow() - 1);
    return mPath == u"/" ? u'/' + name : mPath + u'/' + name;
}

int DirectoryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(mAncestors.size() + mSubdirectories.size());
}

QVariant DirectoryListModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row >= rowCount())
        return QVariant();
    const bool open = row <= currentRow();
    switch (role) {
    case Qt::DisplayRole:
        return open ? mAncestors.at(row) : mSubdirectories.at(row - currentRow() - 1);
    case Qt::DecorationRole:
        // A list view has no indentation of its own: the picture carries it.
        return indented(open ? row : currentRow() + 1, open);
    case Qt::ToolTipRole:
        return pathAt(row);
    default:
        return QVariant();
    }
}

QPixmap DirectoryListModel::indented(int depth, bool open) const
{
    // Depth and state share one number: depth 3 is 7 when open and 6 when closed.
    const int key = depth * 2 + (open ? 1 : 0);
    auto found = mPixmaps.constFind(key);
    if (found != mPixmaps.constEnd())
        return *found;
    QPixmap pixmap(depth * Indent + mIconSize.width(), mIconSize.height());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    (open ? mOpenIcon : mClosedIcon).paint(&painter, QRect(QPoint(depth * Indent, 0), mIconSize));
    painter.end();
    mPixmaps.insert(key, pixmap);
    return pixmap;
}
