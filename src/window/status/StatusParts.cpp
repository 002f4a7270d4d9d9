/*
 * Makes and updates plain-text labels, and limits how often a view is refreshed. In FrameRefresh,
 * request() either queues run() or starts the timer for the rest of the frame, and further
 * requests are dropped until run() has cleared both marks.
 */
#include "window/status/StatusParts.h"

#include <algorithm>

QLabel *StatusParts::label(QWidget *parent, const QString &objectName)
{
    auto *created = new QLabel(parent);
    created->setObjectName(objectName);
    created->setTextFormat(Qt::PlainText);
    return created;
}

void StatusParts::setChangedText(QLabel *part, const QString &text)
{
    if (part->text() != text)
        part->setText(text);
}

void StatusParts::setShortenedText(QLabel *part, const QString &text, int maxWidth)
{
    // Compared by accessible name, which holds the whole text, since text() may be shortened. An
    // empty text always goes through.
    if (part->accessibleName() == text && !text.isEmpty())
        return;
    part->setText(part->fontMetrics().elidedText(text, Qt::ElideMiddle, maxWidth));
    part->setToolTip(part->text() == text ? QString() : text);
    part->setAccessibleName(text);
}

int StatusParts::partWidth(const QLabel *part, const QString &widest, int maxWidth)
{
    const QMargins margins = part->contentsMargins();
    return std::min(part->fontMetrics().horizontalAdvance(widest), maxWidth) + margins.left() + margins.right();
}

StatusParts::FrameRefresh::FrameRefresh(std::function<void()> show, QObject *parent)
    : QObject(parent)
    , mShow(std::move(show))
{
    mLater.setSingleShot(true);
    mLater.setTimerType(Qt::PreciseTimer);
    connect(&mLater, &QTimer::timeout, this, &FrameRefresh::run);
}

void StatusParts::FrameRefresh::request()
{
    if (mSoon || mLater.isActive())
        return;
    // Nothing shown yet counts as a whole frame passed. After 5 ms, the timer takes the remaining
    // 11.
    const qint64 since = mSinceShown.isValid() ? mSinceShown.elapsed() : FrameMilliseconds;
    if (since >= FrameMilliseconds) {
        mSoon = true;
        QMetaObject::invokeMethod(this, &FrameRefresh::run, Qt::QueuedConnection);
    } else {
        mLater.start(int(FrameMilliseconds - since));
    }
}

void StatusParts::FrameRefresh::run()
{
    // Cleared before mShow(), so a request made while showing is scheduled anew.
    mSoon = false;
    mLater.stop();
    mSinceShown.start();
    mShow();
}
