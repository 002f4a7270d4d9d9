#include "render/OutputFile.h"

#include "files/WholeFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

QByteArray pictureFormatFor(const QString &path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toUtf8();
    if (suffix.isEmpty() || !QImageWriter::supportedImageFormats().contains(suffix))
        return QByteArray();
    return suffix;
}

bool formatKeepsSize(const QByteArray &format, QSize size)
{
    // The formats Qt writes at any size this program draws; others are
    // tried with a blank picture.
    static const QByteArrayList anySize {"png", "bmp", "jpg", "jpeg", "ppm", "pgm", "pbm", "xbm", "xpm", "tif", "tiff"};
    if (anySize.contains(format))
        return true;
    QImage blank(size, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, format).write(blank))
        return false;
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize written = reader.size();
    if (written.isValid())
        return written == size;
    // Read whole, past the reader's guard against huge pictures: this one
    // is our own blank.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(0);
    const bool kept = reader.read().size() == size;
    QImageReader::setAllocationLimit(limit);
    return kept;
}

bool writePictureFile(const QImage &image, const QString &path, const QByteArray &format, QString *error)
{
    // Encoded in memory first, so that a failure of the disk is reported in
    // the system's words rather than as the encoder's.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) {
        *error = QStringLiteral("%1 cannot be written: %2.").arg(path, writer.errorString());
        return false;
    }
    return writeWholeFile(path, bytes, error);
}
