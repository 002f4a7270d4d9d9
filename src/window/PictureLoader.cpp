#include "window/PictureLoader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Reads the whole of a regular file. O_NONBLOCK keeps a FIFO from stalling
// the open; fstat then refuses anything that is not a regular file before a
// single byte is read.
bool readRegularFile(const QByteArray &path, qint64 limit, QByteArray *bytes, QString *error)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *error = QStringLiteral("cannot be opened: %1").arg(systemReason(errno));
        return false;
    }
    struct stat info {};
    bool ok = false;
    if (::fstat(fd, &info) != 0) {
        *error = QStringLiteral("cannot be read: %1").arg(systemReason(errno));
    } else if (!S_ISREG(info.st_mode)) {
        *error = QStringLiteral("is not a regular file");
    } else if (info.st_size > limit) {
        *error = QStringLiteral("is too large for a picture (%1 bytes)").arg(info.st_size);
    } else {
        bytes->resize(qsizetype(info.st_size));
        qint64 done = 0;
        ok = true;
        while (done < bytes->size()) {
            const ssize_t got = ::read(fd, bytes->data() + done, size_t(bytes->size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                *error = QStringLiteral("cannot be read: %1").arg(systemReason(errno));
                ok = false;
                break;
            }
            if (got == 0)   // the file shrank since fstat
                break;
            done += got;
        }
        bytes->resize(qsizetype(done));
    }
    ::close(fd);
    return ok;
}

} // namespace

QImage PictureLoader::load(const QString &path, QString *error)
{
    return load(QFile::encodeName(path), error);
}

QImage PictureLoader::load(const QByteArray &nativePath, QString *error)
{
    if (!readRegularFile(nativePath, MaxFileBytes, &mBytes, error))
        return {};
    if (const QImage *kept = findDecoded(mBytes))
        return *kept;
    QImage image = decode(mBytes, error);
    if (!image.isNull()) {
        // The limit only guards against a folder whose pictures keep changing.
        if (mDecoded.size() >= 64)
            mDecoded.pop_back();
        // A copy of its own: mBytes is read into again.
        mDecoded.insert(mDecoded.begin(), Decoded {QByteArray(mBytes.constData(), mBytes.size()), image});
    }
    return image;
}

const QImage *PictureLoader::findDecoded(const QByteArray &bytes)
{
    for (const Decoded &kept : mDecoded) {
        if (kept.bytes.size() == bytes.size()
            && std::memcmp(kept.bytes.constData(), bytes.constData(), size_t(bytes.size())) == 0)
            return &kept.image;
    }
    return nullptr;
}

QImage PictureLoader::decode(const QByteArray &bytes, QString *error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A GIF file goes straight to the GIF reader: left to detect the format,
    // the reader asks, and so loads, every image plugin installed. Any other
    // file is still known by its content.
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) {
        reader.setFormat("gif");
        reader.setAutoDetectImageFormat(false);
    }
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide) {
        *error = QStringLiteral("claims a size of %1 x %2 pixels, too large for a picture")
                     .arg(size.width())
                     .arg(size.height());
        return {};
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        *error = QStringLiteral("is not a picture that can be shown (%1)").arg(reader.errorString());
        return {};
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Drawn once: a Load whose cell picture fails shows it 1024 times, and the
// grid draws each distinct image into a tile of its own.
QImage PictureLoader::standIn()
{
    static const QImage image = [] {
        QImage drawn(24, 24, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(QColor(255, 0, 255));
        QPainter painter(&drawn);
        painter.fillRect(0, 0, 12, 12, Qt::black);
        painter.fillRect(12, 12, 12, 12, Qt::black);
        painter.setPen(Qt::white);
        painter.drawRect(0, 0, 23, 23);
        return drawn;
    }();
    return image;
}
