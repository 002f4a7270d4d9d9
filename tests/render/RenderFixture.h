#pragma once

// What the tests of tessary-render share: a picture set of solid colours,
// whose pixels a test can work out, and the program run as a user runs it.
#include "pictures/PictureSet.h"
#include "support/FileBytes.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStringList>

#include <array>

inline const std::array<QColor, 6> CellColours = {
    QColor(200, 0, 0), QColor(0, 160, 0), QColor(0, 0, 200),
    QColor(220, 220, 0), QColor(0, 200, 200), QColor(90, 90, 90),
};
inline const std::array<QColor, 4> MarkerColours = {
    QColor(128, 0, 255), QColor(255, 128, 0), QColor(0, 128, 128), QColor(128, 64, 0),
};
// The marker of orientation 3 is larger than a cell, and shows at its own size.
constexpr int LargeMarkerSide = 30;

inline QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QImage solid(int side, QColor colour)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Picture 5 is 2 x 2 pixels, its own colour at the top left and bottom
// right and white elsewhere: stretched without smoothing, each of its pixels
// fills a quarter of the cell.
inline QColor colourOfFive(int x, int y)
{
    return (x < 12) == (y < 12) ? CellColours[5] : QColor(Qt::white);
}

// The picture set, as PNG files under the set's names (the editor knows a
// picture by its content). Cell pictures 0 to 4 are solid. Markers 0 to 2
// are a cell high, their lower half transparent; marker 3 is solid and
// larger than a cell.
inline void writePictureSet(const QString &folder)
{
    for (int code = 0; code <= 4; ++code)
        writeFile(folder + u'/' + PictureSet::cellPictureName(code), pngBytes(solid(24, CellColours[size_t(code)])));
    QImage five = solid(2, Qt::white);
    five.setPixelColor(0, 0, CellColours[5]);
    five.setPixelColor(1, 1, CellColours[5]);
    writeFile(folder + u'/' + PictureSet::cellPictureName(5), pngBytes(five));
    writeFile(folder + u'/' + PictureSet::startToolPictureName(), pngBytes(solid(24, Qt::white)));
    for (int k = 0; k < 3; ++k) {
        QImage marker = solid(24, Qt::transparent);
        QPainter(&marker).fillRect(0, 0, 24, 12, MarkerColours[size_t(k)]);
        writeFile(folder + u'/' + PictureSet::orientationPictureName(k), pngBytes(marker));
    }
    writeFile(folder + u'/' + PictureSet::orientationPictureName(3),
              pngBytes(solid(LargeMarkerSide, MarkerColours[3])));
}

struct Run
{
    int status = -1;
    QStringList lines;   // standard error
    QByteArray output;   // standard output
};

// Runs program in folder with neither a display nor a platform named, input
// on its standard input, in environment.
inline Run run(const QString &folder, const QString &program, const QStringList &arguments,
               const QByteArray &input = {},
               QProcessEnvironment environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    Run finished;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return finished;
    finished.status = process.exitCode();
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    finished.lines = errors.split(u'\n', Qt::SkipEmptyParts);
    finished.output = process.readAllStandardOutput();
    return finished;
}

// tessary-render itself, which the test target names.
inline Run render(const QString &folder, const QStringList &arguments, const QByteArray &input = {},
                  const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    return run(folder, QStringLiteral(TESSARY_RENDER), arguments, input, environment);
}

