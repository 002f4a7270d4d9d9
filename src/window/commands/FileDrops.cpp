/*
 * An event filter on the window handles both halves of a drop: the drag's entry, where a drop is
 * accepted or not, and the drop itself, which is narrowed to one local file and passed to
 * FileCommands as the bytes of its path.
 */
#include "window/commands/FileDrops.h"

#include "window/commands/FileCommands.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <utility>

FileDrops::FileDrops(QWidget *window, FileCommands &commands, std::function<void(const QString &text)> report)
    : QObject(window)
    , mCommands(commands)
    , mReport(std::move(report))
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool FileDrops::eventFilter(QObject *watched, QEvent *event)
{
    // Both drag events end here with true, accepted or not, so the window's own handlers do not
    // see them.
    if (event->type() == QEvent::DragEnter) {
        auto *enter = static_cast<QDragEnterEvent *>(event);
        if (enter->mimeData()->hasUrls() && !mCommands.isWaiting())
            enter->acceptProposedAction();
        return true;
    }
    if (event->type() != QEvent::Drop)
        return QObject::eventFilter(watched, event);

    auto *drop = static_cast<QDropEvent *>(event);
    const QList<QUrl> urls = drop->mimeData()->urls();
    drop->acceptProposedAction();
    if (urls.size() != 1) {
        mReport(QStringLiteral("Drop one layout file at a time."));
    } else if (!urls.front().isLocalFile()) {
        mReport(QStringLiteral("%1 is not a file on this computer.").arg(urls.front().toDisplayString()));
    } else {
        // The name's own bytes, which the text loses where they are not
        // UTF-8. Once the drag has ended: the load may ask questions.
        const QByteArray path = QByteArray::fromPercentEncoding(urls.front().path(QUrl::FullyEncoded).toLatin1());
        // A %E9 in the URL is the single byte 0xE9 by now. With mCommands as the timer's context,
        // the call is dropped if the commands are destroyed first.
        QTimer::singleShot(0, &mCommands, [this, path] { mCommands.openFileBytes(path); });
    }
    return true;
}
