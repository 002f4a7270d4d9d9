// Reading folders and finding drives on real folders and on this machine's
// mount table, and the background task that folder reads run on.
#include "files/BackgroundTask.h"
#include "files/DirectoryReader.h"
#include "files/Drives.h"
#include "files/SystemError.h"
#include "support/Folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <thread>

#include <sys/stat.h>

// Checks folder listing, mount table parsing, the choice of drives and the background task, mostly
// through tables of rows that a _data slot fills and the slot of the same name fetches. Folder
// tests build entries in a temporary folder of their own, read it with a DirectoryReader and
// compare its lists, counts and error text. Drive tests pass tables and paths straight to the free
// functions, so their results do not depend on the machine, except for the one that reads the live
// table. The slots share no state, so each can run alone.
class TestFolders : public QObject
{
    Q_OBJECT

private slots:
    void listing_data();
    void listing();
    void readFailures_data();
    void readFailures();
    void unreadableFolder();
    void undecodableNames();
    void escapedNames_data();
    void escapedNames();
    void backgroundTaskWakesItsWaiter();
    void backgroundTaskSignalsItsEnd();

    void drivesOfThisMachine();
    void mountTable_data();
    void mountTable();
    void isDrive_data();
    void isDrive();
    void driveOf_data();
    void driveOf();
};

// In the entries, f: stands for a file, d: for a folder and l:name>target for a link. The two
// other columns give the lists in the exact order expected, since the slot compares them in order.
void TestFolders::listing_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("directories");
    QTest::addColumn<QStringList>("files");

    QTest::newRow("empty folder") << QStringList() << QStringList() << QStringList();
    // With case folded, b.lay and B2 differ first at their second character, and the full stop
    // (0x2E) comes before 2 (0x32). So b.lay goes first, although B alone has the lower code
    // point.
    QTest::newRow("sorted by name, case aside")
        << QStringList {"f:b.lay", "f:A.lay", "f:c", "d:Zeta", "d:alpha", "f:B2"}
        << QStringList {"alpha", "Zeta"} << QStringList {"A.lay", "b.lay", "B2", "c"};
    // The three names are equal once folded, so code points decide: E (0x45) before e (0x65) puts
    // README ahead of Readme, and R (0x52) before r (0x72) puts both ahead of readme.
    QTest::newRow("case ties by code point") << QStringList {"f:readme", "f:README", "f:Readme"} << QStringList()
                                             << QStringList {"README", "Readme", "readme"};
    // Characters are compared one by one, and 1 comes before 2 and 9. An order by numeric value
    // would give file2, file9, file10 instead.
    QTest::newRow("digits in plain order") << QStringList {"f:file10", "f:file9", "f:file2"} << QStringList()
                                           << QStringList {"file10", "file2", "file9"};
    QTest::newRow("accented letters folded") << QStringList {"f:\u00e9b", "f:\u00c9a", "f:\u00e1", "f:\u00c1"}
                                             << QStringList() << QStringList {"\u00c1", "\u00e1", "\u00c9a", "\u00e9b"};
    QTest::newRow("hidden entries listed")
        << QStringList {"f:.profile", "d:.config", "f:visible"} << QStringList {".config"}
        << QStringList {".profile", "visible"};
    // A link that leads nowhere, because its target is missing or is the link itself, stays in the
    // listing as a file and is not dropped.
    QTest::newRow("links count as their targets")
        << QStringList {"d:real", "f:data", "l:toFolder>real", "l:toFile>data", "l:broken>missing",
                        "l:loop>loop"}
        << QStringList {"real", "toFolder"} << QStringList {"broken", "data", "loop", "toFile"};
    // Just the names . and .. are special in a folder. A filter on leading dots would lose "..."
    // and ".. x", and trimming would change " lead".
    QTest::newRow("names with spaces and dots")
        << QStringList {"f: lead", "f:...", "f:a b", "d:.. x"} << QStringList {".. x"}
        << QStringList {" lead", "...", "a b"};
}


