/*
 * Holds one descriptor from open until close or discard, and reads and writes through it at two
 * separate positions. Both readByte and write need an open that succeeded. Reading goes through a
 * buffer that fillBuffer refills, while write goes straight to the file, so neither moves the
 * other's position. A failing open reports through its error argument, later failures through
 * mError. Only close flushes and reports; discard may still follow it, because the path and
 * mCreated outlive the descriptor.
 */
#include "layout/LayoutFileHandle.h"

#include "files/SystemError.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a name that is not a regular file is, for the message.
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

// These errors forbid writing but may still allow reading, such as EROFS for a file on a read-only
// mount.
bool mayFallBackToReading(int error)
{
    return error == EACCES || error == EROFS || error == EPERM || error == ETXTBSY;
}

// O_NONBLOCK matters when a FIFO takes the name's place after the stat check: the open must not
// wait for a peer.
constexpr int OpenFlags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

} // namespace

LayoutFileHandle::~LayoutFileHandle()
{
    if (mFd >= 0)
        ::close(mFd);
}

bool LayoutFileHandle::open(const QString &path, Purpose purpose, QString *error)
{
    return open(path, QByteArray(), purpose, error);
}

bool LayoutFileHandle::open(const QString &path, const QByteArray &nativePath, Purpose purpose, QString *error)
{
    mPath = path;
    mNativePath = nativePath.isEmpty() ? QFile::encodeName(path) : nativePath;
    const QByteArray &name = mNativePath;
    // Look before opening: opening a device or a FIFO can have effects of
    // its own, and nothing should be created in place of such a name.
    struct stat info {};
    // Both texts go into one arg call, so a path that itself contains %2 is left as it is.
    if (::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        *error = QStringLiteral("%1 is %2, not a layout file.").arg(path, kindOf(info.st_mode));
        return false;
    }

    if (purpose == Purpose::Inspect) {
        mFd = ::open(name.constData(), O_RDONLY | OpenFlags);
    } else {
        // O_EXCL tells a file made here from one that was there already, which mCreated must
        // record before discard may unlink anything. EEXIST is the ordinary case of an existing
        // file and leads to an open without O_CREAT.
        mFd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | OpenFlags, 0666);
        mCreated = mFd >= 0;
        if (mFd < 0 && errno == EEXIST)
            mFd = ::open(name.constData(), O_RDWR | OpenFlags);
    }
    int failure = errno;
    if (mFd < 0 && purpose == Purpose::Load && mayFallBackToReading(failure)) {
        mFd = ::open(name.constData(), O_RDONLY | OpenFlags);
        // A missing name that could not be created: the reason is why it
        // could not be created, not that it is missing.
        if (mFd < 0 && errno != ENOENT)
            failure = errno;
    }
    if (mFd < 0) {
        *error = QStringLiteral("%1 cannot be opened: %2.").arg(path, systemErrorText(failure));
        return false;
    }

    // The name may have changed into something else between the look and
    // the open.
    if (::fstat(mFd, &info) != 0 || !S_ISREG(info.st_mode)) {
        *error = QStringLiteral("%1 is %2, not a layout file.").arg(path, kindOf(info.st_mode));
        ::close(mFd);
        // Marks the handle as closed, so that the destructor does not close the same number again.
        mFd = -1;
        return false;
    }
    mSize = info.st_size;
    return true;
}

bool LayoutFileHandle::fillBuffer()
{
    mBuffer.resize(4096);
    mBufferPosition = 0;
    for (;;) {
        const ssize_t got = ::pread(mFd, mBuffer.data(), size_t(mBuffer.size()), mReadPosition);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            mError = QStringLiteral("%1 cannot be read: %2.").arg(mPath, systemErrorText(errno));
            mBuffer.clear();
            return false;
        }
        mBuffer.resize(got);
        // A file of 5000 bytes normally gives 4096, then 904, then 0; only the 0 marks the end,
        // since a short read alone does not prove it.
        mReadPosition += got;
        mAtEnd = got == 0;
        return true;
    }
}

bool LayoutFileHandle::readByte(std::uint8_t &byte)
{
    if (mBufferPosition >= mBuffer.size() && !mAtEnd && !fillBuffer())
        return false;
    // Nothing in the buffer even after a refill means the end: from here on zeros follow without
    // another read.
    if (mBufferPosition >= mBuffer.size()) {
        byte = 0;
        return true;
    }
    byte = std::uint8_t(mBuffer[mBufferPosition++]);
    return true;
}

bool LayoutFileHandle::write(const std::uint8_t *data, std::size_t size)
{
    // posix_fallocate returns its error number instead of setting errno. It may lengthen the file
    // but never shortens it. A size of 0 gives EINVAL, which is let through, and the loop then
    // writes nothing.
    const int reserved = ::posix_fallocate(mFd, mWritePosition, off_t(size));
    // A file system that cannot reserve room still gets a plain write.
    if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
        mError = QStringLiteral("%1 cannot be written: %2.").arg(mPath, systemErrorText(reserved));
        return false;
    }
    std::size_t done = 0;
    while (done < size) {
        // pwrite may take fewer bytes than asked: when 600 of 1000 are taken, the next call writes
        // the other 400, 600 further on.
        const ssize_t wrote = ::pwrite(mFd, data + done, size - done, mWritePosition + off_t(done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0) {
            mError = QStringLiteral("%1 cannot be written: %2.").arg(mPath, systemErrorText(errno));
            return false;
        }
        done += size_t(wrote);
    }
    mWritePosition += off_t(size);
    mWritten = true;
    return true;
}

bool LayoutFileHandle::close()
{
    if (mFd < 0)
        return true;
    bool ok = true;
    if (mWritten && ::fsync(mFd) != 0) {
        mError = QStringLiteral("%1 cannot be written: %2.").arg(mPath, systemErrorText(errno));
        ok = false;
    }
    // The descriptor is closed even after a failed fsync, and the first error is the one kept.
    if (::close(mFd) != 0 && ok) {
        mError = QStringLiteral("%1 cannot be written: %2.").arg(mPath, systemErrorText(errno));
        ok = false;
    }
    mFd = -1;
    return ok;
}

void LayoutFileHandle::discard()
{
    if (mFd >= 0) {
        ::close(mFd);
        mFd = -1;
    }
    if (mCreated)
        ::unlink(mNativePath.constData());
    // A second discard then leaves alone whatever bears the name by that time.
    mCreated = false;
}
