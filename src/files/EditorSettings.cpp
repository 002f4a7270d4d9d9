#include "files/EditorSettings.h"

#include "files/BaseDirectories.h"

#include <QSettings>
#include <QThreadPool>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

const QString PerfectCountCodeKey = QStringLiteral("perfect/countCode");

// The changes asked and not yet written, in order, and whether a task of
// Qt's thread pool is writing them; the application waits for that pool as
// it ends.
struct Changes
{
    std::mutex mutex;
    std::condition_variable done;
    std::deque<std::function<void()>> waiting;
    bool writing = false;
};

Changes &changes()
{
    static Changes pending;
    return pending;
}

void writeChanges()
{
    Changes &pending = changes();
    std::unique_lock lock(pending.mutex);
    while (!pending.waiting.empty()) {
        const std::function<void()> write = std::move(pending.waiting.front());
        pending.waiting.pop_front();
        lock.unlock();
        write();
        lock.lock();
    }
    pending.writing = false;
    pending.done.notify_all();
}

} // namespace

void EditorSettings::change(std::function<void(QSettings &settings)> edit)
{
    Changes &pending = changes();
    std::lock_guard lock(pending.mutex);
    // The file as it is named when the change is asked.
    pending.waiting.push_back([file = path(), edit = std::move(edit)] {
        QSettings settings(file, QSettings::IniFormat);
        edit(settings);
    });
    if (!pending.writing) {
        pending.writing = true;
        QThreadPool::globalInstance()->start(writeChanges);
    }
}

void EditorSettings::waitForChanges()
{
    Changes &pending = changes();
    std::unique_lock lock(pending.mutex);
    pending.done.wait(lock, [&pending] { return !pending.writing; });
}

QString EditorSettings::path()
{
    return userBaseDirectory("XDG_CONFIG_HOME", QStringLiteral(".config")) + QStringLiteral("/tessary/tessary.conf");
}

int EditorSettings::perfectCountCode()
{
    waitForChanges();
    bool ok = false;
    const int code = QSettings(path(), QSettings::IniFormat).value(PerfectCountCodeKey).toInt(&ok);
    // Codes are 0 to 5; a value edited by hand to anything else is none.
    return ok && code >= 0 && code <= 5 ? code : -1;
}

void EditorSettings::setPerfectCountCode(int code)
{
    change([code](QSettings &settings) { settings.setValue(PerfectCountCodeKey, code); });
}
