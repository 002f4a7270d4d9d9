#pragma once

#include "files/FolderRead.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class DirectoryList;
class DriveList;
class FileList;
class FolderLabel;
class QLineEdit;

// The file panel: the drive, folder and file lists, the folder label and the
// name box, kept in step with one another. It says which layout file the
// user named; the commands that use it belong to the window.
//
// Each control's objectName says what it is ("driveList", "folderList",
// "fileList", "folderLabel", "nameEdit"). The panel itself draws nothing.
class FilePanel : public QWidget
{
    Q_OBJECT

public:
    explicit FilePanel(QWidget *parent = nullptr);

    // Opens the lists at the current folder, as they would open by
    // themselves. Returns what could not be read, for the user.
    QStringList start();

    // The layout path: the folder shown in the label (the whole path, however
    // the label shortens it), a separator, the name.
    QString path() const;
    // The chosen file's own bytes when its name is not valid UTF-8 and the
    // name box still shows it; otherwise empty, for the path's own bytes.
    QByteArray nativePath() const;
    // Whether a Load or Save can name a file: a name is typed or chosen (any
    // name, spaces alone included), and no folder is still being read.
    bool isReady() const;

    // While a command waits for its file: no other file can be chosen, and
    // the panel is not ready. The window, which set it, updates its
    // commands itself.
    void setBusy(bool busy);
    // The name box emptied and no file chosen, as Clear leaves them.
    void clearChoice();
    // Reads the file list again when no file of it is chosen, so that a
    // file a command has just made shows.
    void showNewFile();
    // Reads the file list again, whatever is chosen.
    void refreshFiles();
    // Reads the folder and file lists again (F5), unless a command waits or
    // a folder is being read.
    void refresh();
    // Opens folder in the lists, as a double-click on it would, with the
    // drive list on its drive. A folder that cannot be read is reported
    // (failed()) and the panel stays as it was.
    void showFolder(const QString &folder);
    // Opens folder as showFolder() does and names the file name in it, in
    // the name box and, once the list shows it, chosen in the list.
    // nameBytes: the name's own bytes when they are not valid UTF-8, else
    // empty. A folder that cannot be read leaves the panel as it was, and
    // false is returned.
    bool showFile(const QString &folder, const QString &name, const QByteArray &nameBytes = {});
    // The name in the name box, and the folder shown (as path() has them).
    QString name() const;
    QString folder() const;

    // The controls in the window's tab order.
    QList<QWidget *> tabOrder() const;

signals:
    // What isReady() says may have changed.
    void readinessChanged();
    // What path() says changed: the name box's text, by typing or by a
    // choice from the list, or the folder shown.
    void pathChanged();
    // The user double-clicked a file: the window loads it.
    void loadRequested();
    // A folder or drive could not be read; message names it and the reason.
    void failed(const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void driveChanged();
    void folderChanged();
    void folderReadingChanged(bool reading);
    void folderReadFailed(const QString &message);
    void fileChosen();
    void fileDoubleClicked();
    void showDriveOfFolder();
    // The file to choose in the list (showFile()): its name, and its bytes
    // where they are not UTF-8.
    struct NamedFile
    {
        QString name;
        QByteArray bytes;
    };
    void chooseNamedFile();
    bool chooseFile(const NamedFile &file);

    // The start folder's reads, begun before anything else so that they run
    // while the window is being built; start() shows them.
    std::optional<FolderRead> mStartFolders;
    std::optional<FolderRead> mStartFiles;
    DirectoryList *mFolderList = nullptr;
    FileList *mFileList = nullptr;
    DriveList *mDriveList = nullptr;
    FolderLabel *mFolderLabel = nullptr;
    QLineEdit *mNameEdit = nullptr;
    bool mBusy = false;
    // The file to choose once the list shows its folder.
    NamedFile mFileToChoose;
};
