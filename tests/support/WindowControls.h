/*
 * Looks up the editor window's controls once, at construction, and keeps plain pointers to them
 * for tests to use. The lookups are default member initialisers, so they run in declaration order,
 * through find() for single controls and paletteOptions() for the tool buttons. Since find() does
 * not return null, tests can use its results without checking. The window must have created its
 * controls beforehand, and the pointers hold only as long as those widgets exist; nothing here
 * owns them.
 */
#pragma once

#include "window/controls/NumberList.h"
#include "window/controls/ToolPalette.h"
#include "window/filebrowser/DirectoryList.h"
#include "window/filebrowser/DriveList.h"
#include "window/filebrowser/FileList.h"
#include "window/grid/GridView.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <cstdio>
#include <cstdlib>

// The editor window's controls, found by their object names. A control that
// is missing ends the test program at once.
struct WindowControls
{
    explicit WindowControls(const QWidget &window) : mWindow(window) {}

private:
    // First, so that the controls below can be found through it.
    const QWidget &mWindow;

public:
    GridView *grid = find<GridView>("grid");
    QPushButton *loadButton = find<QPushButton>("loadButton");
    QPushButton *saveButton = find<QPushButton>("saveButton");
    QPushButton *exitButton = find<QPushButton>("exitButton");
    QPushButton *clearButton = find<QPushButton>("clearButton");
    QCheckBox *warningsCheck = find<QCheckBox>("warningsCheck");
    QCheckBox *gridLinesCheck = find<QCheckBox>("gridLinesCheck");
    QCheckBox *clickAndDrawCheck = find<QCheckBox>("clickAndDrawCheck");
    // In each palette array the position is the tool number, so leftPalette[0] is the button for
    // tool 0.
    std::array<QToolButton *, 7> leftPalette = paletteOptions("leftToolPalette");
    std::array<QToolButton *, 7> wheelPalette = paletteOptions("wheelToolPalette");
    std::array<QToolButton *, 7> rightPalette = paletteOptions("rightToolPalette");
    // Position 0 is up, 1 left, 2 down and 3 right.
    std::array<QToolButton *, 4> orientationOptions {
        find<QToolButton>("orientationUp"), find<QToolButton>("orientationLeft"),
        find<QToolButton>("orientationDown"), find<QToolButton>("orientationRight")};
    NumberList *columnList = find<NumberList>("startColumnList");
    NumberList *rowList = find<NumberList>("startRowList");
    NumberList *perfectList = find<NumberList>("perfectList");
    DriveList *driveList = find<DriveList>("driveList");
    DirectoryList *folderList = find<DirectoryList>("folderList");
    FileList *fileList = find<FileList>("fileList");
    QLabel *folderLabel = find<QLabel>("folderLabel");
    QLineEdit *nameEdit = find<QLineEdit>("nameEdit");

private:
    template <typename T>
    T *find(const QString &name) const
    {
        // findChild() searches the whole tree below the window and matches type as well as name,
        // so a control that has the right name but another class counts as missing.
        T *found = mWindow.findChild<T *>(name);
        if (!found) {
            // Written to stderr, which is not fully buffered, because abort() need not flush open
            // streams and the message could be lost.
            std::fprintf(stderr, "The window has no control %s\n", qPrintable(name));
            std::abort();
        }
        return found;
    }

    std::array<QToolButton *, 7> paletteOptions(const char *name) const
    {
        std::array<QToolButton *, 7> found {};
        auto *palette = find<ToolPalette>(QLatin1String(name));
        // StartPositionTool is included and must not exceed 6, the last slot of the array; with a
        // smaller value the remaining slots would stay null.
        for (int tool = 0; tool <= StartPositionTool; ++tool)
            found[size_t(tool)] = palette->option(tool);
        return found;
    }
};
