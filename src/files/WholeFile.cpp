#include "files/WholeFile.h"

#include "files/SystemError.h"

#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace {

// A short write is not an error of its own; the write after it says why.
bool writeAll(QIODevice &device, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 wrote = device.write(bytes.constData() + done, bytes.size() - done);
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

} // namespace

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(file, bytes)) {
        *error = QStringLiteral("%1 cannot be written: %2.").arg(path, file.errorString());
        return false;
    }
    // commit() syncs too, but takes no notice of a sync that fails: a disk
    // that loses the bytes would pass for a file written.
    if (::fsync(file.handle()) != 0) {
        *error = QStringLiteral("%1 cannot be written: %2.").arg(path, systemErrorText(errno));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = QStringLiteral("%1 cannot be written: %2.").arg(path, file.errorString());
        return false;
    }
    return true;
}
