#pragma once

#include "files/DirectoryReader.h"
#include "files/FolderRead.h"

#include "window/filebrowser/FocusTellingListView.h"

#include <functional>

class FolderReadWaiter;
class QStringListModel;

// The file list: every file of one folder, hidden ones included, sorted by
// name, with at most one selected. It reads only when told to; nothing
// watches the folder or refreshes it behind the program's back. A folder slow
// to answer shows an entry that says it is being read, which cannot be
// selected, with the busy pointer, until it answers.
class FileList : public FocusTellingListView
{
    Q_OBJECT

public:
    explicit FileList(QWidget *parent = nullptr);

    // The folder listed: absolute, clean, "/" separated; empty at first.
    QString path() const { return mPath; }
    // Reads path and lists its files with none selected. On failure leaves
    // the list as it was and returns false with error naming the folder and
    // the system's reason. A folder slow to answer returns true at once; a
    // failure then comes as readFailed().
    bool setPath(const QString &path, QString *error = nullptr);
    // The same for a read of files begun elsewhere.
    bool setPath(FolderRead started, QString *error = nullptr);
    bool isReading() const;
    // Reads the folder again, if there is one, the same way; while a slow
    // folder is being read, that one.
    bool refresh(QString *error = nullptr);
    // While the folder list reads the folder whose files come next: the
    // list shows its "Reading…" entry instead of the files of the folder
    // before, which it shows again if that read fails (false).
    void setFolderPending(bool pending);

    int count() const;
    QString name(int index) const;
    // The name as its bytes on the disk; it differs from name() only for a
    // name that is not valid UTF-8, shown with U+FFFD.
    QByteArray nameBytes(int index) const;
    int undecodableCount() const;

    // The position of the selected file, -1 when none is.
    int selectedIndex() const;
    // The bare name of the selected file, empty when none is.
    QString selectedName() const;
    // Selects the file at index (-1: none) in code; emits nothing.
    void setSelectedIndex(int index);
    void clearSelection() { setSelectedIndex(-1); }

signals:
    // The user selected an entry, with the pointer or the keyboard: after a
    // left press on an entry, and after any other of the user's keys and
    // pointer moves that changed the selection. Never for changes in code.
    // The user can move the selection but not remove it: a press on no entry
    // and Ctrl with a click or the space bar leave it as it is.
    void fileChosen();
    // The user double-clicked with the left button: on an entry, or in the
    // list below the last one.
    void fileDoubleClicked();
    // A slow folder could not be read after all; the list is as it was.
    void readFailed(const QString &message);
    // The list shows the files of a folder just read.
    void filesShown();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // A name the list cuts short, or one whose bytes are not UTF-8, shows
    // whole as a tooltip: the latter with each such byte as \xNN.
    bool viewportEvent(QEvent *event) override;

private:
    void showReadingEntry();
    void asUser(const std::function<void()> &handle, bool pressOnEntry);
    bool showRead(FolderRead &read, QString *error);

    QStringListModel *mModel = nullptr;
    FolderReadWaiter *mReads = nullptr;
    bool mShowingReading = false;   // the list shows only the "Reading…" entry
    QString mPath;
    DirectoryReader mListing;
};
