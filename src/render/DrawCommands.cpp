// Drawing layouts to pictures: one to a picture named by the user, or many
// to a folder, drawn and encoded on every core.
#include "render/Commands.h"
#include "files/SystemError.h"
#include "render/OutputFile.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentMap>

#include <filesystem>

int drawLayout(const QString &layoutPath, const QString &picturePath, const DrawingSettings &settings,
               const NativeArguments &native)
{
    const QByteArray format = pictureFormatOrError(picturePath, gridPictureSize(settings.grid));
    if (format.isEmpty())
        return Failed;
    const LayoutReport report = reportLayout(layoutPath, native);
    int status = statusOf(report.result);
    if (status == Failed)
        return Failed;

    bool stoodIn = false;
    const LayoutPictures pictures = readPicturesFor(settings, {report.layout}, &stoodIn);
    if (stoodIn)
        status = qMax(status, int(DoneWithProblems));
    const QImage picture = drawGridPicture(report.layout, pictures, standardPalette(), settings.grid);
    QString error;
    if (!writePictureFile(picture, picturePath, format, &error)) {
        printError(error);
        return Failed;
    }
    return status;
}

int drawThumbnail(const QString &layoutPath, const QString &picturePath, const DrawingSettings &settings,
                  const NativeArguments &native)
{
    if (pictureIsAFolder(picturePath))
        return Failed;
    const LayoutReport report = readLayoutReport(layoutPath, native.of(layoutPath));
    // Drawn as the Load reads it, a file of another length would look like
    // a layout of scraps; a generic icon says more.
    if (report.result != LayoutReport::Result::Unreadable && report.size != LayoutFileSize) {
        printError(QStringLiteral("%1 is not a layout: %2 bytes, not %3; no picture is drawn.")
                           .arg(layoutPath)
                           .arg(report.size)
                           .arg(LayoutFileSize));
        return Failed;
    }
    printLayoutReport(layoutPath, report);
    if (report.result == LayoutReport::Result::Unreadable)
        return Failed;

    bool stoodIn = false;
    const LayoutPictures pictures = readPicturesFor(settings, {report.layout}, &stoodIn);
    const QImage picture = drawGridPicture(report.layout, pictures, standardPalette(), settings.grid);
    QString error;
    if (!writePictureFile(picture, picturePath, "png", &error)) {
        printError(error);
        return Failed;
    }
    return Done;
}

QString pictureNameFor(const QString &layoutPath)
{
    const QFileInfo layout(layoutPath);
    // A name that is all suffix, as ".lay", keeps it.
    const QString name = layout.completeBaseName().isEmpty() ? layout.fileName() : layout.completeBaseName();
    return name + QLatin1String(".png");
}

int drawLayoutsToFolder(const QStringList &layoutPaths, const QString &folder, const DrawingSettings &settings,
                        const NativeArguments &native)
{
    std::error_code made;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), made);
    if (made) {
        printError(QStringLiteral("%1 cannot be made as a folder: %2.").arg(folder, systemErrorText(made.value())));
        return Failed;
    }
    // Read one by one, so that the lines come in the order of the arguments.
    struct Drawing
    {
        Layout layout;
        QString picturePath;
        QString error;
    };
    QList<Drawing> drawings;
    int status = Done;
    for (const QString &path : layoutPaths) {
        const LayoutReport report = reportLayout(path, native);
        status = qMax(status, int(statusOf(report.result)));
        if (report.result != LayoutReport::Result::Unreadable)
            drawings.append({report.layout, QDir(folder).filePath(pictureNameFor(path)), QString()});
    }
    QList<Layout> layouts;
    for (const Drawing &drawing : std::as_const(drawings))
        layouts.append(drawing.layout);
    bool stoodIn = false;
    const LayoutPictures pictures = readPicturesFor(settings, layouts, &stoodIn);
    if (stoodIn)
        status = qMax(status, int(DoneWithProblems));

    // Drawing and encoding take nearly all of the time, and each picture is
    // its own: they run on the global thread pool, one per core.
    const QPalette palette = standardPalette();
    QtConcurrent::blockingMap(drawings, [&](Drawing &drawing) {
        const QImage picture = drawGridPicture(drawing.layout, pictures, palette, settings.grid);
        writePictureFile(picture, drawing.picturePath, "png", &drawing.error);
    });
    for (const Drawing &drawing : std::as_const(drawings)) {
        if (!drawing.error.isEmpty()) {
            printError(drawing.error);
            status = Failed;
        }
    }
    return status;
}
