#pragma once

#include "files/RecoveryFolder.h"
#include "layout/Layout.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>

class LayoutDocument;
class RecoveryWriter;

// Keeps the layout in the recovery folder while the document says it is
// unsaved. The file is written within Interval after each step of
// the history, never more often, never during a stroke, and never on this
// thread; it goes once the layout is no longer unsaved. When the keeper is
// destroyed, at the program's end, it keeps the layout as it stands.
class RecoveryKeeper : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds Interval {2000};

    // folder: where the files go (RecoveryFolder::defaultPath() in the
    // program). Removes the folder's oldest files and counts the layouts of
    // ended runs (endedRunsCounted()), away from this thread.
    RecoveryKeeper(LayoutDocument &document, const QString &folder, QObject *parent = nullptr);
    ~RecoveryKeeper() override;

    QString folder() const;

    // Where the layout belongs (the file panel's path, and what the file
    // there held when last loaded or saved), which names the file.
    void setLayoutHome(const LayoutHome &home);

    // Counts the layouts of ended runs again; endedRunsCounted() answers.
    void countEndedRuns();

signals:
    // A file could not be written: sent once in a run.
    void failed(const QString &message);
    void endedRunsCounted(int files);

private:
    void schedule();
    void keepNow();
    void tellFailure(const QString &error);

    LayoutDocument &mDocument;
    LayoutHome mHome;
    QTimer mTimer;
    QElapsedTimer mSinceKept;
    // The writer was last asked to keep a file, not to drop it.
    bool mKept = false;
    bool mFailureTold = false;
    std::unique_ptr<RecoveryWriter> mWriter;
};