// One reader does three reads in a row, so the later ones also show that a read replaces earlier
// results: in rows with folders, the full read has filled directories(), and the read of files
// alone must empty it again.
void TestFolders::listing()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, directories);
    QFETCH(QStringList, files);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(build(folder.path(), entries));

    DirectoryReader reader;
    QVERIFY2(reader.read(folder.path()), qPrintable(reader.errorString()));
    QCOMPARE(reader.directories(), directories);
    QCOMPARE(reader.files(), files);
    QCOMPARE(reader.undecodableCount(), 0);
    QVERIFY(reader.errorString().isEmpty());

    // Each list alone is the same list.
    QVERIFY(reader.read(folder.path(), DirectoryReader::Content::Files));
    QCOMPARE(reader.files(), files);
    QVERIFY(reader.directories().isEmpty());
    QVERIFY(reader.read(folder.path(), DirectoryReader::Content::Directories));
    QCOMPARE(reader.directories(), directories);
    QVERIFY(reader.files().isEmpty());
}


void TestFolders::readFailures_data()
{
    QTest::addColumn<QString>("relative");   // below the fixture folder
    // The errno value expected; the slot builds the end of the message from it.
    QTest::addColumn<int>("error");

    QTest::newRow("missing folder") << "missing" << ENOENT;
    QTest::newRow("file given as folder") << "plain" << ENOTDIR;
    // The system cannot walk through a plain file, so the error is ENOTDIR and not ENOENT,
    // although nothing named below exists.
    QTest::newRow("path through a file") << "plain/below" << ENOTDIR;
    // A plain open of a FIFO for reading waits until a writer comes, so a reader that opened it
    // that way would hang here instead of failing.
    QTest::newRow("FIFO given as folder") << "fifo" << ENOTDIR;
    QTest::newRow("link to a file") << "toPlain" << ENOTDIR;
    QTest::newRow("broken link") << "broken" << ENOENT;
}


void TestFolders::readFailures()
{
    QFETCH(QString, relative);
    QFETCH(int, error);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(build(folder.path(), {"f:plain", "l:toPlain>plain", "l:broken>gone", "d:sub", "f:sub/x"}));
    QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath("fifo")).constData(), 0644), 0);

    DirectoryReader reader;
    // This successful read leaves x in files(). Without it, the check for an empty list after the
    // failure would pass even if the reader kept its old results.
    QVERIFY(reader.read(folder.filePath("sub")));
    const QString path = folder.filePath(relative);
    QVERIFY(!reader.read(path));
    QCOMPARE(reader.errorString(), QStringLiteral("The folder %1 cannot be opened: %2.").arg(path, systemErrorText(error)));
    // Never an unreadable folder shown as an empty one, nor the last one kept.
    QVERIFY(reader.files().isEmpty());
    QVERIFY(reader.directories().isEmpty());
}


void TestFolders::unreadableFolder()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(build(folder.path(), {"d:closed", "f:closed/inside"}));
    // QTemporaryDir lets only the owner into its folder. With 0755 any user can pass through it,
    // so a refusal comes from the closed folder and not from its parent.
    QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    const QString path = folder.filePath("closed");

    DirectoryReader reader;
    // Starts at the value that fails the check, and carries the result out of the block, so that
    // the checks run once the folder is readable again.
    bool read = true;
    {
        UnreadableFolder closed(path);
        read = reader.read(path);
    }
    QVERIFY(!read);
    const QString expected = QStringLiteral("The folder %1 cannot be opened: %2.").arg(path, systemErrorText(EACCES));
    QCOMPARE(reader.errorString(), expected);
    QVERIFY(reader.read(path));   // and readable again, so the fixture goes
    QCOMPARE(reader.files(), QStringList {"inside"});
}


