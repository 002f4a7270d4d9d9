#include "window/FolderReadWaiter.h"

namespace {

// How often a slow read is looked at: often enough that its answer shows
// without a delay anyone would notice.
constexpr int PollMilliseconds = 25;

} // namespace

FolderReadWaiter::FolderReadWaiter(QObject *parent)
    : QObject(parent)
{
    mPoll.setInterval(PollMilliseconds);
    connect(&mPoll, &QTimer::timeout, this, &FolderReadWaiter::poll);
}

std::optional<FolderRead> FolderReadWaiter::read(const QString &path, DirectoryReader::Content content)
{
    cancel();
    FolderRead read(path, content);
    if (read.wait(Moment))
        return read;
    mPending = read;
    mPoll.start();
    return std::nullopt;
}

QString FolderReadWaiter::readingPath() const
{
    return mPending ? mPending->path() : QString();
}

void FolderReadWaiter::cancel()
{
    mPoll.stop();
    mPending.reset();
}

void FolderReadWaiter::poll()
{
    if (!mPending || !mPending->isFinished())
        return;
    FolderRead read = *mPending;
    cancel();
    emit finished(read);
}
