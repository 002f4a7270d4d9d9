#!/usr/bin/env python3
"""Checks that the layers of src/ include only what they may.

Each folder of src/ is one library. A library includes its own headers and
those of the layers below it, and the Qt modules it links; only window/ (and
main.cpp) may include Qt Widgets, so render/, tessary-render's layer beside
the window, stands on the layers below without it. window/ holds widgets only: it includes none
of the headers through which a program reads folders, drives or files, since
the layers below do that for it. Inside the window, each room is a layer
of its own:

- window/filebrowser/, the file panel, stands on files/ (and pictures/ for
  its built-in icons) alone, so that it can serve another program: it knows
  nothing of layouts, the editor or the rest of the window;
- window/grid/, the grid view with its keys, its table for screen readers
  and its announcements, stands on the document, the tools and the
  pictures, and knows no other room;
- window/controls/, the palettes, the start settings, the number lists and
  the picture options, knows no other room but the file panel's one-choice
  rule and its list view that tells a screen reader of focus only with the
  keyboard, which its number lists share;
- window/commands/, the menus' actions, the file and edit commands and the
  help windows, works on the grid and the file panel, never on the window
  that holds it or on the controls;
- window/status/, the status bar, shows the document, the grid's cells and
  a comparison, and knows no other room but the grid's;
- window/ itself, the window and its client area, puts the rooms together.

    check_layers.py --qt-include DIR SRC_DIR     check the tree; exit 1 on a breach
    check_layers.py --qt-include DIR --self-test check that breaches are caught
"""

import argparse
import os
import re
import sys
import tempfile

WIDGETS_AND_BELOW = {"QtCore", "QtGui", "QtWidgets"}

# layer: (project folders it may include, Qt modules it may include)
RULES = {
    "files": ({"files"}, {"QtCore"}),
    "layout": ({"layout", "files"}, {"QtCore"}),
    "editor": ({"editor", "layout", "files"}, {"QtCore", "QtGui"}),
    "pictures": ({"pictures", "layout", "files"}, {"QtCore", "QtGui"}),
    "window": ({"window", "window/commands", "window/controls", "window/filebrowser", "window/grid",
                "window/status", "editor", "layout", "files", "pictures"}, WIDGETS_AND_BELOW),
    "window/commands": ({"window/commands", "window/filebrowser", "window/grid", "editor", "layout", "files",
                         "pictures"}, WIDGETS_AND_BELOW),
    "window/controls": ({"window/controls", "window/filebrowser", "editor", "layout"}, WIDGETS_AND_BELOW),
    "window/filebrowser": ({"window/filebrowser", "files", "pictures"}, WIDGETS_AND_BELOW),
    "window/grid": ({"window/grid", "editor", "layout", "pictures"}, WIDGETS_AND_BELOW),
    "window/status": ({"window/status", "window/grid", "editor", "layout", "pictures"}, WIDGETS_AND_BELOW),
    "render": ({"render", "editor", "pictures", "layout", "files"}, {"QtCore", "QtGui", "QtConcurrent"}),
    "main.cpp": ({"window"}, WIDGETS_AND_BELOW),
}

# Ways to read folders, drives and files, none of which the window may use itself.
SYSTEM_ACCESS = {
    "dirent.h", "fcntl.h", "unistd.h", "sys/stat.h", "sys/statvfs.h", "sys/mount.h", "stdio.h",
    "cstdio", "fstream", "filesystem",
    "QFile", "QFileInfo", "QDir", "QDirIterator", "QStorageInfo", "QFileSystemModel",
    "QFileSystemWatcher", "QImageReader", "QImageWriter", "QSaveFile", "QTemporaryFile",
    "QLockFile", "QMovie",
}

WIDGET_LAYERS = ("window", "window/commands", "window/controls", "window/filebrowser", "window/grid", "window/status",
                 "main.cpp")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def qt_module(header, qt_include):
    """The Qt module of a header such as QWidget or QtWidgets/QWidget, or None."""
    first = header.split("/")[0]
    if "/" in header:
        return first if first.startswith("Qt") else None
    if not header.startswith("Q"):
        return None
    if os.path.isdir(os.path.join(qt_include, header)):
        return header
    for module in sorted(os.listdir(qt_include)):
        if os.path.isfile(os.path.join(qt_include, module, header)):
            return module
    return "an unknown Qt module"


def layer_of(path):
    """The innermost layer whose folder holds path, a path relative to src/."""
    folders = [layer for layer in RULES if path.startswith(layer + "/")]
    return max(folders, key=len) if folders else path.split("/")[0]


def breaches(path, layer, qt_include):
    folders, modules = RULES[layer]
    with open(path, encoding="utf-8") as source:
        text = source.read()
    for quote, header in INCLUDE.findall(text):
        name = header.split("/")[-1]
        if quote == '"':
            folder = layer_of(header) if "/" in header else layer
            if folder not in folders:
                yield f"{path}: {layer} may not include \"{header}\""
            continue
        module = qt_module(header, qt_include)
        if module is not None and module not in modules:
            yield f"{path}: {layer} may not include <{header}> ({module})"
        # The program's entry prints its usage; that is all it may do with <cstdio>.
        prints_usage = layer == "main.cpp" and header == "cstdio"
        if layer in WIDGET_LAYERS and (header in SYSTEM_ACCESS or name in SYSTEM_ACCESS) and not prints_usage:
            yield f"{path}: {layer} may not read the system itself (<{header}>)"


