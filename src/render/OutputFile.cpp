#include "render/OutputFile.h"

#include "files/WholeFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

QByteArray pictureFormatFor(const QString &path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toUtf8();
    if (suffix.isEmpty() || !QImageWriter::supportedImageFormats().contains(suffix))
        return QByteArray();
    return suffix;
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