void TestFolders::undecodableNames()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    RawNames raw(QFile::encodeName(folder.path()) + '/');
    QVERIFY(createUndecodableNames(raw));

    const QString shown = QStringLiteral("bad\ufffd.lay");
    DirectoryReader reader;
    QVERIFY(reader.read(folder.path()));
    // Two different names on disk become the same text once their bad bytes show as U+FFFD. Both
    // must stay in the list, and the text alone cannot tell them apart.
    QCOMPARE(reader.files(), (QStringList {shown, shown, "plain.lay", "real\ufffd.lay"}));
    QCOMPARE(reader.directories(), QStringList {"dir\ufffd"});
    QCOMPARE(reader.undecodableCount(), 3);
    QCOMPARE(reader.undecodableFiles().keys().size(), 2);
    // The original bytes are kept under the number 0, the place of the only folder in
    // directories(). 0xC3 opens a two-byte UTF-8 sequence, and here nothing follows it.
    QCOMPARE(reader.undecodableDirectories().value(0), QByteArray("dir\xc3"));
}

void TestFolders::backgroundTaskWakesItsWaiter()
{
    using namespace std::chrono_literals;
    // The work ends while the waiter already waits: the end wakes it, long
    // before its timeout.
    BackgroundTask<int> task([] {
        std::this_thread::sleep_for(100ms);
        return 42;
    });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(task.wait(10s));
    // The work takes 100 ms and the timeout is 10000 ms. A limit of 1000 ms leaves room for a slow
    // machine, yet a wait that slept until its timeout would fail it.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(task.isFinished());
    QCOMPARE(task.result(), 42);
}

// The end comes as a signal on the watcher's thread, with no polling.
void TestFolders::backgroundTaskSignalsItsEnd()
{
    using namespace std::chrono_literals;
    BackgroundTask<int> task([] {
        std::this_thread::sleep_for(100ms);
        return 7;
    });
    QFutureWatcher<void> watcher;
    // The spy listens before the watcher gets its future, so the end cannot slip by between the
    // two steps.
    QSignalSpy finished(&watcher, &QFutureWatcher<void>::finished);
    watcher.setFuture(task.done());
    QVERIFY(!task.isFinished());
    // The watcher's signal arrives through the event loop of this thread, which wait() runs; a
    // plain sleep would not let it through.
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(task.result(), 7);
}

// The live mount table may change under the test (another process mounts
// and unmounts): only what holds for any table is checked here; the rules of
// the list are checked on tables of the test's own below.
void TestFolders::drivesOfThisMachine()
{
    const QStringList drives = mountedDrives();
    // Every absolute path begins with a slash, so the root sorts before all others.
    QCOMPARE(drives.first(), QStringLiteral("/"));
    QStringList sorted = drives;
    sorted.removeDuplicates();
    std::sort(sorted.begin(), sorted.end());
    // One comparison checks two rules: the list is in order and holds no drive twice.
    QCOMPARE(drives, sorted);
    for (const QString &drive : drives) {
        QVERIFY2(!drive.startsWith("/proc") && !drive.startsWith("/sys/") && !drive.startsWith("/dev/"),
                 qPrintable(drive));
    }
    // The :: is needed because inside this class driveOf alone names the test slot, which takes no
    // arguments. The same goes for isDrive below.
    QCOMPARE(::driveOf(QDir::rootPath(), drives), QStringLiteral("/"));
}


using Mounts = QList<QPair<QString, QByteArray>>;

