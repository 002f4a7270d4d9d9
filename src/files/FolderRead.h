#pragma once

#include "files/DirectoryReader.h"

#include <chrono>
#include <memory>

// A folder read on a thread of its own, so that a folder on a mount that does
// not answer holds up nothing but itself. The thread and its caller share
// only the answer: a read that no one waits for any more runs on by itself
// and is dropped when it ends, whenever that is.
class FolderRead
{
public:
    // Starts reading path (absolute, "/" separated).
    FolderRead(const QString &path, DirectoryReader::Content content);

    const QString &path() const { return mPath; }

    // Whether the answer has come, waiting for it at most timeout.
    bool wait(std::chrono::milliseconds timeout) const;
    bool isFinished() const { return wait(std::chrono::milliseconds(0)); }

    // Once the answer has come: whether the folder was read, and the reader
    // with its names or its errorString().
    bool succeeded() const;
    const DirectoryReader &reader() const;
    // The reader's names, moved out of the shared answer.
    DirectoryReader takeReader();

private:
    struct Answer;

    QString mPath;
    std::shared_ptr<Answer> mAnswer;
};
