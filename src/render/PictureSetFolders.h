#pragma once

#include <QString>
#include <QStringList>

// Where tessary-render reads the picture set when no --pictures names a
// folder, in this order: the current folder, so that a folder of layouts
// with its own pictures draws with them; the installed sets in the data
// folders, $XDG_DATA_HOME (~/.local/share by default) and then each of
// $XDG_DATA_DIRS (/usr/local/share:/usr/share by default), each followed by
// tessary/pictures; last the set installed with the program itself, which
// the build names relative to the program's folder, so that an install
// under any prefix finds its own.
//
// Each folder absolute, "/" separated, once.
QStringList pictureSetFolders(const QString &currentFolder, const QString &programFolder);

// Whether folder holds a picture set: at least one of its eleven pictures
// is a file there. The others then stand in as they do for a set named
// with --pictures, each with its own line.
bool holdsPictureSet(const QString &folder);
