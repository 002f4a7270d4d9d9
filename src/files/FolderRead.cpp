#include "files/FolderRead.h"

#include <condition_variable>
#include <mutex>
#include <thread>

struct FolderRead::Answer
{
    std::mutex mutex;
    std::condition_variable came;
    bool finished = false;
    bool succeeded = false;
    DirectoryReader reader;
};

FolderRead::FolderRead(const QString &path, DirectoryReader::Content content)
    : mPath(path)
    , mAnswer(std::make_shared<Answer>())
{
    // Detached: a read stuck in a dead mount must not hold up the program's
    // end, and it touches nothing but its answer.
    std::thread([answer = mAnswer, path, content] {
        DirectoryReader reader;
        const bool succeeded = reader.read(path, content);
        const std::lock_guard lock(answer->mutex);
        answer->reader = std::move(reader);
        answer->succeeded = succeeded;
        answer->finished = true;
        answer->came.notify_all();
    }).detach();
}

bool FolderRead::wait(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mAnswer->mutex);
    return mAnswer->came.wait_for(lock, timeout, [this] { return mAnswer->finished; });
}

bool FolderRead::succeeded() const
{
    const std::lock_guard lock(mAnswer->mutex);
    return mAnswer->succeeded;
}

const DirectoryReader &FolderRead::reader() const
{
    return mAnswer->reader;
}

DirectoryReader FolderRead::takeReader()
{
    const std::lock_guard lock(mAnswer->mutex);
    return std::move(mAnswer->reader);
}
