/*
 * Holds what the rendering commands share: printing to standard error, reporting a layout's
 * problems, checking a picture's name and reading the pictures, together with the check command
 * itself. Outcomes travel as an ExitStatus whose values grow with severity, so a command over many
 * files can keep the largest. The helpers that end in OrError print their own reason and return an
 * empty value, which leaves the caller only to test for empty and must not be reported a second
 * time.
 */
#include "render/Commands.h"

#include "pictures/PictureSet.h"

#include "render/OutputFile.h"
#include "render/PictureSetFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageWriter>

#include <cstdio>

void printLine(const QString &line)
{
    // qPrintable() points into a temporary that lives only to the end of this statement, so the
    // pointer must not be kept in a variable.
    std::fputs(qPrintable(line + u'\n'), stderr);
}

void printError(const QString &sentence)
{
    printLine(QCoreApplication::applicationName() + QLatin1String(": ") + sentence);
}

NativeArguments::NativeArguments(int argc, char **argv)
{
    // Starts at 1 to pass over the program's name. Arguments that decode to the same text share
    // one entry, which holds the bytes of the last of them.
    for (int i = 1; i < argc; ++i)
        mBytes.insert(QString::fromLocal8Bit(argv[i]), QByteArray(argv[i]));
}

LayoutReport reportLayout(const QString &path, const NativeArguments &native)
{
    const LayoutReport report = readLayoutReport(path, native.of(path));
    printLayoutReport(path, report);
    return report;
}

void printLayoutReport(const QString &path, const LayoutReport &report)
{
    for (const QString &problem : std::as_const(report.problems))
        printLine(path + QLatin1String(": ") + problem);
    if (report.result == LayoutReport::Result::Unreadable)
        printError(report.error);
}

ExitStatus statusOf(LayoutReport::Result result)
{
    // There is no default, so a compiler can warn when a new Result is not handled here.
    // Unreadable leaves the switch for the return below, which also gives any other value Failed.
    switch (result) {
    case LayoutReport::Result::Clean:
        return Done;
    case LayoutReport::Result::OutOfRange:
        return DoneWithProblems;
    case LayoutReport::Result::Unreadable:
        break;
    }
    return Failed;
}

bool pictureIsAFolder(const QString &picturePath)
{
    if (!QFileInfo(picturePath).isDir())
        return false;
    printError(QStringLiteral("%1 is a folder, not a picture file.").arg(picturePath));
    return true;
}

QByteArray pictureFormatOrError(const QString &picturePath, QSize size)
{
    // Asked first, so that a folder named "out.png" is told to be a folder instead of passing on
    // the strength of its suffix.
    if (pictureIsAFolder(picturePath))
        return QByteArray();
    const QByteArray format = pictureFormatFor(picturePath);
    if (format.isEmpty()) {
        QStringList formats;
        for (const QByteArray &writable : QImageWriter::supportedImageFormats())
            formats.append(QString::fromLatin1(writable));
        printError(QStringLiteral("%1: the suffix names no picture format that can be written (%2).")
                           .arg(picturePath, formats.join(QLatin1String(", "))));
        return QByteArray();
    }
    // The size is the one the caller is going to draw, so a format that cannot hold it is refused
    // before any drawing is done.
    if (!formatKeepsSize(format, size)) {
        printError(QStringLiteral("%1: the %2 format cannot hold a picture of %3 x %4 pixels.")
                           .arg(picturePath, QString::fromLatin1(format).toUpper())
                           .arg(size.width())
                           .arg(size.height()));
        return QByteArray();
    }
    return format;
}

namespace {

// The folder named with --pictures, or else the first that holds a set;
// empty after a line naming every folder looked in, when none does.
QString pictureFolderOrError(const DrawingSettings &settings)
{
    // A folder the user named is taken without asking whether it holds a set: each picture missing
    // from it is then reported by name through pictureFailed(). It is made absolute because
    // PictureSet expects that.
    if (!settings.pictureFolder.isEmpty())
        return QDir(settings.pictureFolder).absolutePath();
    const QStringList folders = pictureSetFolders(QDir::currentPath(), QCoreApplication::applicationDirPath());
    for (const QString &folder : folders) {
        if (holdsPictureSet(folder))
            return folder;
    }
    printError(QStringLiteral("no picture set in %1; the stand-in is drawn for every picture.")
                       .arg(QDir::toNativeSeparators(folders.join(QLatin1String(", ")))));
    return QString();
}

} // namespace

LayoutPictures readPicturesFor(const DrawingSettings &settings, const QList<Layout> &layouts, bool *stoodIn)
{
    const QString folder = pictureFolderOrError(settings);
    *stoodIn = folder.isEmpty();
    if (folder.isEmpty()) {
        // The current folder holds none of the pictures: each stands in,
        // as the line above has said, without a line of its own.
        PictureSet none(QDir::currentPath());
        return readLayoutPictures(none, layouts);
    }
    PictureSet pictures(folder);
    // Connected before the reading below, since the signal is emitted from inside each load. The
    // slot runs directly in that call, so *stoodIn is final when readLayoutPictures() returns. The
    // references it captures last long enough because the connection ends with pictures.
    QObject::connect(&pictures, &PictureSet::pictureFailed, [&](const QString &name, const QString &reason) {
        printError(QStringLiteral("%1 %2; the stand-in is drawn in its place.")
                           .arg(QDir::toNativeSeparators(pictures.folder() + name), reason));
        *stoodIn = true;
    });
    return readLayoutPictures(pictures, layouts);
}

int checkLayouts(const QStringList &paths, const NativeArguments &native, int countCode)
{
    int status = Done;
    for (const QString &path : paths) {
        const LayoutReport report = reportLayout(path, native);
        // Keeps the worst status so far: files that give 0, 2 and 1 in turn end in 2. An
        // unreadable file does not stop the ones after it from being checked.
        status = qMax(status, int(statusOf(report.result)));
        // Without a cell code to count there is nothing to compare, and an unreadable file has no
        // layout to count in.
        if (!Layout::isCellCode(countCode) || report.result == LayoutReport::Result::Unreadable)
            continue;
        const int counted = codeCounts(report.layout)[size_t(countCode)];
        // With 148 cells of the code and a perfect count of 150, the line is printed and a status
        // of Done rises to DoneWithProblems, while an earlier Failed stays.
        if (counted != report.layout.perfectCount) {
            printLine(QStringLiteral("%1: %2 cells of code %3, but the perfect count is %4")
                              .arg(path)
                              .arg(counted)
                              .arg(countCode)
                              .arg(report.layout.perfectCount));
            status = qMax(status, int(DoneWithProblems));
        }
    }
    return status;
}