// The rows follow the form of Linux's mountinfo: the mount point is the fifth field, and the file
// system type comes right after a lone hyphen.
void TestFolders::mountTable_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<Mounts>("mounts");

    QTest::newRow("plain") << QByteArray("27 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n")
                           << Mounts {{"/", "ext4"}};
    // The number of fields before the hyphen varies. In the row above the type is the eighth
    // field; here the eighth is master:2, so a parser must look for the hyphen and not count.
    QTest::newRow("optional fields before the separator")
        << QByteArray("36 35 98:0 /mnt1 /mnt/stick rw,noatime shared:1 master:2 - vfat /dev/sdb1 rw\n")
        << Mounts {{"/mnt/stick", "vfat"}};
    // Each escape is a backslash and three octal digits: \040 is 32 (space), \011 is 9 (tab), \012
    // is 10 (line feed) and \134 is 92 (backslash).
    QTest::newRow("escaped space, tab, line feed and backslash")
        << QByteArray("40 27 0:50 / /mnt/my\\040disk\\011a\\012b\\134c rw - fuse.sshfs host: rw\n")
        << Mounts {{"/mnt/my disk\ta\nb\\c", "fuse.sshfs"}};
    // The last digit of the escape is the last character of the field, where a length check that
    // is off by one would leave it undecoded.
    QTest::newRow("an escape that ends the mount point")
        << QByteArray("44 27 0:54 / /mnt/disk\\040 rw - ext4 /dev/sde rw\n") << Mounts {{"/mnt/disk ", "ext4"}};
    // No three octal digits follow the backslash, so it stays as it is. The table also ends
    // without a line feed, and its last line must still count.
    QTest::newRow("a backslash that escapes nothing") << QByteArray("41 27 0:51 / /mnt/a\\x9 rw - tmpfs t rw")
                                                      << Mounts {{"/mnt/a\\x9", "tmpfs"}};
    // 0xE9 alone is not valid UTF-8. The expected text goes through QFile::decodeName() too, so
    // the row does not fix how such a byte is shown.
    QTest::newRow("a name that is not UTF-8")
        << QByteArray("42 27 0:52 / /mnt/caf\xe9 rw - ext4 /dev/sdc rw\n") << Mounts {{QFile::decodeName("/mnt/caf\xe9"), "ext4"}};
    QTest::newRow("lines not of the form passed over")
        << QByteArray("\ngarbage\n1 2 3 / /nosep rw ext4 x rw\n43 27 0:53 / /ok rw - xfs /dev/sdd rw\n")
        << Mounts {{"/ok", "xfs"}};
    // The hyphen is there but no type follows it. Only this line is lost; the ones before and
    // after it still count.
    QTest::newRow("a line cut off after the separator, among good ones")
        << QByteArray("27 1 254:0 / / rw - ext4 /dev/vda rw\n45 27 0:55 / /cut rw -\n"
                      "43 27 0:53 / /ok rw - xfs /dev/sdd rw\n")
        << Mounts {{"/", "ext4"}, {"/ok", "xfs"}};
}

void TestFolders::mountTable()
{
    QFETCH(QByteArray, table);
    QFETCH(Mounts, mounts);
    Mounts parsed;
    for (const Mount &mount : parseMountTable(table))
        parsed.append({mount.mountPoint, mount.fileSystemType});
    QCOMPARE(parsed, mounts);
}

void TestFolders::isDrive_data()
{
    QTest::addColumn<QString>("mountPoint");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("drive");

    QTest::newRow("root") << "/" << QByteArray("ext4") << true;
    // The type alone does not decide: overlay counts at the root, but not at the container layer
    // further down.
    QTest::newRow("overlay root of a container") << "/" << QByteArray("overlay") << true;
    QTest::newRow("home partition") << "/home" << QByteArray("btrfs") << true;
    QTest::newRow("temporary folder in memory") << "/tmp" << QByteArray("tmpfs") << true;
    QTest::newRow("tmpfs a user mounted") << "/mnt/scratch" << QByteArray("tmpfs") << true;
    QTest::newRow("removable medium") << "/run/media/ann/STICK" << QByteArray("vfat") << true;
    QTest::newRow("medium in /media") << "/media/cdrom" << QByteArray("iso9660") << true;
    QTest::newRow("network share") << "/srv/share" << QByteArray("nfs4") << true;
    QTest::newRow("user's fuse mount") << "/home/ann/remote" << QByteArray("fuse.sshfs") << true;
    // Paths must be compared by whole folder names: /running begins with the text /run but does
    // not lie below it.
    QTest::newRow("name only starting like /run") << "/running" << QByteArray("ext4") << true;
    QTest::newRow("session runtime folder") << "/run/user/1000" << QByteArray("tmpfs") << false;
    QTest::newRow("run itself") << "/run" << QByteArray("tmpfs") << false;
    // The folder that holds the media is no drive itself, while the medium mounted below it is.
    QTest::newRow("media folder of run") << "/run/media" << QByteArray("tmpfs") << false;
    QTest::newRow("shared memory") << "/dev/shm" << QByteArray("tmpfs") << false;
    QTest::newRow("cgroup tmpfs") << "/sys/fs/cgroup" << QByteArray("tmpfs") << false;
    QTest::newRow("process table") << "/proc" << QByteArray("proc") << false;
    QTest::newRow("pseudo file system anywhere") << "/mnt/proc" << QByteArray("proc") << false;
    QTest::newRow("debugfs") << "/sys/kernel/debug" << QByteArray("debugfs") << false;
    QTest::newRow("binfmt_misc") << "/proc/sys/fs/binfmt_misc" << QByteArray("binfmt_misc") << false;
    QTest::newRow("container layer") << "/var/lib/docker/overlay2/1/merged" << QByteArray("overlay") << false;
    QTest::newRow("snap package") << "/snap/core/17" << QByteArray("squashfs") << false;
    QTest::newRow("automount point") << "/net" << QByteArray("autofs") << false;
    // The type ext4 is accepted in other rows, so the refusal has to come from the mount point.
    QTest::newRow("a file a container mounts") << "/etc/hosts" << QByteArray("ext4") << false;
}


