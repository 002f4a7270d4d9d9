#pragma once

#include "layout/LayoutCodec.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class FilePanel;
class LayoutDocument;
class LoadDialogue;
class QCheckBox;
class QWidget;
class RecoveryKeeper;
struct EditorActions;
struct LayoutFileContent;
struct LayoutHome;
struct LoadedFile;

// The File menu's commands on the layout the file panel names: Load, Save,
// Clear and Recovered Layouts. Load and Save do their file work away from
// the window; while one waits, no other command and no other file can be
// chosen. Load and Save are enabled while the panel names a file and no
// command waits. Failures are reported to the user; nothing is returned.
class FileCommands : public QObject
{
    Q_OBJECT

public:
    // window is the parent of the boxes and shows the busy cursor while a
    // command waits; warnings is the "Show warnings on weird values" box.
    FileCommands(QWidget *window, const EditorActions &actions, LayoutDocument &document, FilePanel *panel,
                 QCheckBox *warnings, RecoveryKeeper &recovery, std::function<void(const QString &text)> report);
    ~FileCommands() override;

    // Replaces the reader's boxes, so that tests answer them from a script;
    // nullptr puts the real ones back.
    void setMessageBoxes(LayoutReadDialogue *boxes);

    // Load and Clear are each one step of the history.
    void loadLayout();
    // Loads the layout at path as Load does, from outside the file panel (the
    // command line, a drop, File › Open Recent): the panel opens the file's
    // folder and names it. A missing file is reported, never made. An empty
    // nativePath stands for path's own bytes.
    void openFile(const QString &path, const QByteArray &nativePath = {});
    // The same with path as the bytes of a command line or a drop give it.
    void openFileBytes(const QByteArray &path);
    void saveLayout();
    void clearLayout();

    // The layout path that the file panel names.
    QString layoutPath() const;
    bool isWaiting() const { return mWaiting; }

    // Whether the window may close now. A save that has not finished is no
    // save: the user decides whether to wait, and then the window closes
    // once the save has ended well.
    bool mayClose();

signals:
    // The file the layout was last loaded from or saved to, or none (an
    // empty path) after a Clear or a Load that cleared.
    void layoutFileChanged(const QString &path);
    // A command's result, to show for a moment: "Saved stage.lay".
    void done(const QString &result);

private:
    void connectRecovery(const EditorActions &actions);
    void setWaiting(bool waiting);
    void applyLoaded(const QString &path, const LoadedFile &loaded);
    void offerHome(const LayoutHome &home);
    void tellRecoveryHome();
    // Whether path names a file in the folder of recovered layouts.
    bool isRecoveryFolder(const QString &path) const;
    void fillRecentMenu();
    // Whether the save may write over the file it found at path: a file
    // this editor last loaded or saved there, unchanged, or one the user
    // agrees to replace.
    bool mayReplace(const QString &path, const LayoutFileContent &existing);
    void writeLayout(const QString &path, const QByteArray &nativePath, const Layout &layout);
    // After a Clear, or a Load that cleared: the name box empty, so that no
    // Save goes over the file by accident, and Load off.
    void forgetFile();
    // Load and Save need a name, and a folder, which a folder still being
    // read is not yet; and neither runs while a command waits.
    void updateCommands();

    QWidget *mWindow;
    const EditorActions &mActions;
    LayoutDocument &mDocument;
    FilePanel *mPanel;
    QCheckBox *mWarnings;
    RecoveryKeeper &mRecovery;
    std::function<void(const QString &text)> mReport;
    std::unique_ptr<LoadDialogue> mOwnBoxes;
    LayoutReadDialogue *mBoxes = nullptr;

    // A Load or Save is waiting for its file; the path a Save writes to.
    bool mWaiting = false;
    QString mSavingTo;
    // The window closes once the save has ended, as the user chose.
    bool mCloseWhenSaved = false;
    // The file this editor last loaded or saved: its path, length and the
    // bytes a Load reads of it.
    struct KnownFile
    {
        QString path;
        qint64 size = -1;
        QByteArray bytes;
    };
    KnownFile mKnownFile;
};
