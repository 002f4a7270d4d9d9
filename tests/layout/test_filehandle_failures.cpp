// Load and Save when the disk fails part way: a read that fails after some
// bytes, a sync the disk refuses, a close that reports an error the writes
// did not. The calls fail for the layout file alone (support/FailingCalls),
// so the file work that the window runs meets the failure as on a disk.
#include "layout/LayoutFileContent.h"
#include "support/FailingCalls.h"
#include "support/FileBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestFileHandleFailures : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { failCalls(FailingCall::Nothing); }
    void saveFailsLate_data();
    void saveFailsLate();
    void loadStopsAtTheFailedRead_data();
    void loadStopsAtTheFailedRead();
};

void TestFileHandleFailures::saveFailsLate_data()
{
    QTest::addColumn<FailingCall>("call");
    QTest::addColumn<bool>("existed");

    QTest::newRow("sync fails on a new file") << FailingCall::Sync << false;
    QTest::newRow("sync fails on a file there before") << FailingCall::Sync << true;
    QTest::newRow("close fails on a new file") << FailingCall::Close << false;
    QTest::newRow("close fails on a file there before") << FailingCall::Close << true;
}

void TestFileHandleFailures::saveFailsLate()
{
    QFETCH(FailingCall, call);
    QFETCH(bool, existed);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("stage"));
    if (existed)
        writeFile(path, QByteArray(LayoutFileSize, '\1'));

    failCalls(call, QFile::encodeName(path));
    const LayoutFileSave save = saveLayoutFileContent(path, QByteArray(), QByteArray(LayoutFileSize, '\2'));
    failCalls(FailingCall::Nothing);
    QVERIFY(!save.saved);
    QCOMPARE(save.error, QStringLiteral("%1 cannot be written: Input/output error.").arg(path));

    // A file the save made itself is gone; one that was there stays, whole
    // in length (the bytes were written in place before the disk failed).
    QCOMPARE(QFile::exists(path), existed);
    if (existed)
        QCOMPARE(fileBytes(path).size(), LayoutFileSize);
}

void TestFileHandleFailures::loadStopsAtTheFailedRead_data()
{
    QTest::addColumn<qint64>("failingFrom");

    QTest::newRow("the first read fails") << qint64(0);
    QTest::newRow("a read fails after 500 bytes") << qint64(500);
    QTest::newRow("a read fails at the last byte") << qint64(LayoutFileSize - 1);
}

// The failure is reported at the byte where it happened, the bytes before
// it are kept, and nothing after it is asked of the disk.
void TestFileHandleFailures::loadStopsAtTheFailedRead()
{
    QFETCH(qint64, failingFrom);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("stage"));
    QByteArray bytes(LayoutFileSize, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i % 6);
    writeFile(path, bytes);

    failCalls(FailingCall::ReadAfter, QFile::encodeName(path), failingFrom);
    const LayoutFileContent content = readLayoutFileContent(path, QByteArray());
    const int reads = failingFileReads();
    failCalls(FailingCall::Nothing);
    QVERIFY(content.opened);
    QCOMPARE(content.failedAt, failingFrom);
    QCOMPARE(content.error, QStringLiteral("%1 cannot be read: Input/output error.").arg(path));
    QCOMPARE(content.bytes, bytes.left(failingFrom));
    // The reads that brought the bytes before, and the one that failed.
    QCOMPARE(reads, failingFrom == 0 ? 1 : 2);

    // What the Load hands the reader: the bytes before, then the failure.
    LayoutContentSource source(content);
    std::uint8_t byte = 0;
    for (qint64 i = 0; i < failingFrom; ++i)
        QVERIFY(source.readByte(byte) && byte == std::uint8_t(bytes[i]));
    QVERIFY(!source.readByte(byte));
}

QTEST_GUILESS_MAIN(TestFileHandleFailures)
#include "test_filehandle_failures.moc"
