#include "editor/RecoveryKeeper.h"

#include "editor/LayoutDocument.h"
#include "files/RecoveryFolder.h"
#include "files/RecoveryWriter.h"
#include "layout/LayoutCodec.h"

#include <QDateTime>

#include <algorithm>

RecoveryKeeper::RecoveryKeeper(LayoutDocument &document, const QString &folder, QObject *parent)
    : QObject(parent)
    , mDocument(document)
{
    mTimer.setSingleShot(true);
    connect(&mTimer, &QTimer::timeout, this, &RecoveryKeeper::keepNow);
    connect(&mDocument, &LayoutDocument::stepped, this, &RecoveryKeeper::schedule);
    connect(&mDocument, &LayoutDocument::savedLayoutChanged, this, &RecoveryKeeper::schedule);

    // The writer's thread reaches this object only through its event queue,
    // and not at all once the writer is gone.
    RecoveryWriter::Callbacks callbacks;
    callbacks.failed = [this](const QString &error) {
        QMetaObject::invokeMethod(this, [this, error] { tellFailure(error); }, Qt::QueuedConnection);
    };
    callbacks.counted = [this](int files) {
        QMetaObject::invokeMethod(this, [this, files] { emit endedRunsCounted(files); }, Qt::QueuedConnection);
    };
    mWriter = std::make_unique<RecoveryWriter>(
            std::make_unique<RecoveryFolder>(folder, QDateTime::currentDateTime()), std::move(callbacks));
    mWriter->countEndedRuns();
}

RecoveryKeeper::~RecoveryKeeper()
{
    // The program ends: what is on the screen is kept, changes of an action
    // not yet recorded included.
    if (mDocument.layout() != mDocument.savedLayout())
        mWriter->keep(layoutFileBytes(mDocument.layout()), mHome);
    else if (mKept)
        mWriter->drop();
    mWriter.reset();
}

QString RecoveryKeeper::folder() const
{
    return mWriter->folderPath();
}

void RecoveryKeeper::setLayoutHome(const LayoutHome &home)
{
    if (home == mHome)
        return;
    mHome = home;
    if (mKept)
        schedule();
}

void RecoveryKeeper::countEndedRuns()
{
    mWriter->countEndedRuns();
}

// At once after a quiet while, else once Interval has passed since the last
// write: the latest state then covers every step in between.
void RecoveryKeeper::schedule()
{
    if (mTimer.isActive())
        return;
    const qint64 wait = mSinceKept.isValid() ? Interval.count() - mSinceKept.elapsed() : 0;
    mTimer.start(int(std::max<qint64>(wait, 0)));
}

void RecoveryKeeper::keepNow()
{
    // The stroke's end is a step, or it changed nothing: either way the
    // state is kept then.
    if (mDocument.isInStroke()) {
        connect(&mDocument, &LayoutDocument::strokeEnded, this, &RecoveryKeeper::schedule,
                Qt::SingleShotConnection);
        return;
    }
    if (mDocument.isUnsaved()) {
        mWriter->keep(layoutFileBytes(mDocument.recordedLayout()), mHome);
        mKept = true;
    } else if (mKept) {
        mWriter->drop();
        mKept = false;
    } else {
        return;
    }
    mSinceKept.start();
}

void RecoveryKeeper::tellFailure(const QString &error)
{
    if (mFailureTold)
        return;
    mFailureTold = true;
    emit failed(QStringLiteral("The unsaved layout cannot be kept for recovery in %1.\n\n%2\n\nPainting goes "
                               "on; Save keeps the layout.")
                        .arg(folder(), error));
}
