/*
 * Waits briefly for a folder read and returns it if done; a slower one is kept as the single
 * pending read and handed over later by finished(). Starting another read drops the pending one.
 */
#include "window/filebrowser/FolderReadWaiter.h"

FolderReadWaiter::FolderReadWaiter(QObject *parent)
    : QObject(parent)
{
    connect(&mWatcher, &QFutureWatcher<void>::finished, this, &FolderReadWaiter::pendingDone);
}

std::optional<FolderRead> FolderReadWaiter::read(const QString &path, DirectoryReader::Content content)
{
    cancel();
    return read(FolderRead(path, content));
}

std::optional<FolderRead> FolderReadWaiter::read(FolderRead started)
{
    cancel();
    FolderRead read = std::move(started);
    if (read.wait(Moment))
        return read;
    mPending = read;
    mWatcher.setFuture(read.done());
    return std::nullopt;
}

QString FolderReadWaiter::readingPath() const
{
    return mPending ? mPending->path() : QString();
}

void FolderReadWaiter::cancel()
{
    // A dropped read's end may still be on its way: it finds nothing pending.
    mWatcher.setFuture(QFuture<void>());
    mPending.reset();
}

void FolderReadWaiter::pendingDone()
{
    // A late signal from a dropped read may find a newer one pending, still unfinished.
    if (!mPending || !mPending->isFinished())
        return;
    FolderRead read = *mPending;
    // Cleared before the signal, so that a read begun by a receiver is not dropped here.
    cancel();
    emit finished(read);
}
