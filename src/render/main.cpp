// tessary-render: draws a layout file as the editor's grid shows it, or
// checks layout files, from the command line and without a display.

#include "pictures/PictureSet.h"
#include "render/GridPicture.h"
#include "render/LayoutReport.h"
#include "render/PictureFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QImageWriter>

#include <cstdio>

namespace {

enum ExitStatus {
    Done = 0,              // everything drawn or checked, every value in range
    DoneWithProblems = 1,  // done, but a value was out of range or a picture stood in
    Failed = 2,            // a file could not be read or written, or the arguments are wrong
};

void printLine(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stderr);
}

void printError(const QString &sentence)
{
    printLine(QCoreApplication::applicationName() + QLatin1String(": ") + sentence);
}

// The bytes of each argument as the shell gave them, by its decoded text:
// a name that is not valid UTF-8 does not survive the decoding.
class NativeArguments
{
public:
    NativeArguments(int argc, char **argv)
    {
        for (int i = 1; i < argc; ++i)
            mBytes.insert(QString::fromLocal8Bit(argv[i]), QByteArray(argv[i]));
    }
    QByteArray of(const QString &argument) const { return mBytes.value(argument); }

private:
    QHash<QString, QByteArray> mBytes;
};

QString writableFormats()
{
    QStringList formats;
    for (const QByteArray &format : QImageWriter::supportedImageFormats())
        formats.append(QString::fromLatin1(format));
    return formats.join(QLatin1String(", "));
}

int usageError(QString sentence)
{
    if (!sentence.endsWith(u'.'))
        sentence += u'.';
    printError(sentence + QLatin1String(" See --help."));
    return Failed;
}

// Reads one layout file and prints its problems, each line led by its path.
LayoutReport reportLayout(const QString &path, const NativeArguments &native)
{
    LayoutReport report = readLayoutReport(path, native.of(path));
    for (const QString &problem : std::as_const(report.problems))
        printLine(path + QLatin1String(": ") + problem);
    if (report.result == LayoutReport::Result::Unreadable)
        printError(report.error);
    return report;
}

ExitStatus statusOf(LayoutReport::Result result)
{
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

int checkLayouts(const QStringList &paths, const NativeArguments &native)
{
    int status = Done;
    for (const QString &path : paths)
        status = qMax(status, int(statusOf(reportLayout(path, native).result)));
    return status;
}

int renderLayout(const QString &layoutPath, const QString &picturePath, const QString &pictureFolder,
                 const GridPictureOptions &options, const NativeArguments &native)
{
    const QByteArray format = pictureFormatFor(picturePath);
    if (format.isEmpty()) {
        printError(QStringLiteral("%1: the suffix names no picture format that can be written (%2).")
                           .arg(picturePath, writableFormats()));
        return Failed;
    }
    const LayoutReport report = reportLayout(layoutPath, native);
    int status = statusOf(report.result);
    if (status == Failed)
        return Failed;

    PictureSet pictures(QDir(pictureFolder).absolutePath());
    QObject::connect(&pictures, &PictureSet::pictureFailed, [&](const QString &name, const QString &reason) {
        printError(QStringLiteral("%1 %2; the stand-in is drawn in its place.")
                           .arg(QDir::toNativeSeparators(pictures.folder() + name), reason));
        status = qMax(status, int(DoneWithProblems));
    });
    const QImage picture = drawGridPicture(report.layout, pictures, standardPalette(), options);

    QString error;
    if (!writePictureFile(picture, picturePath, format, &error)) {
        printError(error);
        return Failed;
    }
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessary-render"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARY_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
            "Draws a layout file as the Tessary editor's grid shows it, or checks layout files:\n"
            "  tessary-render [--pictures DIR] [--grid] [--scale N] LAYOUT PICTURE\n"
            "  tessary-render --check LAYOUT...\n"
            "Exit status: 0 done, 1 done but a value was out of range or a picture stood in,\n"
            "2 a file could not be read or written, or the arguments are wrong."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption picturesOption(QStringLiteral("pictures"),
            QStringLiteral("Reads the picture set from DIR (default: the current folder)."),
            QStringLiteral("DIR"), QStringLiteral("."));
    const QCommandLineOption gridOption(QStringLiteral("grid"), QStringLiteral("Draws the grid lines."));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
            QStringLiteral("Draws every pixel N x N, N from 1 to %1 (default 1).").arg(MaxGridPictureScale),
            QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption checkOption(QStringLiteral("check"),
            QStringLiteral("Reads each LAYOUT and names its values out of range; draws nothing."));
    parser.addOptions({picturesOption, gridOption, scaleOption, checkOption});
    parser.addPositionalArgument(QStringLiteral("layout"), QStringLiteral("The layout file to read."),
                                 QStringLiteral("LAYOUT"));
    parser.addPositionalArgument(QStringLiteral("picture"),
            QStringLiteral("The picture to write; its suffix picks the format (png, bmp, ppm, jpg, ...)."),
            QStringLiteral("PICTURE"));

    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    if (parser.isSet(helpOption))
        parser.showHelp(Done);
    if (parser.isSet(versionOption))
        parser.showVersion();

    const QStringList arguments = parser.positionalArguments();
    const NativeArguments native(argc, argv);
    if (parser.isSet(checkOption)) {
        if (parser.isSet(picturesOption) || parser.isSet(gridOption) || parser.isSet(scaleOption))
            return usageError(QStringLiteral("--check draws nothing: --pictures, --grid and --scale do not go with it."));
        if (arguments.isEmpty())
            return usageError(QStringLiteral("--check needs at least one LAYOUT."));
        return checkLayouts(arguments, native);
    }

    if (arguments.size() != 2)
        return usageError(QStringLiteral("Give one LAYOUT and one PICTURE."));
    GridPictureOptions options;
    options.gridLines = parser.isSet(gridOption);
    bool isNumber = false;
    options.scale = parser.value(scaleOption).toInt(&isNumber);
    if (!isNumber || options.scale < 1 || options.scale > MaxGridPictureScale)
        return usageError(QStringLiteral("--scale takes a whole number from 1 to %1, not \"%2\".")
                                  .arg(MaxGridPictureScale)
                                  .arg(parser.value(scaleOption)));
    return renderLayout(arguments[0], arguments[1], parser.value(picturesOption), options, native);
}
