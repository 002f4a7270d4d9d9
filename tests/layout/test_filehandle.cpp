// Layout files on disk, opened the way Load and Save open them.
#include "layout/LayoutFileContent.h"
#include "layout/LayoutFileHandle.h"
#include "support/FileBytes.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Reads count bytes one at a time. At the first failed read it returns the marker text instead of
// the bytes so far, so that the caller's comparison fails and shows why.
QByteArray readThrough(LayoutFileHandle &handle, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        // A start value other than zero: if readByte() reported success without storing anything,
        // 0xAA would show up where the tests expect zeros.
        std::uint8_t byte = 0xAA;
        if (!handle.readByte(byte))
            return "<failed>";
        bytes.append(char(byte));
    }
    return bytes;
}

// Writes to *error on success as well as on failure, so the pointer must not be null and an old
// message does not linger.
bool save(const QString &path, const QByteArray &bytes, QString *error)
{
    const LayoutFileSave saved = saveLayoutFileContent(path, QByteArray(), bytes);
    *error = saved.error;
    return saved.saved;
}

// Runs a command and says whether it succeeded.
bool run(const QString &program, const QStringList &arguments)
{
    // execute() returns a negative number when the program cannot be started or crashes, so a
    // missing program counts as a failure too.
    return QProcess::execute(program, arguments) == 0;
}

} // namespace

class TestFileHandle : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. notRegularFiles() relies on
    // it: its mkdir() and mkfifo() would fail on the second row if the names were still there.
    void init()
    {
        mFolder = std::make_unique<QTemporaryDir>();
        QVERIFY(mFolder->isValid());
    }
    void saveThenLoad();
    void saveKeepsBytesPastTheLayout();
    void loadCreatesAMissingName();
    void shortFileReadsAsZeros();
    void notRegularFiles_data();
    void notRegularFiles();
    void readOnlyFileIsLoadedNotSaved();

private:
    // Held by pointer so that init() can replace it; the old object removes its folder as it goes.
    std::unique_ptr<QTemporaryDir> mFolder;
    QTemporaryDir &folder() { return *mFolder; }
};

void TestFileHandle::saveThenLoad()
{
    Layout layout;
    // Cells 0 to 6 get the codes 0, 1, 2, 3, 4, 5, 0. Neighbours differ, so cells written out of
    // order would show.
    for (int i = 0; i < CellCount; ++i)
        layout.cells[size_t(i)] = CellCode(i % 6);
    layout.orientation = 3;
    layout.column = 31;
    layout.row = 1;
    layout.perfectCount = 999;
    const QByteArray bytes = layoutFileBytes(layout);
    const QString path = folder().filePath("stage one");
    QString error;
    QVERIFY2(save(path, bytes, &error), qPrintable(error));
    // The file is compared directly before the handle reads it, so that an error in saving is not
    // mistaken for one in loading.
    QCOMPARE(fileBytes(path), bytes);

    LayoutFileHandle handle;
    QVERIFY(handle.open(path, LayoutFileHandle::Purpose::Load, &error));
    QVERIFY(!handle.created());
    QCOMPARE(handle.size(), qint64(LayoutFileSize));
    QCOMPARE(readThrough(handle, LayoutFileSize), bytes);
    QVERIFY(handle.close());
}

// The old file is nine bytes longer than a layout. A save that truncated or replaced the file
// would lose those nine.
void TestFileHandle::saveKeepsBytesPastTheLayout()
{
    const QString path = folder().filePath("long");
    const QByteArray old = QByteArray(LayoutFileSize, 'x') + QByteArray("tail kept");
    writeFile(path, old);
    const QByteArray bytes(LayoutFileSize, '\1');
    QString error;
    QVERIFY2(save(path, bytes, &error), qPrintable(error));
    QCOMPARE(fileBytes(path), bytes + QByteArray("tail kept"));
}

