#pragma once

#include "files/WholeFile.h"

#include <QByteArray>
#include <QString>

class QImage;
class QSize;

// The image format that the suffix of path names among those Qt can write
// ("png", "bmp", "jpg", ...), or empty when there is none.
QByteArray pictureFormatFor(const QString &path);

// Whether a picture of size written in format reads back at that size; an
// icon, for one, holds at most 256 x 256 pixels and shrinks what is bigger.
bool formatKeepsSize(const QByteArray &format, QSize size);

// Encodes image in format and writes it to path as writeWholeFile() does.
bool writePictureFile(const QImage &image, const QString &path, const QByteArray &format, QString *error);
