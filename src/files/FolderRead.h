#pragma once

#include "files/BackgroundTask.h"
#include "files/DirectoryReader.h"

// A folder read in the background (see BackgroundTask).
class FolderRead
{
public:
    // Starts reading path (absolute, "/" separated).
    FolderRead(const QString &path, DirectoryReader::Content content);

    const QString &path() const { return mPath; }

    // Whether the answer has come, waiting for it at most timeout.
    bool wait(std::chrono::milliseconds timeout) const { return mTask.wait(timeout); }
    bool isFinished() const { return mTask.isFinished(); }
    // Finishes once the answer has come.
    QFuture<void> done() const { return mTask.done(); }

    // Once the answer has come: whether the folder was read, and the reader
    // with its names or its errorString().
    bool succeeded() const { return mTask.result().succeeded; }
    const DirectoryReader &reader() const { return mTask.result().reader; }

private:
    struct Listing
    {
        bool succeeded = false;
        DirectoryReader reader;
    };

    QString mPath;
    BackgroundTask<Listing> mTask;
};
