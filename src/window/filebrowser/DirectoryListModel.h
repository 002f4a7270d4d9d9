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
    // While path is being read: the folders from the root down to path, then
    // one entry that says so and opens nothing. path() stays the folder
    // listed before, whose rows clearReading() brings back.
    void setReading(const QString &path);
    void clearReading();
    bool isReading() const { return !mReadingPath.isEmpty(); }
    // The pictures of an open and a closed folder, drawn at size.
    void setIcons(const QIcon &open, const QIcon &closed, const QSize &size);

    QString path() const { return mPath; }
    // The row of the current folder: the last of the open ones.
    int currentRow() const { return int(mAncestors.size()) - 1; }
    // The path that the entry in row opens, or an empty string past the end.
    QString pathAt(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Each level of depth moves an entry this many pixels to the right.
    static constexpr int Indent = 8;

private:
    enum class Picture { Closed, Open, None };
    // The folder's picture (or none) depth steps in.
    QPixmap indented(int depth, Picture picture) const;

    QString mPath;
    QStringList mAncestors;       // "/" first, then each part down to the current folder
    QStringList mSubdirectories;
    QString mReadingPath;
    QStringList mKeptSubdirectories;   // the listing's, while a folder is being read
    QIcon mOpenIcon;
    QIcon mClosedIcon;
    QSize mIconSize {16, 16};
    mutable QHash<int, QPixmap> mPixmaps;   // by depth * 3 + picture
};
