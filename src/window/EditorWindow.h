#pragma once

#include "window/commands/EditorActions.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

class CompareCommands;
class EditCommands;
class EditorArea;
class EditorStatusBar;
class LayoutFacts;
class FileCommands;
class LayoutComparison;
class LayoutDocument;
class PictureReports;
class PictureSet;
class PointerTools;
class RecoveryKeeper;

// The editor's one window: the menu bar above the client area (EditorArea)
// with the grid, the tool palettes, the start settings and the file panel,
// and the status bar's two rows below it.
// It puts the parts together: the document, the pointer tools and the
// pictures, which the area's views show; the actions of the menus, which
// the file commands and the edit commands run; and the keeping of unsaved
// work for recovery.
class EditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Creates every control in its place, then reads the pictures from the
    // current folder and shows the empty layout.
    explicit EditorWindow(QWidget *parent = nullptr);
    ~EditorWindow() override;

    // Shows what start-up could not do (pictures, the start folder), if
    // anything. Runs once the window is on the screen.
    void reportStartupProblems();

    // Ends the program when asked to by SIGTERM, SIGHUP or SIGINT, once the
    // unsaved layout is kept for recovery.
    void endOnTerminationSignals();

    // Replaces the box that tells the user of failures (pictures, files);
    // an empty function puts the real one back.
    void setReporter(std::function<void(const QString &text)> reporter);

    LayoutDocument &document() const { return *mDocument; }
    const PointerTools &tools() const { return *mTools; }
    FileCommands &fileCommands() const { return *mFileCommands; }
    CompareCommands &compareCommands() const { return *mCompareCommands; }
    const LayoutComparison &comparison() const { return *mComparison; }
    // The status bar's two rows.
    LayoutFacts *layoutFacts() const { return mFacts; }
    EditorStatusBar *editorStatusBar() const { return mStatusBar; }
    const EditorActions &actions() const { return mActions; }
    // The area below the menu bar, scrolled where the window is smaller.
    EditorArea *area() const { return mArea; }

    // Loads the layout that path names, as the bytes of a command line or a
    // drop give it, as File › Open Recent loads one.
    void openFile(const QByteArray &path);

    // The folder followed by a separator from which every picture is read.
    QString pictureFolder() const;

protected:
    bool event(QEvent *event) override;

private:
    // Opens the window as designed where it fits the screen, frame included;
    // otherwise as large as fits, at the top left of the screen's free area.
    void fitToScreen();
    bool fitOnceFramed(QEvent *event);
    void connectButtons();
    void connectStatus();
    void closeEvent(QCloseEvent *event) override;
    // Shows a failure of recovery once no stroke, command or box is under way.
    void reportWhenIdle(const QString &message);

    LayoutDocument *mDocument = nullptr;
    PictureSet *mPictures = nullptr;
    PictureReports *mPictureReports = nullptr;
    PointerTools *mTools = nullptr;
    LayoutComparison *mComparison = nullptr;
    LayoutFacts *mFacts = nullptr;
    EditorStatusBar *mStatusBar = nullptr;
    CompareCommands *mCompareCommands = nullptr;
    EditorArea *mArea = nullptr;
    EditorActions mActions;
    std::function<void(const QString &text)> mReport;
    // Destroyed before the document, which it keeps at the end.
    std::unique_ptr<RecoveryKeeper> mRecovery;
    FileCommands *mFileCommands = nullptr;
    QStringList mStartupMessages;
    // The frame a window manager gives the window is known only once it is
    // shown; until then the window is fitted as if it had none.
    bool mFrameKnown = false;
};
