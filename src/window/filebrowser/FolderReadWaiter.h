#pragma once

#include "files/FolderRead.h"

#include <QFutureWatcher>
#include <QObject>

#include <optional>

// Runs a list's folder reads. An answer that comes within a moment is
// handed back at once, so that on a disk that answers the list changes as
// if it had read the folder itself; a later one comes as finished(). A new
// read, or cancel(), drops the one under way: its answer is never applied.
class FolderReadWaiter : public QObject
{
    Q_OBJECT

public:
    // How long the window waits for a folder before it shows that the
    // folder is being read and goes on.
    static constexpr std::chrono::milliseconds Moment {100};

    explicit FolderReadWaiter(QObject *parent = nullptr);

    // Starts reading path; returns the finished read when it answered within
    // the moment, or nothing when finished() is to follow.
    std::optional<FolderRead> read(const QString &path, DirectoryReader::Content content);
    // The same for a read begun elsewhere.
    std::optional<FolderRead> read(FolderRead started);
    bool isReading() const { return mPending.has_value(); }
    // The folder being read, while one is.
    QString readingPath() const;
    void cancel();

signals:
    void finished(FolderRead read);

private:
    void pendingDone();

    std::optional<FolderRead> mPending;
    QFutureWatcher<void> mWatcher;
};
