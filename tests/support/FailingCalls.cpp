#include "support/FailingCalls.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The calls may come from any thread; only SyncWaits is set while one runs.
std::atomic<FailingCall> failing = FailingCall::Nothing;
std::mutex waitLock;
std::condition_variable waitEnded;
QByteArray failingPath;
qint64 failingByte = 0;
int reads = 0;

bool isFailingPath(const QByteArray &path)
{
    return path == failingPath || path.startsWith(failingPath + '/');
}

// Whether fd is open on a file whose calls fail.
bool isFailingFile(int fd, FailingCall call)
{
    if (failing != call)
        return false;
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = ::readlink(link, target, sizeof target);
    return length > 0 && isFailingPath(QByteArray(target, int(length)));
}

} // namespace

void failCalls(FailingCall call, const QByteArray &path, qint64 byte)
{
    {
        const std::lock_guard lock(waitLock);
        failing = call;
        failingPath = path;
        failingByte = byte;
        reads = 0;
    }
    waitEnded.notify_all();
}

namespace {

// Whether fd's sync fails; a sync of a waiting file returns once the calls
// change.
bool syncFails(int fd)
{
    if (isFailingFile(fd, FailingCall::SyncWaits)) {
        std::unique_lock lock(waitLock);
        waitEnded.wait(lock, [] { return failing != FailingCall::SyncWaits; });
        return false;
    }
    return isFailingFile(fd, FailingCall::Sync);
}

} // namespace

int failingFileReads()
{
    return reads;
}

extern "C" int fsync(int fd)
{
    if (syncFails(fd)) {
        errno = EIO;
        return -1;
    }
    return int(::syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd)
{
    if (syncFails(fd)) {
        errno = EIO;
        return -1;
    }
    return int(::syscall(SYS_fdatasync, fd));
}

extern "C" int close(int fd)
{
    const bool fail = isFailingFile(fd, FailingCall::Close);
    const int result = int(::syscall(SYS_close, fd));
    if (fail) {
        errno = EIO;
        return -1;
    }
    return result;
}

// pread64() is the same call, under the name that a build with 64-bit file
// offsets on a 32-bit system links.
extern "C" ssize_t pread64(int fd, void *buffer, size_t count, off64_t offset)
{
    if (isFailingFile(fd, FailingCall::ReadAfter)) {
        ++reads;
        if (offset >= failingByte) {
            errno = EIO;
            return -1;
        }
        count = std::min(count, size_t(failingByte - offset));
    }
    return ::syscall(SYS_pread64, fd, buffer, count, offset);
}

extern "C" ssize_t pread(int fd, void *buffer, size_t count, off_t offset)
{
    return pread64(fd, buffer, count, offset);
}

extern "C" int rename(const char *from, const char *to)
{
    if (failing == FailingCall::Rename && isFailingPath(QByteArray(to))) {
        errno = EIO;
        return -1;
    }
    return int(::syscall(SYS_rename, from, to));
}
