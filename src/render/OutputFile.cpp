#include "render/OutputFile.h"

#include "files/SystemError.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace {

// A short write is not an error of its own; the write after it says why.
bool writeAll(QIODevice &device, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 wrote = device.write(bytes.constData() + done, bytes.size() - done);
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

} // namespace

QByteArray pictureFormatFor(const QString &path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toUtf8();
    if (suffix.isEmpty() || !QImageWriter::supportedImageFormats().contains(suffix))
        return QByteArray();
    return suffix;
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // The bytes go to a new file beside path, which replaces path only once
    // all of them are on the disk; otherwise the new file is removed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(file, bytes)) {
        *error = QStringLiteral("%1 cannot be written: %2.").arg(path, file.errorString());
        return false;
    }
    // commit() syncs too, but takes no notice of a sync that fails: a disk
    // that loses the bytes would pass for a file written.
    if (::fsync(file.handle()) != 0) {
        *error = QStringLiteral("%1 cannot be written: %2.").arg(path, systemErrorText(errno));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = QStringLiteral("%1 cannot be written: %2.").arg(path, file.errorString());
        return false;
    }
    return true;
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
