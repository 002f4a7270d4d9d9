/*
 * Sorts each picture failure into one of two lists: names with reasons while start-up lasts, ready
 * messages afterwards. The second list is emptied at once, or at the end of a stroke.
 */
#include "window/commands/PictureReports.h"

#include "editor/LayoutDocument.h"
#include "pictures/PictureSet.h"

PictureReports::PictureReports(PictureSet *pictures, const LayoutDocument &document, QObject *parent)
    : QObject(parent)
    , mPictures(pictures)
{
    connect(pictures, &PictureSet::pictureFailed, this, &PictureReports::pictureFailed);
    connect(&document, &LayoutDocument::strokeStarted, this, [this] { setHolding(true); });
    connect(&document, &LayoutDocument::strokeEnded, this, [this] { setHolding(false); });
}

void PictureReports::pictureFailed(const QString &fileName, const QString &reason)
{
    if (mStarting) {
        mStartupFailures << fileName + u' ' + reason;
        return;
    }
    mHeld << mPictures->failureMessage(fileName, reason);
    if (!mHolding)
        reportHeld();
}

void PictureReports::setHolding(bool holding)
{
    mHolding = holding;
    if (!holding)
        reportHeld();
}

void PictureReports::reportHeld()
{
    // Each message leaves the list before it is told, so a slot that lets another failure in while
    // it runs does not get the same message twice.
    while (!mHeld.isEmpty())
        emit report(mHeld.takeFirst());
}

void PictureReports::reportStartupFailures()
{
    if (mStartupFailures.isEmpty())
        return;
    const QString text = mPictures->startupFailureMessage(mStartupFailures);
    // Emptied before the signal, so a second call tells nothing.
    mStartupFailures.clear();
    emit report(text);
}