void TestFileHandle::loadCreatesAMissingName()
{
    const QString path = folder().filePath("new name");
    LayoutFileHandle handle;
    QString error;
    QVERIFY(handle.open(path, LayoutFileHandle::Purpose::Load, &error));
    QVERIFY(handle.created());
    QCOMPARE(handle.size(), 0);
    // Reading past the end succeeds and gives zeros, even when the file has no bytes at all.
    QCOMPARE(readThrough(handle, 3), QByteArray(3, '\0'));
    QVERIFY(handle.close());
    QVERIFY(QFile::exists(path));
    // The three zeros read above exist only in the reader: the file must still be empty.
    QCOMPARE(fileBytes(path), QByteArray());
}

void TestFileHandle::shortFileReadsAsZeros()
{
    const QString path = folder().filePath("short");
    writeFile(path, "\5\4\3");
    LayoutFileHandle handle;
    QString error;
    QVERIFY(handle.open(path, LayoutFileHandle::Purpose::Load, &error));
    // The length 6 is given because a QByteArray made from the literal alone would stop at the
    // first zero byte and hold only three.
    QCOMPARE(readThrough(handle, 6), QByteArray("\5\4\3\0\0\0", 6));
}

void TestFileHandle::notRegularFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder" << "a folder";
    QTest::newRow("FIFO") << "fifo" << "a FIFO";
    QTest::newRow("device") << "/dev/null" << "a device";
}

// Refused at once, for Load and Save alike, with nothing created or changed.
void TestFileHandle::notRegularFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QVERIFY(QDir(folder().path()).mkdir("folder"));
    QCOMPARE(::mkfifo(QFile::encodeName(folder().filePath("fifo")).constData(), 0644), 0);
    // An absolute name such as /dev/null is used as it stands; the others lie in the test's
    // folder.
    const QString path = name.startsWith('/') ? name : folder().filePath(name);

    // Neither waits for a writer on the FIFO: a wait would hang the test.
    for (const auto purpose : {LayoutFileHandle::Purpose::Load, LayoutFileHandle::Purpose::Save}) {
        LayoutFileHandle handle;
        QString error;
        QVERIFY(!handle.open(path, purpose, &error));
        QCOMPARE(error, QStringLiteral("%1 is %2, not a layout file.").arg(path, kind));
    }
    // QDir::System is needed for the FIFO to be listed. The names come sorted, and a file left
    // behind by either attempt would appear as a third.
    QCOMPARE(QDir(folder().path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList({"fifo", "folder"}));
}

// Root passes every permission check; an immutable file is refused writing
// even to root.
void TestFileHandle::readOnlyFileIsLoadedNotSaved()
{
    const QString path = folder().filePath("kept");
    const QByteArray old(LayoutFileSize, '\2');
    writeFile(path, old);
    if (!run("chattr", {"+i", path}))
        QSKIP("the file system cannot make a file immutable");
    // A failing check returns from the function early. Without this guard the file would stay
    // immutable, and the temporary folder could not be removed.
    auto undo = qScopeGuard([&] { run("chattr", {"-i", path}); });

    LayoutFileHandle loading;
    QString error;
    QVERIFY2(loading.open(path, LayoutFileHandle::Purpose::Load, &error), qPrintable(error));
    QCOMPARE(readThrough(loading, 4), QByteArray(4, '\2'));
    QVERIFY(loading.close());

    QVERIFY(!save(path, QByteArray(LayoutFileSize, '\3'), &error));
    QCOMPARE(error, QStringLiteral("%1 cannot be opened: Operation not permitted.").arg(path));
    // From here the flag is cleared by hand, so that its success can be checked; the guard must
    // not run the command again.
    undo.dismiss();
    QVERIFY(run("chattr", {"-i", path}));
    QCOMPARE(fileBytes(path), old);
}

QTEST_GUILESS_MAIN(TestFileHandle)
#include "test_filehandle.moc"
