#pragma once

#include "files/FolderRead.h"

#include "window/filebrowser/FocusTellingListView.h"
#include <QSet>
#include <QString>

class DirectoryListModel;
class FolderReadWaiter;

// The directory list: the folders from the root down to the current one, then
// the current folder's subfolders. A double-click or Enter on any entry opens
// it, so the user goes up and down. Reads only when told or when the user
// opens an entry; nothing watches the folder.
//
// A folder is read on a thread of its own. One that answers within a moment
// is shown at once, as if read here; one that takes longer shows its path
// and an entry that says it is being read, with the busy pointer, and the
// user may go on to another folder meanwhile, which drops the slow one.
class DirectoryList : public FocusTellingListView
{
    Q_OBJECT

public:
    explicit DirectoryList(QWidget *parent = nullptr);

    // The current folder: absolute, clean, "/" separated; empty at first.
    QString path() const;
    // The same with its links resolved, as its read found them.
    QString resolvedPath() const { return mResolvedPath; }
    // Reads path and shows it. On failure leaves everything as it was and
    // returns false with error naming the folder and the system's reason.
    // Emits pathChanged when the path differs from the one before. A folder
    // slow to answer returns true at once; pathChanged, or openFailed, come
    // when it has answered.
    bool setPath(const QString &path, QString *error = nullptr);
    // The same for a read of directories begun elsewhere.
    bool setPath(FolderRead started, QString *error = nullptr);
    // Whether a slow folder is being read, and which.
    bool isReading() const;
    QString readingPath() const;
    // Reads the current folder again, if there is one; emits nothing.
    bool refresh(QString *error = nullptr);

    int count() const;
    // The text and the path of the entry in row.
    QString entryText(int row) const;
    QString entryPath(int row) const;
    int currentFolderRow() const;

signals:
    void pathChanged(const QString &path);
    // The user opened the folder shown, which is read again.
    void currentFolderOpened();
    // The folder the user opened could not be read; the list is unchanged.
    void openFailed(const QString &message);
    // A slow folder began or ended being read.
    void readingChanged(bool reading);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void open(int row);
    bool showRead(FolderRead &read, QString *error);
    void readFinished(FolderRead read);

    DirectoryListModel *mModel = nullptr;
    FolderReadWaiter *mReads = nullptr;
    QString mResolvedPath;
    QSet<int> mUndecodable;   // rows of subfolders whose names are not valid UTF-8
};
