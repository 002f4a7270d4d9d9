#include "pictures/PictureLoader.h"

#include "files/SystemError.h"

#include <QBuffer>
#include <QImageReader>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads the whole of a regular file. O_NONBLOCK keeps a FIFO from stalling
// the open; fstat then refuses anything that is not a regular file before a
// single byte is read.
bool readRegularFile(const QByteArray &path, qint64 limit, QByteArray *bytes, QString *error)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *error = QStringLiteral("cannot be opened: %1").arg(systemErrorText(errno));
        return false;
    }
    struct stat info {};
    bool ok = false;
    if (::fstat(fd, &info) != 0) {
        *error = QStringLiteral("cannot be read: %1").arg(systemErrorText(errno));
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
                *error = QStringLiteral("cannot be read: %1").arg(systemErrorText(errno));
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

QImage PictureLoader::load(const QByteArray &path, QString *error)
{
    if (!readRegularFile(path, MaxFileBytes, &mBytes, error))
        return {};
    if (const QImage *kept = findDecoded(mBytes))
        return *kept;
    QImage image = decode(mBytes, error);
    if (!image.isNull())
        keep(image);
    return image;
}

const QImage *PictureLoader::findDecoded(const QByteArray &bytes)
{
    for (auto kept = mDecoded.begin(); kept != mDecoded.end(); ++kept) {
        if (kept->bytes.size() == bytes.size()
            && std::memcmp(kept->bytes.constData(), bytes.constData(), size_t(bytes.size())) == 0) {
            mDecoded.splice(mDecoded.begin(), mDecoded, kept);
            return &mDecoded.front().image;
        }
    }
    return nullptr;
}

void PictureLoader::keep(const QImage &image)
{
    // A copy of its own: mBytes is read into again.
    mDecoded.push_front(Decoded {QByteArray(mBytes.constData(), mBytes.size()), image});
    mKeptBytes += mDecoded.front().cost();
    // The newest always stays, so that a Load showing one picture a thousand
    // times decodes it once.
    while (mKeptBytes > MaxKeptBytes && mDecoded.size() > 1) {
        mKeptBytes -= mDecoded.back().cost();
        mDecoded.pop_back();
    }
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
