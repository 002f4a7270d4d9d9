#pragma once

#include <QListView>
#include <QSet>
#include <QString>

class DirectoryListModel;

// The directory list: the folders from the root down to the current one, then
// the current folder's subfolders. A double-click or Enter on any entry opens
// it, so the user goes up and down. Reads only when told or when the user
// opens an entry, synchronously; nothing watches the folder.
class DirectoryList : public QListView
{
    Q_OBJECT

public:
    explicit DirectoryList(QWidget *parent = nullptr);

    // The current folder: absolute, clean, "/" separated; empty at first.
    QString path() const;
    // Reads path and shows it. On failure leaves everything as it was and
    // returns false with error naming the folder and the system's reason.
    // Emits pathChanged when the path differs from the one before.
    bool setPath(const QString &path, QString *error = nullptr);
    // Reads the current folder again, if there is one; emits nothing.
    bool refresh(QString *error = nullptr);

    int count() const;
    // The text and the path of the entry in row.
    QString entryText(int row) const;
    QString entryPath(int row) const;
    int currentFolderRow() const;

signals:
    void pathChanged(const QString &path);
    // The folder the user opened could not be read; the list is unchanged.
    void openFailed(const QString &message);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void open(int row);

    DirectoryListModel *mModel = nullptr;
    QSet<int> mUndecodable;   // rows of subfolders whose names are not valid UTF-8
};
