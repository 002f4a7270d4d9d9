#pragma once

#include "window/filebrowser/DirectoryList.h"
#include "window/filebrowser/DriveList.h"
#include "window/filebrowser/FileList.h"
#include "window/grid/GridView.h"
#include "window/controls/NumberList.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <cstdio>
#include <cstdlib>

// The editor window's controls, found by their form names as a reader of the
// form knows them. A control that is missing ends the test program at once.
struct WindowControls
{
    explicit WindowControls(const QWidget &window) : mWindow(window) {}

private:
    // First, so that the controls below can be found through it.
    const QWidget &mWindow;

public:
    GridView *grid = find<GridView>("Grid");
    QPushButton *loadButton = find<QPushButton>("Command1");
    QPushButton *saveButton = find<QPushButton>("Command2");
    QPushButton *exitButton = find<QPushButton>("Command3");
    QPushButton *clearButton = find<QPushButton>("Command5");
    QCheckBox *warningsCheck = find<QCheckBox>("Check1");
    QCheckBox *gridLinesCheck = find<QCheckBox>("Check2");
    QCheckBox *clickAndDrawCheck = find<QCheckBox>("Check3");
    std::array<QToolButton *, 7> leftPalette = options<7>("Option1");
    std::array<QToolButton *, 7> wheelPalette = options<7>("Option2");
    std::array<QToolButton *, 7> rightPalette = options<7>("Option3");
    std::array<QToolButton *, 4> orientationOptions = options<4>("Option4");
    NumberList *columnList = find<NumberList>("List1");
    NumberList *rowList = find<NumberList>("List2");
    NumberList *perfectList = find<NumberList>("List3");
    DriveList *driveList = find<DriveList>("Drive1");
    DirectoryList *folderList = find<DirectoryList>("Dir1");
    FileList *fileList = find<FileList>("File1");
    QLabel *folderLabel = find<QLabel>("Label1");
    QLineEdit *nameEdit = find<QLineEdit>("Text1");

private:
    template <typename T>
    T *find(const QString &name) const
    {
        T *found = mWindow.findChild<T *>(name);
        if (!found) {
            std::fprintf(stderr, "The window has no control %s\n", qPrintable(name));
            std::abort();
        }
        return found;
    }

    template <size_t N>
    std::array<QToolButton *, N> options(const char *name) const
    {
        std::array<QToolButton *, N> found {};
        for (size_t k = 0; k < N; ++k)
            found[k] = find<QToolButton>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(k));
        return found;
    }
};
