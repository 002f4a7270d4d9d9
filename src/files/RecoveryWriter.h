#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class RecoveryFolder;
struct LayoutHome;

// Brings a RecoveryFolder to the state last asked for, on a thread of its
// own: a folder on a slow or dead drive holds up nothing but that thread.
// Asks that come while a write is under way are not queued; the thread
// takes the latest one when it is free.
class RecoveryWriter
{
public:
    struct Callbacks
    {
        // A file could not be written; error names it and the reason.
        std::function<void(const QString &error)> failed;
        // The answer to countEndedRuns().
        std::function<void(int files)> counted;
    };

    // Starts the thread, which removes the folder's oldest files first. The
    // callbacks run on that thread, never after the writer is gone.
    RecoveryWriter(std::unique_ptr<RecoveryFolder> folder, Callbacks callbacks);
    // Waits at most FinalWait for what was asked last, then leaves the
    // thread to end by itself.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter &) = delete;
    RecoveryWriter &operator=(const RecoveryWriter &) = delete;

    static constexpr std::chrono::milliseconds FinalWait {2000};

    QString folderPath() const;

    // The folder should hold bytes as this run's file, named after home's
    // name and saying where it belongs; or no file of this run.
    void keep(const QByteArray &bytes, const LayoutHome &home);
    void drop();
    // Counts the layouts of runs that have ended; Callbacks::counted tells.
    void countEndedRuns();

    // Waits until everything asked so far is done, at most timeout; whether
    // it is.
    bool waitUntilDone(std::chrono::milliseconds timeout);

private:
    struct Shared;
    std::shared_ptr<Shared> mShared;
};
