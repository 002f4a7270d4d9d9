#pragma once

#include "files/WholeFile.h"

#include <QByteArray>
#include <QString>

class QImage;

// The image format that the suffix of path names among those Qt can write
// ("png", "bmp", "jpg", ...), or empty when there is none.
QByteArray pictureFormatFor(const QString &path);

// Encodes image in format and writes it to path as writeWholeFile() does.
bool writePictureFile(const QImage &image, const QString &path, const QByteArray &format, QString *error);
