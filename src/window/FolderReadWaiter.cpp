/*
 * Gives a folder read a short moment to finish at once; failing that, polls it by timer and hands
 * it over through the finished signal, with at most one read pending.
 */
#include "window/FolderReadWaiter.h"

FolderReadWaiter::FolderReadWaiter(QObject *parent)
    : QObject(parent)
{
    mPoll.setInterval(PollInterval);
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
    // Copied and cleared before the signal, so a slot may start another read.
    FolderRead read = *mPending;
    cancel();
    emit finished(read);
}
