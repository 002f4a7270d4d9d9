#pragma once

// The commands of tessary-render, each as main() runs it once its arguments
// are checked. Each prints its own lines and returns the exit status.

#include "render/GridPicture.h"
#include "render/LayoutReport.h"

#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>

enum ExitStatus {
    Done = 0,              // everything done, every value in range
    DoneWithProblems = 1,  // done, but a value was out of range or a picture stood in
    Failed = 2,            // a file could not be read or written, or the arguments are wrong
};

// The comparison's statuses, as diff(1) has them.
enum DiffStatus {
    Same = 0,
    Different = 1,
    Trouble = 2,
};

// A line on standard error.
void printLine(const QString &line);
// A sentence on standard error, led by the program's name.
void printError(const QString &sentence);

// The bytes of each argument as the shell gave them, by its decoded text:
// a name that is not valid UTF-8 does not survive the decoding.
class NativeArguments
{
public:
    NativeArguments(int argc, char **argv);
    QByteArray of(const QString &argument) const { return mBytes.value(argument); }

private:
    QHash<QString, QByteArray> mBytes;
};

// Reads one layout file as Load reads it and prints its problems, each line
// led by its path, or why it could not be read.
LayoutReport reportLayout(const QString &path, const NativeArguments &native);
// The lines of reportLayout() for a report already read.
void printLayoutReport(const QString &path, const LayoutReport &report);
ExitStatus statusOf(LayoutReport::Result result);

// Where the pictures come from and how the grid is drawn.
struct DrawingSettings
{
    // Empty: the first of pictureSetFolders() that holds a set.
    QString pictureFolder;
    GridPictureOptions grid;
};

// Whether picturePath is a folder, after a line that says so.
bool pictureIsAFolder(const QString &picturePath);

// The format that the suffix of picturePath names, or empty after a line
// that says why there is none: picturePath is a folder, its suffix names no
// format Qt writes, or the format cannot hold a picture of size (an icon
// shrinks it).
QByteArray pictureFormatOrError(const QString &picturePath, QSize size);

// Reads the pictures that layouts show from the settings' folder, printing
// each one that failed, or one line when no folder holds a set; *stoodIn
// tells whether any picture stood in.
LayoutPictures readPicturesFor(const DrawingSettings &settings, const QList<Layout> &layouts, bool *stoodIn);

// Reads each layout and prints its problems; with countCode 0 to 5, a
// layout whose number of cells of that code is not its perfect count is a
// problem too.
int checkLayouts(const QStringList &paths, const NativeArguments &native, int countCode = -1);
// Prints, for each layout that can be read, one line on standard output:
// "stage.lay: 0 812, 1 96, 2 40, 3 0, 4 60, 5 16; start 3 5 up; perfect 150",
// after its problems, as --check prints them.
int printLayoutStats(const QStringList &paths, const NativeArguments &native);
// Rewrites each layout with every cell of code from made code to, in place
// as the editor's Save writes, and prints a line for each file changed. A
// file with values out of range, or of another length, is left as it is:
// its problems are printed and it counts as DoneWithProblems, as does a file
// that could not be written.
int replaceCode(const QStringList &paths, CellCode from, CellCode to, const NativeArguments &native);
int drawLayout(const QString &layoutPath, const QString &picturePath, const DrawingSettings &settings,
               const NativeArguments &native);
// Draws a layout at settings.grid.size as a file manager asks for a
// thumbnail: as PNG, whatever the picture's name (the one it gives may have
// no suffix), and only when the file is a layout by its length. Done
// whenever the picture is written, repaired or with pictures standing in,
// since a file manager keeps no picture from a command that failed.
int drawThumbnail(const QString &layoutPath, const QString &picturePath, const DrawingSettings &settings,
                  const NativeArguments &native);
// Draws each layout to folder/NAME.png; the names must differ.
int drawLayoutsToFolder(const QStringList &layoutPaths, const QString &folder, const DrawingSettings &settings,
                        const NativeArguments &native);
// The PNG file name that drawLayoutsToFolder() gives a layout's picture.
QString pictureNameFor(const QString &layoutPath);

int printLayoutText(const QString &layoutPath, const NativeArguments &native);
// textPath "-" is standard input.
int writeLayoutFromText(const QString &textPath, const QString &layoutPath);

// picturePath may be empty: no picture is drawn then.
int diffLayouts(const QString &oldPath, const QString &newPath, const QString &picturePath,
                const DrawingSettings &settings, const NativeArguments &native);
