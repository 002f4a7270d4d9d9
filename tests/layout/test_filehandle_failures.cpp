// A save whose last steps fail: the disk refuses the sync, or the close
// reports an error the writes did not. This program puts its own fsync()
// and close() in front of the C library's, failing them for the layout file
// alone, so that the file handle meets the failure as it would on a disk.
#include "layout/LayoutFileHandle.h"
#include "support/FileBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

enum class Failing { Nothing, Sync, Close };

Failing failing = Failing::Nothing;
QByteArray failingPath;

// Whether fd is open on the file whose calls fail.
bool isFailingFile(int fd)
{
    if (failing == Failing::Nothing)
        return false;
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = ::readlink(link, target, sizeof target);
    return length > 0 && QByteArray(target, int(length)) == failingPath;
}

} // namespace

extern "C" int fsync(int fd)
{
    if (failing == Failing::Sync && isFailingFile(fd)) {
        errno = EIO;
        return -1;
    }
    return int(::syscall(SYS_fsync, fd));
}

// The descriptor is closed all the same, as the system does when close fails.
extern "C" int close(int fd)
{
    const bool fail = failing == Failing::Close && isFailingFile(fd);
    const int result = int(::syscall(SYS_close, fd));
    if (fail) {
        errno = EIO;
        return -1;
    }
    return result;
}

class TestFileHandleFailures : public QObject
{
    Q_OBJECT

private slots:
    void lateFailure_data();
    void lateFailure();
};

void TestFileHandleFailures::lateFailure_data()
{
    QTest::addColumn<Failing>("step");
    QTest::addColumn<bool>("existed");

    QTest::newRow("sync fails on a new file") << Failing::Sync << false;
    QTest::newRow("sync fails on a file there before") << Failing::Sync << true;
    QTest::newRow("close fails on a new file") << Failing::Close << false;
    QTest::newRow("close fails on a file there before") << Failing::Close << true;
}

void TestFileHandleFailures::lateFailure()
{
    QFETCH(Failing, step);
    QFETCH(bool, existed);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("stage"));
    if (existed)
        writeFile(path, QByteArray(LayoutFileSize, '\1'));
    failingPath = QFile::encodeName(path);

    LayoutFileHandle handle;
    QString error;
    QVERIFY(handle.open(path, LayoutFileHandle::Purpose::Save, &error));
    const QByteArray bytes(LayoutFileSize, '\2');
    QVERIFY(handle.write(reinterpret_cast<const std::uint8_t *>(bytes.constData()), size_t(bytes.size())));
    failing = step;
    const bool closed = handle.close();
    failing = Failing::Nothing;
    QVERIFY(!closed);
    QCOMPARE(handle.errorString(), QStringLiteral("%1 cannot be written: Input/output error.").arg(path));

    // What a failed save leaves: no file it made itself.
    handle.discard();
    QCOMPARE(QFile::exists(path), existed);
}

QTEST_GUILESS_MAIN(TestFileHandleFailures)
#include "test_filehandle_failures.moc"
