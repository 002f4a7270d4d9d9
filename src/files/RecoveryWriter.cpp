#include "files/RecoveryWriter.h"

#include "files/RecoveryFolder.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// What the folder should hold: this run's bytes and name, or nothing.
struct Wanted
{
    QByteArray bytes;
    LayoutHome home;
};

} // namespace

// Everything the thread and the writer share; the thread keeps it alive
// when the writer has gone without waiting for it.
struct RecoveryWriter::Shared
{
    std::mutex mutex;
    std::condition_variable changed;
    std::unique_ptr<RecoveryFolder> folder;
    QString folderPath;
    Callbacks callbacks;

    // Asked and not yet taken by the thread.
    bool wantedAsked = false;
    std::optional<Wanted> wanted;
    bool countAsked = false;
    // The thread is doing what it took (at first, removing old files).
    bool working = true;
    bool stopping = false;
    // The thread has let go of the folder: its lock is released.
    bool ended = false;

    bool idle() const { return !wantedAsked && !countAsked && !working; }
    void run();
};

void RecoveryWriter::Shared::run()
{
    folder->removeOldFiles();
    std::unique_lock lock(mutex);
    working = false;
    changed.notify_all();
    for (;;) {
        changed.wait(lock, [this] { return wantedAsked || countAsked || stopping; });
        if (!wantedAsked && !countAsked) {
            folder.reset();
            ended = true;
            changed.notify_all();
            return;
        }
        const bool write = std::exchange(wantedAsked, false);
        const std::optional<Wanted> state = std::move(wanted);
        const bool count = std::exchange(countAsked, false);
        working = true;
        lock.unlock();

        QString error;
        bool failed = false;
        if (write && state)
            failed = !folder->keep(state->bytes, state->home, &error);
        else if (write)
            folder->drop();
        const int ended = count ? folder->endedRunFiles() : 0;

        lock.lock();
        working = false;
        if (failed && callbacks.failed)
            callbacks.failed(error);
        if (count && callbacks.counted)
            callbacks.counted(ended);
        changed.notify_all();
    }
}

RecoveryWriter::RecoveryWriter(std::unique_ptr<RecoveryFolder> folder, Callbacks callbacks)
    : mShared(std::make_shared<Shared>())
{
    mShared->folderPath = folder->path();
    mShared->folder = std::move(folder);
    mShared->callbacks = std::move(callbacks);
    std::thread([shared = mShared] { shared->run(); }).detach();
}

RecoveryWriter::~RecoveryWriter()
{
    const auto deadline = std::chrono::steady_clock::now() + FinalWait;
    std::unique_lock lock(mShared->mutex);
    mShared->changed.wait_until(lock, deadline, [this] { return mShared->idle(); });
    mShared->callbacks = {};
    mShared->stopping = true;
    mShared->changed.notify_all();
    // The folder lets go of the run's lock as the thread ends.
    mShared->changed.wait_until(lock, deadline, [this] { return mShared->ended; });
}

QString RecoveryWriter::folderPath() const
{
    return mShared->folderPath;
}

void RecoveryWriter::keep(const QByteArray &bytes, const LayoutHome &home)
{
    const std::lock_guard lock(mShared->mutex);
    mShared->wantedAsked = true;
    mShared->wanted = Wanted {bytes, home};
    mShared->changed.notify_all();
}

void RecoveryWriter::drop()
{
    const std::lock_guard lock(mShared->mutex);
    mShared->wantedAsked = true;
    mShared->wanted.reset();
    mShared->changed.notify_all();
}

void RecoveryWriter::countEndedRuns()
{
    const std::lock_guard lock(mShared->mutex);
    mShared->countAsked = true;
    mShared->changed.notify_all();
}

bool RecoveryWriter::waitUntilDone(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mShared->mutex);
    return mShared->changed.wait_for(lock, timeout, [this] { return mShared->idle(); });
}
