#pragma once

#include "editor/LayoutDocument.h"
#include "files/EditorSettings.h"
#include "support/ScriptedBoxes.h"
#include "support/WindowControls.h"
#include "window/EditorWindow.h"
#include "window/commands/FileCommands.h"
#include "editor/PointerTools.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <memory>

// The eleven picture files of the bundled set.
inline QStringList pictureNames()
{
    QStringList names;
    for (int k = 0; k <= 5; ++k)
        names << QStringLiteral("%1.gif").arg(k);
    names << QStringLiteral("zoduv.gif");
    for (int k = 0; k < 4; ++k)
        names << QStringLiteral("zoduv%1.gif").arg(k);
    return names;
}

inline QImage decodedPicture(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A window started in a temporary folder that holds the picture set (or
// not), with the user's reports gathered instead of shown.
struct WindowFixture
{
    explicit WindowFixture(bool withPictures = true)
    {
        QVERIFY(folder.isValid());
        if (withPictures) {
            for (const QString &name : pictureNames())
                QVERIFY(QFile::copy(QStringLiteral(TESSARY_PICTURES_DIR "/") + name, folder.filePath(name)));
        }
        previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        // Unsaved layouts and the settings are kept under the test's own folder.
        qputenv("XDG_STATE_HOME", QFile::encodeName(folder.filePath(QStringLiteral("state"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
        window = std::make_unique<EditorWindow>();
        window->setReporter([this](const QString &text) { reports << text; });
        ui = std::make_unique<WindowControls>(*window);
    }

    ~WindowFixture()
    {
        ui.reset();
        window.reset();
        // The settings written away from the window land in this folder.
        EditorSettings::waitForChanges();
        QDir::setCurrent(previous);
    }

    // Shows the window and makes it the active one; false when that fails.
    bool showActive()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        return QTest::qWaitForWindowActive(window.get());
    }

    QString picturePath(const QString &name) const { return folder.filePath(name); }
    QString recoveryFolder() const { return folder.filePath(QStringLiteral("state/tessary/recovered")); }

    QTemporaryDir folder;
    QString previous;
    std::unique_ptr<EditorWindow> window;
    std::unique_ptr<WindowControls> ui;
    QStringList reports;
};

// Keys as the window system delivers them, through the window's shortcuts.
inline void keys(EditorWindow &window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QTest::keyClick(window.windowHandle(), key, modifiers);
}

// The code of cell (column, row).
inline CellCode codeAt(const LayoutDocument &document, int column, int row)
{
    return document.cell(cellIndex(column, row));
}

// Whether the file command just run has ended, waiting for it if need be: on
// a busy machine its file work may outlast the moment the window gives it,
// and end a little later.
inline bool commandEnded(EditorWindow &window)
{
    return QTest::qWaitFor([&window] { return !window.fileCommands().isWaiting(); }, 5000);
}

// Answers each question box of the window's own (Yes and No, default No) by
// a key as it shows: Y for Yes, Esc for No; keeps the questions' texts.
class QuestionAnswerer : public QObject
{
public:
    explicit QuestionAnswerer(Qt::Key key) : mKey(key)
    {
        connect(&mTimer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->icon() != QMessageBox::Question || box->property("answered").toBool())
                return;
            box->setProperty("answered", true);
            questions << box->text();
            QTest::keyClick(box, mKey);
        });
        mTimer.start(0);
    }

    QStringList questions;

private:
    Qt::Key mKey;
    QTimer mTimer;
};

// The base of a test whose every function starts with its own window, shown
// and active, with code 3 on the left button: init() opens it, cleanup()
// closes it.
class ShownWindowTest : public QObject
{
protected:
    void openWindow()
    {
        mFixture = std::make_unique<WindowFixture>();
        QVERIFY(mFixture->showActive());
        mWindow = mFixture->window.get();
        mUi = mFixture->ui.get();
        mDocument = &mWindow->document();
        mUi->leftPalette[3]->click();
    }

    void closeWindow() { mFixture.reset(); }

    std::unique_ptr<WindowFixture> mFixture;
    EditorWindow *mWindow = nullptr;
    const WindowControls *mUi = nullptr;
    LayoutDocument *mDocument = nullptr;
};

// The base of the file commands' tests: each function starts with its own
// window, shown and active, whose reader's boxes are answered from a script
// (mBoxes, no answers unless a test sets others) and logged in mBoxLog.
class ScriptedWindowTest : public QObject
{
protected:
    void openWindow()
    {
        mFixture = std::make_unique<WindowFixture>();
        mWindow = mFixture->window.get();
        mUi = mFixture->ui.get();
        mBoxLog.clear();
        mBoxes = std::make_unique<ScriptedBoxes>(mBoxLog);
        mWindow->fileCommands().setMessageBoxes(mBoxes.get());
        QVERIFY(mFixture->showActive());
    }

    std::unique_ptr<WindowFixture> mFixture;
    EditorWindow *mWindow = nullptr;
    const WindowControls *mUi = nullptr;
    QStringList mBoxLog;
    std::unique_ptr<ScriptedBoxes> mBoxes;
};
