#pragma once

#include <QFuture>
#include <QFutureInterface>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Work run on a thread of its own, so that a call into a mount that does not
// answer holds up nothing but itself. The thread and its caller share only
// the result: work that no one waits for any more runs on by itself and its
// result is dropped when it ends, whenever that is. The work must touch
// nothing but what it owns.
//
// The caller may wait for the result a while (a drive that answers at once
// then behaves as if read on the caller's thread), or watch done() with a
// QFutureWatcher, which reports the end on the watcher's thread.
template <typename Result>
class BackgroundTask
{
public:
    explicit BackgroundTask(std::function<Result()> work)
        : mShared(std::make_shared<Shared>())
    {
        mShared->done.reportStarted();
        // Detached: work stuck in a dead mount must not hold up the
        // program's end.
        std::thread([shared = mShared, work = std::move(work)] {
            Result result = work();
            {
                const std::lock_guard lock(shared->mutex);
                shared->result = std::move(result);
                shared->came.notify_all();
            }
            shared->done.reportFinished();
        }).detach();
    }

    // Whether the result has come, waiting for it at most timeout.
    bool wait(std::chrono::milliseconds timeout) const
    {
        std::unique_lock lock(mShared->mutex);
        return mShared->came.wait_for(lock, timeout, [this] { return mShared->result.has_value(); });
    }
    bool isFinished() const { return wait(std::chrono::milliseconds(0)); }

    // Finishes once the result has come.
    QFuture<void> done() const { return mShared->done.future(); }

    // Once finished: the result.
    Result &result() const
    {
        const std::lock_guard lock(mShared->mutex);
        return *mShared->result;
    }

private:
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable came;
        std::optional<Result> result;
        QFutureInterface<void> done;
    };

    std::shared_ptr<Shared> mShared;
};
