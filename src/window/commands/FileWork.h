#pragma once

#include "files/BackgroundTask.h"
#include "window/filebrowser/FolderReadWaiter.h"

#include <QFutureWatcher>

#include <functional>

// Runs a command's file work away from the window. An answer within a moment
// is handled at once, as if the work had been done on the window's thread; a
// later one when it comes, with setWaiting(true) before and setWaiting(false)
// just before then() runs. context owns the wait.
template <typename Result>
void runFileWork(QObject *context, std::function<Result()> work, std::function<void(bool waiting)> setWaiting,
                 std::function<void(Result &)> then)
{
    BackgroundTask<Result> task(std::move(work));
    if (task.wait(FolderReadWaiter::Moment)) {
        then(task.result());
        return;
    }
    setWaiting(true);
    auto *watcher = new QFutureWatcher<void>(context);
    QObject::connect(watcher, &QFutureWatcher<void>::finished, context, [task, setWaiting, then, watcher] {
        watcher->deleteLater();
        setWaiting(false);
        then(task.result());
    });
    watcher->setFuture(task.done());
}