void TestFolders::isDrive()
{
    QFETCH(QString, mountPoint);
    QFETCH(QByteArray, type);
    QFETCH(bool, drive);
    QCOMPARE(::isDrive(mountPoint, type), drive);
}


void TestFolders::driveOf_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("drive");

    QTest::newRow("on the root") << "/home/ann" << "/";
    QTest::newRow("root itself") << "/" << "/";
    QTest::newRow("mount point itself") << "/mnt" << "/mnt";
    // The slot offers /, /media/cd, /mnt and /mnt/usb. Three of these contain the path, and the
    // longest must win.
    QTest::newRow("nested mount wins") << "/mnt/usb/a/b" << "/mnt/usb";
    // The text /mnt/usb is a prefix of this path but ends in the middle of a folder name, so the
    // next shorter match, /mnt, is right.
    QTest::newRow("name sharing a prefix") << "/mnt/usbstick/a" << "/mnt";
    // Cleaned, the path is /mnt/usb/x.
    QTest::newRow("unclean path") << "/mnt/usb/../usb//x/" << "/mnt/usb";
    QTest::newRow("parent of a mount") << "/media" << "/";
}


void TestFolders::driveOf()
{
    QFETCH(QString, path);
    QFETCH(QString, drive);
    QCOMPARE(::driveOf(path, {"/", "/media/cd", "/mnt", "/mnt/usb"}), drive);
}


// Bytes that form valid UTF-8 are decoded, and each other byte is written as \x and two hex
// digits. The doubled backslashes in the expected texts stand for one real backslash.
void TestFolders::escapedNames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Latin-1 byte") << QByteArray("caf\xe9.lay") << QStringLiteral("caf\\xe9.lay");
    QTest::newRow("valid UTF-8") << QByteArray("caf\xc3\xa9.lay") << QStringLiteral("caf\u00e9.lay");
    // These three bytes are valid UTF-8 for U+FFFD, so they must not be escaped, though a failed
    // decode would give the same character.
    QTest::newRow("U+FFFD itself") << QByteArray("\xef\xbf\xbd") << QStringLiteral("\ufffd");
    QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x99\x82") << QString::fromUtf8("\xf0\x9f\x99\x82");
    // Decoded carelessly, 0xC0 0xAF gives a slash, but UTF-8 forbids this longer form. The literal
    // is split before b because \xafb would be read as a single escape.
    QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf" "b") << QStringLiteral("a\\xc0\\xafb");
    QTest::newRow("cut short at the end") << QByteArray("x\xe2\x82") << QStringLiteral("x\\xe2\\x82");
    // The bytes have the shape of a three-byte sequence, but they would give U+D800, half of a
    // UTF-16 pair, which UTF-8 does not allow.
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QStringLiteral("\\xed\\xa0\\x80");
}

void TestFolders::escapedNames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QCOMPARE(DirectoryReader::escapedName(bytes), shown);
}

// A QCoreApplication is enough: it supplies the event loop the signal test needs, and no display
// is required.
QTEST_GUILESS_MAIN(TestFolders)
#include "test_folders.moc"