def check(src, qt_include):
    found = []
    for layer in RULES:
        if layer == "main.cpp":
            paths = [os.path.join(src, layer)] if os.path.exists(os.path.join(src, layer)) else []
        else:
            folder = os.path.join(src, layer)
            if not os.path.isdir(folder):
                found.append(f"{folder}: the layer's folder is missing")
                continue
            # A folder inside a layer that is a layer of its own answers to its own rule.
            paths = [os.path.join(root, name) for root, _, names in os.walk(folder)
                     for name in sorted(names) if name.endswith((".h", ".cpp"))
                     and layer_of(os.path.relpath(os.path.join(root, name), src)) == layer]
        for path in paths:
            found.extend(breaches(path, layer, qt_include))
    unknown = [name for name in os.listdir(src)
               if os.path.isdir(os.path.join(src, name)) and name not in RULES]
    found.extend(f"{os.path.join(src, name)}: a folder outside every layer" for name in unknown)
    return found


# Each file of the self-test's tree, and whether the check must reject it.
SELF_TEST = {
    "files/Widget.cpp": ("#include <QtWidgets/QWidget>\n", True),
    "files/Fine.cpp": ("#include \"files/Fine.h\"\n#include <QString>\n#include <dirent.h>\n", False),
    "layout/UsesWindow.h": ("#include \"window/EditorWindow.h\"\n", True),
    "layout/Gui.cpp": ("#include <QImage>\n", True),
    "editor/Pictures.cpp": ("#include \"pictures/PictureSet.h\"\n", True),
    "pictures/Widget.cpp": ("#include <QWidget>\n", True),
    "pictures/Module.cpp": ("#include <QtWidgets>\n", True),
    "pictures/Fine.cpp": ("#include <QImage>\n#include \"files/SystemError.h\"\n", False),
    "window/ReadsFolders.cpp": ("#include <dirent.h>\n", True),
    "window/ReadsFiles.cpp": ("#include <QFile>\n", True),
    "window/Fine.cpp": ("#include <QWidget>\n#include \"files/DirectoryReader.h\"\n"
                        "#include \"window/filebrowser/FilePanel.h\"\n#include \"window/grid/GridView.h\"\n"
                        "#include \"window/controls/StartSettings.h\"\n#include \"window/commands/FileCommands.h\"\n",
                        False),
    "window/filebrowser/UsesWindow.cpp": ("#include \"window/EditorArea.h\"\n", True),
    "window/filebrowser/UsesControls.cpp": ("#include \"window/controls/Placed.h\"\n", True),
    "window/filebrowser/UsesLayout.cpp": ("#include \"layout/Layout.h\"\n", True),
    "window/filebrowser/ReadsFiles.cpp": ("#include <QFileInfo>\n", True),
    "window/filebrowser/Fine.cpp": ("#include <QListView>\n#include \"files/DirectoryReader.h\"\n"
                                    "#include \"window/filebrowser/FileList.h\"\n", False),
    "window/grid/UsesCommands.cpp": ("#include \"window/commands/EditCommands.h\"\n", True),
    "window/grid/UsesControls.cpp": ("#include \"window/controls/NumberList.h\"\n", True),
    "window/grid/ReadsFiles.cpp": ("#include <QFile>\n", True),
    "window/grid/Fine.cpp": ("#include <QWidget>\n#include \"editor/LayoutDocument.h\"\n"
                             "#include \"pictures/PictureSet.h\"\n#include \"window/grid/GridKeys.h\"\n", False),
    "window/controls/UsesGrid.cpp": ("#include \"window/grid/GridView.h\"\n", True),
    "window/controls/UsesCommands.cpp": ("#include \"window/commands/EditorActions.h\"\n", True),
    "window/controls/Fine.cpp": ("#include <QListView>\n#include \"window/filebrowser/OneChoice.h\"\n"
                                 "#include \"editor/LayoutDocument.h\"\n", False),
    "window/commands/UsesWindow.cpp": ("#include \"window/EditorWindow.h\"\n", True),
    "window/commands/UsesControls.cpp": ("#include \"window/controls/StartSettings.h\"\n", True),
    "window/commands/ReadsFolders.cpp": ("#include <dirent.h>\n", True),
    "window/commands/Fine.cpp": ("#include <QAction>\n#include \"window/grid/GridView.h\"\n"
                                 "#include \"window/filebrowser/FilePanel.h\"\n", False),
    "window/status/UsesCommands.cpp": ("#include \"window/commands/FileCommands.h\"\n", True),
    "window/status/ReadsSettings.cpp": ("#include \"files/EditorSettings.h\"\n", True),
    "window/status/Fine.cpp": ("#include <QStatusBar>\n#include \"window/grid/CellNames.h\"\n"
                               "#include \"editor/LayoutComparison.h\"\n", False),
    "render/UsesWindow.cpp": ("#include \"window/grid/GridView.h\"\n", True),
    "render/Fine.cpp": ("#include <QImageWriter>\n#include \"pictures/PictureSet.h\"\n", False),
}


def self_test(qt_include):
    with tempfile.TemporaryDirectory() as src:
        for name, (text, _) in SELF_TEST.items():
            os.makedirs(os.path.join(src, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(src, name), "w", encoding="utf-8") as out:
                out.write(text)
        reported = {line.split(":")[0][len(src) + 1:] for line in check(src, qt_include)}
    wanted = {name for name, (_, bad) in SELF_TEST.items() if bad}
    if reported != wanted:
        print("missed: " + ", ".join(sorted(wanted - reported)))
        print("wrongly reported: " + ", ".join(sorted(reported - wanted)))
        return 1
    print(f"all {len(wanted)} breaches caught, nothing else reported")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--qt-include", required=True)
    parser.add_argument("--self-test", action="store_true")
    parser.add_argument("src", nargs="?")
    args = parser.parse_args()
    if args.self_test:
        return self_test(args.qt_include)
    found = check(args.src, args.qt_include)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
