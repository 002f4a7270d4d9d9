#pragma once

#include <QByteArray>
#include <QString>

class QImage;

// Writes bytes to path, all of them or nothing: when any step fails, nothing
// new is left at path and a file already there stays as it was. Returns
// false with *error, a sentence naming the path and the reason.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error);

// The image format that the suffix of path names among those Qt can write
// ("png", "bmp", "jpg", ...), or empty when there is none.
QByteArray pictureFormatFor(const QString &path);

// Encodes image in format and writes it to path as writeWholeFile() does.
bool writePictureFile(const QImage &image, const QString &path, const QByteArray &format, QString *error);
