#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QStringList>

// The rows of the directory list: the folders from the root down to the
// current one, shown open, then the current folder's subfolders, shown
// closed one step further in. Each row knows the path it opens.
class DirectoryListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit DirectoryListModel(QObject *parent = nullptr);

    // Replaces every row at once. path is absolute and clean.
    void setListing(const QString &path, const QStringList &subdirectories);
    // The pictures of an open and a closed folder, drawn at size.
    void setIcons(const QIcon &open, const QIcon &closed, const QSize &size);

    QString path() const { return mPath; }
    // The row of the current folder: the last of the open ones.
    int currentRow() const { return int(mAncestors.size()) - 1; }
    bool isSubdirectory(int row) const { return row > currentRow() && row < rowCount(); }
    // The path that the entry in row opens, or an empty string past the end.
    QString pathAt(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Each level of depth moves an entry this many pixels to the right.
    static constexpr int Indent = 8;

private:
    QPixmap indented(int depth, bool open) const;

    QString mPath;
    QStringList mAncestors;       // "/" first, then each part down to the current folder
    QStringList mSubdirectories;
    QIcon mOpenIcon;
    QIcon mClosedIcon;
    QSize mIconSize {16, 16};
    mutable QHash<int, QPixmap> mPixmaps;   // by depth * 2 + open
};
