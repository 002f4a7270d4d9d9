// The file panel's pieces on real folders: reading a folder, the drive list,
// the directory list and the file list, and a folder of 100,000 files.
#include "window/DirectoryList.h"
#include "window/DirectoryReader.h"
#include "window/DriveList.h"
#include "window/FileList.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates an empty file from its bytes as they go to the disk.
bool createRaw(const QByteArray &path)
{
    // O_EXCL makes an existing name an error, so an entry listed twice in a fixture fails instead
    // of passing silently. The path is handed over as bytes because some tests need names that a
    // QString cannot hold.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    return fd >= 0 && ::close(fd) == 0;
}

// Builds entries below root from "d:name" (folder), "f:name" (file) and
// "l:name>target" (symbolic link).
bool build(const QString &root, const QStringList &entries)
{
    // Entries are made in the order given and the first failure ends the work, so a folder must
    // come before the files inside it.
    for (const QString &entry : entries) {
        const QString what = entry.mid(2);
        // For "l:link>disk/a" the text after the prefix is "link>disk/a"; the part before the
        // bracket gives the path root/link and the part after it the target. Entries without a
        // bracket are taken whole.
        const QString path = root + u'/' + what.section(u'>', 0, 0);
        bool made = false;
        switch (entry.at(0).unicode()) {
        case u'd':
            // mkpath() also makes missing parents, so "d:a/b/c1" alone gives three folders, and it
            // succeeds for a folder that exists already.
            made = QDir().mkpath(path);
            break;
        case u'f':
            made = createRaw(QFile::encodeName(path));
            break;
        case u'l':
            // The target is stored as written, relative to the folder holding the link, and need
            // not exist. Broken links and a link to itself can therefore be built.
            made = QFile::link(what.section(u'>', 1), path);
            break;
        }
        if (!made)
            return false;
    }
    return true;
}

// Removes names that are not valid UTF-8, which QDir cannot name, before
// their QTemporaryDir goes.
class RawNames
{
public:
    // The names are appended to the folder's bytes as they are, so the folder has to end in a
    // slash. The object must be declared after its QTemporaryDir: locals are destroyed in reverse
    // order, and its names have to go first.
    explicit RawNames(const QByteArray &folder)
        : mFolder(folder)
    {
    }
    ~RawNames()
    {
        for (const QByteArray &name : mNames) {
            const QByteArray path = mFolder + name;
            // unlink() fails on a folder, and rmdir() then takes over. It removes an empty folder
            // only, which is enough because nothing is put into the folders made here.
            if (::unlink(path.constData()) != 0)
                ::rmdir(path.constData());
        }
    }
    bool createFile(const QByteArray &name)
    {
        // Recorded before the creation is tried, so an entry that was made but reported as failed
        // is still removed. Trying to remove a name that does not exist does no harm.
        mNames << name;
        return createRaw(mFolder + name);
    }
    bool createFolder(const QByteArray &name)
    {
        mNames << name;
        return ::mkdir((mFolder + name).constData(), 0755) == 0;
    }

private:
    QByteArray mFolder;
    QList<QByteArray> mNames;
};

// Takes the system's own wording for an error number, so the expected messages hold in whatever
// language the C library answers.
QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Reads the texts through the list's public interface, top to bottom: the ancestors from the root,
// the current folder, then its subfolders.
QStringList entries(const DirectoryList &list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.entryText(row);
    return texts;
}

QStringList names(const FileList &list)
{
    QStringList shown;
    for (int i = 0; i < list.count(); ++i)
        shown << list.name(i);
    return shown;
}

// The point is in viewport coordinates, which is why the mouse events go to the viewport and not
// to the view. A row scrolled out of sight gives a point outside it, so tests size or scroll the
// list first.
QPoint centreOf(QAbstractItemView &view, int row)
{
    return view.visualRect(view.model()->index(row, 0)).center();
}

// What the window system delivers for a double-click: press, release,
// double-click, release.
void doubleClick(QAbstractItemView &view, int row, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint at = centreOf(view, row);
    QTest::mouseClick(view.viewport(), button, {}, at);
    QTest::mouseDClick(view.viewport(), button, {}, at);
    QTest::mouseRelease(view.viewport(), button, {}, at);
}

// Root passes every permission check; the folder then stays unreadable to an
// ordinary user only, so the check runs as one for the length of a call.
class UnreadableFolder
{
public:
    // The mode is taken away before the user is changed, as the other user does not own the folder
    // and could not do it. The switch concerns the effective user of the whole process, so as
    // little as possible should happen while the object lives.
    explicit UnreadableFolder(const QString &path)
        : mPath(QFile::encodeName(path))
    {
        ::chmod(mPath.constData(), 0);
        if (::geteuid() == 0 && ::seteuid(Nobody) == 0)
            mWasRoot = true;
    }
    // Undoes the steps in reverse: back to root first, then the mode, which the other user could
    // not restore. Failing to return ends the program, because the remaining tests would otherwise
    // run with the wrong rights.
    ~UnreadableFolder()
    {
        if (mWasRoot && ::seteuid(0) != 0)
            qFatal("cannot return to root");
        ::chmod(mPath.constData(), 0755);
    }

private:
    static constexpr uid_t Nobody = 65534;
    QByteArray mPath;
    // Set only if the switch succeeded. For an ordinary user it stays false, and the destructor
    // then restores nothing but the mode.
    bool mWasRoot = false;
};

} // namespace

// Runs the file panel's parts against folders built on disk for each test. DirectoryReader is
// tested alone first, then the lists that show such folders and the drive list. A rule runs
// through the tests: a list that cannot open a folder says why and keeps what it showed, whereas
// the reader itself comes back empty. Signals are counted with QSignalSpy, and the counts add up
// through a test, so a step inserted in the middle changes the numbers after it.
class TestFilePanel : public QObject
{
    Q_OBJECT

private slots:
    void listing_data();
    void listing();
    void readFailures_data();
    void readFailures();
    void unreadableFolder();
    void undecodableNames();

    void drivesOfThisMachine();
    void isDrive_data();
    void isDrive();
    void driveOf_data();
    void driveOf();
    void driveListPicksAndKeepsDirectories();

    void directoryEntries();
    void directoryEntriesAtRoot();
    void directoryNavigation();
    void directoryPathCleaned_data();
    void directoryPathCleaned();
    void directoryFailuresKeepState();

    void fileSelection();
    void fileDoubleClick();
    void fileRefresh();
    void fileFailureKeepsList();

    void bigFolder();
};

// Each row gives the entries to build and the two lists expected from them, in exact order. The
// entries are mostly given unsorted, so the order found must come from the reader and not from the
// disk.
void TestFilePanel::listing_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("directories");
    QTest::addColumn<QStringList>("files");

    QTest::newRow("empty folder") << QStringList() << QStringList() << QStringList();
    // Case is ignored, so alpha comes before Zeta and A.lay before b.lay. Between b.lay and B2 the
    // second character decides: the dot comes before the digit.
    QTest::newRow("sorted by name, case aside")
        << QStringList {"f:b.lay", "f:A.lay", "f:c", "d:Zeta", "d:alpha", "f:B2"}
        << QStringList {"alpha", "Zeta"} << QStringList {"A.lay", "b.lay", "B2", "c"};
    // Names equal without case still need a fixed order. Their code points decide: README precedes
    // Readme at the second letter, E before e, and both precede readme at the first.
    QTest::newRow("case ties by code point") << QStringList {"f:readme", "f:README", "f:Readme"} << QStringList()
                                             << QStringList {"README", "Readme", "readme"};
    // Digits are compared as characters and not as numbers: file10 comes before file2 because 1 is
    // less than 2.
    QTest::newRow("digits in plain order") << QStringList {"f:file10", "f:file9", "f:file2"} << QStringList()
                                           << QStringList {"file10", "file2", "file9"};
    QTest::newRow("accented letters folded") << QStringList {"f:\u00e9b", "f:\u00c9a", "f:\u00e1", "f:\u00c1"}
                                             << QStringList() << QStringList {"\u00c1", "\u00e1", "\u00c9a", "\u00e9b"};
    QTest::newRow("hidden entries listed")
        << QStringList {"f:.profile", "d:.config", "f:visible"} << QStringList {".config"}
        << QStringList {".profile", "visible"};
    // A link to a folder is listed with the folders. A link that leads nowhere, or round to
    // itself, has no target to go by and is listed with the files, so it does not vanish from the
    // panel.
    QTest::newRow("links count as their targets")
        << QStringList {"d:real", "f:data", "l:toFolder>real", "l:toFile>data", "l:broken>missing",
                        "l:loop>loop"}
        << QStringList {"real", "toFolder"} << QStringList {"broken", "data", "loop", "toFile"};
    // Only the entries "." and ".." themselves are left out. "..." and ".. x" merely begin alike
    // and are ordinary names, and the leading space of " lead" is kept.
    QTest::newRow("names with spaces and dots")
        << QStringList {"f: lead", "f:...", "f:a b", "d:.. x"} << QStringList {".. x"}
        << QStringList {" lead", "...", "a b"};
}

void TestFilePanel::listing()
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
    // The same reader still held both lists from the read before. The list not asked for must be
    // empty, not left over.
    QVERIFY(reader.directories().isEmpty());
    QVERIFY(reader.read(folder.path(), DirectoryReader::Content::Directories));
    QCOMPARE(reader.directories(), directories);
    QVERIFY(reader.files().isEmpty());
}

// Each row is a path that cannot be read as a folder, with the error the user is to be told. A
// missing name or target gives ENOENT, and anything that exists but is no folder gives ENOTDIR.
void TestFilePanel::readFailures_data()
{
    QTest::addColumn<QString>("relative");   // below the fixture folder
    QTest::addColumn<int>("error");

    QTest::newRow("missing folder") << "missing" << ENOENT;
    QTest::newRow("file given as folder") << "plain" << ENOTDIR;
    QTest::newRow("path through a file") << "plain/below" << ENOTDIR;
    // Opening a FIFO for reading normally waits for a writer. The row asks for an immediate
    // ENOTDIR, so a reader that waited would hang here.
    QTest::newRow("FIFO given as folder") << "fifo" << ENOTDIR;
    QTest::newRow("link to a file") << "toPlain" << ENOTDIR;
    QTest::newRow("broken link") << "broken" << ENOENT;
}

void TestFilePanel::readFailures()
{
    QFETCH(QString, relative);
    QFETCH(int, error);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(build(folder.path(), {"f:plain", "l:toPlain>plain", "l:broken>gone", "d:sub", "f:sub/x"}));
    QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath("fifo")).constData(), 0644), 0);

    DirectoryReader reader;
    // A successful read comes first so that the reader holds a file, x. Without it the empty lists
    // at the end would prove nothing about clearing.
    QVERIFY(reader.read(folder.filePath("sub")));
    const QString path = folder.filePath(relative);
    QVERIFY(!reader.read(path));
    QCOMPARE(reader.errorString(), QStringLiteral("The folder %1 cannot be opened: %2.").arg(path, reason(error)));
    // Never an unreadable folder shown as an empty one, nor the last one kept.
    QVERIFY(reader.files().isEmpty());
    QVERIFY(reader.directories().isEmpty());
}

void TestFilePanel::unreadableFolder()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(build(folder.path(), {"d:closed", "f:closed/inside"}));
    // QTemporaryDir makes its folder accessible to the owner alone. Opened to others, it lets the
    // substituted user get as far as "closed", so that the refusal comes from that folder's own
    // mode.
    QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    const QString path = folder.filePath("closed");

    DirectoryReader reader;
    FileList files;
    QVERIFY(files.setPath(folder.path()));
    // Starts as true, the wrong answer, so the later check can pass only if the read really
    // reported a failure.
    bool read = true;
    QString error;
    {
        // The block limits the changed rights to the two calls. Results are stored and compared
        // after it, when the process has its own user back and the folder its mode.
        UnreadableFolder closed(path);
        read = reader.read(path);
        files.setPath(path, &error);
    }
    QVERIFY(!read);
    const QString expected = QStringLiteral("The folder %1 cannot be opened: %2.").arg(path, reason(EACCES));
    QCOMPARE(reader.errorString(), expected);
    QCOMPARE(error, expected);
    // The list stays on the folder it showed before, although the failed call was given another
    // path.
    QCOMPARE(files.path(), folder.path());
    QVERIFY(reader.read(path));   // and readable again, so the fixture goes
    QCOMPARE(reader.files(), QStringList {"inside"});
}

void TestFilePanel::undecodableNames()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The slash is added here because RawNames joins folder and name without one. Coming after the
    // QTemporaryDir, the object is destroyed first and clears the names that the folder's own
    // clean-up could not.
    RawNames raw(QFile::encodeName(folder.path()) + '/');
    // Two bad names that show alike, a name holding a real U+FFFD, and a
    // folder with a bad name.
    QVERIFY(raw.createFile("bad\xff.lay"));
    QVERIFY(raw.createFile("bad\xfe.lay"));
    QVERIFY(raw.createFile("real\xef\xbf\xbd.lay"));
    QVERIFY(raw.createFile("plain.lay"));
    QVERIFY(raw.createFolder("dir\xc3"));

    const QString shown = QStringLiteral("bad\ufffd.lay");
    DirectoryReader reader;
    QVERIFY(reader.read(folder.path()));
    // Both bad names turn into the same text, with U+FFFD in place of the bad byte, and both are
    // kept: an entry is not dropped for looking like another.
    QCOMPARE(reader.files(), (QStringList {shown, shown, "plain.lay", "real\ufffd.lay"}));
    QCOMPARE(reader.directories(), QStringList {"dir\ufffd"});
    // Two files and one folder. The name that really contains U+FFFD is valid UTF-8 and is not
    // counted, so the count cannot be had by searching the shown text for that character.
    QCOMPARE(reader.undecodableCount(), 3);
    QCOMPARE(reader.undecodableFiles().keys().size(), 2);
    // The original bytes are kept under the entry's index in the sorted list. The only folder has
    // index 0.
    QCOMPARE(reader.undecodableDirectories().value(0), QByteArray("dir\xc3"));

    FileList files;
    QVERIFY(files.setPath(folder.path()));
    QCOMPARE(names(files), reader.files());
    QCOMPARE(files.undecodableCount(), 2);   // it reads the files only
    // Names that look alike are ordered by their bytes, so \xfe comes before \xff although it was
    // created second. The index thus leads to one definite file, and nameBytes() gives the name
    // the disk knows.
    QCOMPARE(files.nameBytes(0), QByteArray("bad\xfe.lay"));
    QCOMPARE(files.nameBytes(1), QByteArray("bad\xff.lay"));
    QCOMPARE(files.nameBytes(2), QByteArray("plain.lay"));
    QCOMPARE(files.nameBytes(3), QByteArray("real\xef\xbf\xbd.lay"));

    // Its shown name cannot reach the folder: the user is told so, and stays.
    DirectoryList directories;
    QVERIFY(directories.setPath(folder.path()));
    directories.show();
    QVERIFY(QTest::qWaitForWindowExposed(&directories));
    QSignalSpy changed(&directories, &DirectoryList::pathChanged);
    QSignalSpy failed(&directories, &DirectoryList::openFailed);
    // Subfolders come after the ancestors and the current folder, so the only subfolder is in the
    // last row.
    const int row = directories.count() - 1;
    QCOMPARE(directories.entryText(row), QStringLiteral("dir\ufffd"));
    doubleClick(directories, row);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(0).toString(),
             QStringLiteral("The folder %1/dir\ufffd cannot be opened: its name is not valid UTF-8.").arg(folder.path()));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(directories.path(), folder.path());
}

// Uses the real mounts of the machine, which differ from one to the next. It therefore checks only
// properties: the root is there and first, the list is sorted without duplicates, each drive is a
// folder, and system trees are left out.
void TestFilePanel::drivesOfThisMachine()
{
    const QStringList drives = DriveList::drives();
    QVERIFY(drives.contains("/"));
    QCOMPARE(drives.first(), QStringLiteral("/"));
    QStringList sorted = drives;
    sorted.removeDuplicates();
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(drives, sorted);
    for (const QString &drive : drives) {
        QVERIFY2(QFileInfo(drive).isDir(), qPrintable(drive));
        QVERIFY2(!drive.startsWith("/proc") && !drive.startsWith("/sys/") && !drive.startsWith("/dev/"),
                 qPrintable(drive));
    }
    QCOMPARE(DriveList::driveOf(QDir::rootPath(), drives), QStringLiteral("/"));
}

// The rows come in contrasting pairs, because neither the mount point nor the type decides alone.
// tmpfs counts at /tmp but not at /dev/shm, and overlay counts as the root but not deep below
// /var/lib.
void TestFilePanel::isDrive_data()
{
    QTest::addColumn<QString>("mountPoint");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("drive");

    QTest::newRow("root") << "/" << QByteArray("ext4") << true;
    QTest::newRow("overlay root of a container") << "/" << QByteArray("overlay") << true;
    QTest::newRow("home partition") << "/home" << QByteArray("btrfs") << true;
    QTest::newRow("temporary folder in memory") << "/tmp" << QByteArray("tmpfs") << true;
    QTest::newRow("tmpfs a user mounted") << "/mnt/scratch" << QByteArray("tmpfs") << true;
    QTest::newRow("removable medium") << "/run/media/ann/STICK" << QByteArray("vfat") << true;
    QTest::newRow("medium in /media") << "/media/cdrom" << QByteArray("iso9660") << true;
    QTest::newRow("network share") << "/srv/share" << QByteArray("nfs4") << true;
    QTest::newRow("user's fuse mount") << "/home/ann/remote" << QByteArray("fuse.sshfs") << true;
    // Paths are matched by whole components: "/running" shares its first letters with "/run" but
    // does not lie below it.
    QTest::newRow("name only starting like /run") << "/running" << QByteArray("ext4") << true;
    QTest::newRow("session runtime folder") << "/run/user/1000" << QByteArray("tmpfs") << false;
    QTest::newRow("run itself") << "/run" << QByteArray("tmpfs") << false;
    // /run/media is only the place where media are mounted and is no drive, while a medium mounted
    // below it is one, as the row "removable medium" shows.
    QTest::newRow("media folder of run") << "/run/media" << QByteArray("tmpfs") << false;
    QTest::newRow("shared memory") << "/dev/shm" << QByteArray("tmpfs") << false;
    QTest::newRow("cgroup tmpfs") << "/sys/fs/cgroup" << QByteArray("tmpfs") << false;
    QTest::newRow("process table") << "/proc" << QByteArray("proc") << false;
    // Here the type decides: the place would be acceptable, as for the tmpfs in /mnt/scratch, but
    // a process table holds no files of the user's.
    QTest::newRow("pseudo file system anywhere") << "/mnt/proc" << QByteArray("proc") << false;
    QTest::newRow("debugfs") << "/sys/kernel/debug" << QByteArray("debugfs") << false;
    QTest::newRow("binfmt_misc") << "/proc/sys/fs/binfmt_misc" << QByteArray("binfmt_misc") << false;
    QTest::newRow("container layer") << "/var/lib/docker/overlay2/1/merged" << QByteArray("overlay") << false;
    QTest::newRow("snap package") << "/snap/core/17" << QByteArray("squashfs") << false;
    QTest::newRow("automount point") << "/net" << QByteArray("autofs") << false;
}

void TestFilePanel::isDrive()
{
    QFETCH(QString, mountPoint);
    QFETCH(QByteArray, type);
    QFETCH(bool, drive);
    QCOMPARE(DriveList::isDrive(mountPoint, type), drive);
}

// Expects the longest mount point that holds the path, matched by whole components, from the fixed
// list "/", "/media/cd", "/mnt" and "/mnt/usb".
void TestFilePanel::driveOf_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("drive");

    QTest::newRow("on the root") << "/home/ann" << "/";
    QTest::newRow("root itself") << "/" << "/";
    QTest::newRow("mount point itself") << "/mnt" << "/mnt";
    QTest::newRow("nested mount wins") << "/mnt/usb/a/b" << "/mnt/usb";
    QTest::newRow("name sharing a prefix") << "/mnt/usbstick/a" << "/mnt";
    // The path is cleaned before it is matched: "/mnt/usb/../usb//x/" becomes "/mnt/usb/x", which
    // lies on /mnt/usb.
    QTest::newRow("unclean path") << "/mnt/usb/../usb//x/" << "/mnt/usb";
    QTest::newRow("parent of a mount") << "/media" << "/";
}

void TestFilePanel::driveOf()
{
    QFETCH(QString, path);
    QFETCH(QString, drive);
    QCOMPARE(DriveList::driveOf(path, {"/", "/media/cd", "/mnt", "/mnt/usb"}), drive);
}

void TestFilePanel::driveListPicksAndKeepsDirectories()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(build(folder.path(), {"d:disk/a/b", "d:disk/usb/c", "d:other", "l:link>disk/a"}));
    // Mount points are real paths, links followed.
    const QString real = QFileInfo(folder.path()).canonicalFilePath();
    const QString disk = real + "/disk";
    const QString usb = real + "/disk/usb";
    QStringList mounted {"/", disk};
    int reads = 0;

    DriveList drives;
    // The function stands in for the machine's mounts and counts how often it is asked. It holds
    // the variables by reference, so a volume added to "mounted" later becomes visible at the next
    // read and not before.
    drives.setDriveSource([&] {
        ++reads;
        return mounted;
    });
    drives.show();
    QVERIFY(QTest::qWaitForWindowExposed(&drives));
    QSignalSpy picked(&drives, &DriveList::drivePicked);

    // Shown by the program: the drive follows, nothing is reported.
    drives.showPath(disk + "/a/b");
    QCOMPARE(drives.drive(), disk);
    QCOMPARE(drives.currentText(), disk);
    // The list remembers the directory last shown on each drive. One not visited yet, like "/"
    // here, starts at its own top.
    QCOMPARE(drives.directoryOf(disk), disk + "/a/b");
    QCOMPARE(drives.directoryOf("/"), QStringLiteral("/"));
    drives.showPath(folder.filePath("other"));
    QCOMPARE(drives.drive(), QStringLiteral("/"));
    QCOMPARE(drives.directoryOf("/"), folder.filePath("other"));
    QCOMPARE(drives.directoryOf(disk), disk + "/a/b");
    // A link leads to the drive that holds its target; its path is kept.
    drives.showPath(folder.filePath("link"));
    QCOMPARE(drives.drive(), disk);
    QCOMPARE(drives.directoryOf(disk), folder.filePath("link"));   // as given
    QCOMPARE(picked.size(), 0);

    // The user's pick with the keys on the closed list.
    drives.showPath(folder.filePath("other"));
    // The path shown before put "/" in front, the first entry, so one key down picks the disk, the
    // second. Unlike showPath(), this is the user's doing and has to be reported.
    QTest::keyClick(&drives, Qt::Key_Down);
    QCOMPARE(picked.size(), 1);
    QCOMPARE(picked.at(0).at(0).toString(), disk);
    QCOMPARE(drives.drive(), disk);

    // Opening the list reads the drives anew and shows the one holding the
    // path last shown, now on a volume mounted since.
    drives.showPath(usb + "/c");
    // The usb folder is not yet among the known drives, so the path still counts as part of the
    // disk that contains it.
    QCOMPARE(drives.drive(), disk);
    mounted << usb;
    const int before = reads;
    drives.showPopup();
    drives.hidePopup();
    QCOMPARE(reads, before + 1);
    QCOMPARE(drives.count(), 3);
    QCOMPARE(drives.drive(), usb);
    // The drive shown moved from the disk to the new volume, but the refreshed list caused that
    // and not the user, so the count stays at 1.
    QCOMPARE(picked.size(), 1);

    // Picking the drive shown again changes nothing and reports nothing.
    drives.showPath(usb + "/c");
    // QComboBox sends activated() even when the user chooses the entry already shown. Sending it
    // directly plays that choice without going through the popup.
    emit drives.activated(drives.currentIndex());
    QCOMPARE(picked.size(), 1);
}

void TestFilePanel::directoryEntries()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(build(folder.path(), {"d:a/b/c1", "d:a/b/C0", "d:a/b/.hidden", "f:a/b/file", "l:a/b/link>c1"}));
    const QString path = folder.filePath("a/b");

    DirectoryList list;
    QSignalSpy changed(&list, &DirectoryList::pathChanged);
    QVERIFY(list.setPath(path));
    QCOMPARE(list.path(), path);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), path);

    QStringList expected {"/"};
    // The expected texts are built as the list builds its own: "/", then the path's parts, then
    // the sorted subfolders. For a path /x/y/a/b the current folder would be row 4 and C0, two
    // rows on, row 6. The plain file is left out.
    expected << path.split(u'/', Qt::SkipEmptyParts);
    const int current = int(expected.size()) - 1;
    expected << ".hidden" << "C0" << "c1" << "link";
    QCOMPARE(entries(list), expected);
    QCOMPARE(list.currentFolderRow(), current);
    QCOMPARE(list.currentIndex().row(), current);
    QCOMPARE(list.entryPath(0), QStringLiteral("/"));
    QCOMPARE(list.entryPath(current - 1), folder.filePath("a"));
    QCOMPARE(list.entryPath(current), path);
    QCOMPARE(list.entryPath(current + 2), path + "/C0");
    // One past the last row is no entry; it yields an empty path and must not be read out of
    // range.
    QCOMPARE(list.entryPath(list.count()), QString());
}

// At the root the current folder is also the only ancestor, so it appears once, in row 0. The
// paths below it must come out as "/name" and not with a doubled slash.
void TestFilePanel::directoryEntriesAtRoot()
{
    DirectoryReader reader;
    QVERIFY(reader.read("/", DirectoryReader::Content::Directories));
    DirectoryList list;
    QVERIFY(list.setPath("/"));
    QCOMPARE(list.count(), 1 + reader.directories().size());
    QCOMPARE(list.currentFolderRow(), 0);
    QCOMPARE(list.entryText(0), QStringLiteral("/"));
    QCOMPARE(list.entryText(1), reader.directories().first());
    QCOMPARE(list.entryPath(1), u'/' + reader.directories().first());
}

// Follows one list through opening, keys, failure and refresh. Rows are counted from topRow, the
// row of "top", whose ancestors stay the same throughout; its subfolders mid and side are at
// topRow + 1 and topRow + 2.
void TestFilePanel::directoryNavigation()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(build(folder.path(), {"d:top/mid/low", "d:top/side"}));
    const QString top = folder.filePath("top");

    DirectoryList list;
    // Large enough for the ancestors and the few subfolders to be in view, because the clicks are
    // aimed at the centres of visible rows.
    list.resize(300, 600);
    QVERIFY(list.setPath(top));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy changed(&list, &DirectoryList::pathChanged);
    QSignalSpy failed(&list, &DirectoryList::openFailed);
    const int topRow = list.currentFolderRow();

    // Down by a double-click on a subfolder.
    doubleClick(list, topRow + 1);
    QCOMPARE(list.path(), top + "/mid");
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), top + "/mid");
    // The folder just opened keeps its row: mid was the first subfolder below top and is now the
    // current folder at the end of the chain, with its own subfolders after it.
    QCOMPARE(list.currentFolderRow(), topRow + 1);

    // Down again with Enter on the entry the keys moved to.
    QTest::keyClick(&list, Qt::Key_Down);
    // Moving with the keys only changes the current entry. The path must not follow before Enter
    // is pressed.
    QCOMPARE(list.path(), top + "/mid");
    QTest::keyClick(&list, Qt::Key_Return);
    QCOMPARE(list.path(), top + "/mid/low");
    QCOMPARE(changed.size(), 2);

    // Up two levels at once by the ancestor's entry.
    doubleClick(list, topRow);
    QCOMPARE(list.path(), top);
    QCOMPARE(changed.size(), 3);
    QCOMPARE(entries(list).mid(topRow + 1), (QStringList {"mid", "side"}));

    // The current folder opened again, or a single click, changes nothing.
    doubleClick(list, topRow);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, topRow + 2));
    QCOMPARE(list.path(), top);
    QCOMPARE(changed.size(), 3);

    // A right double-click opens nothing.
    doubleClick(list, topRow + 1, Qt::RightButton);
    QCOMPARE(list.path(), top);

    // A folder removed since it was listed: the user is told, the list stays.
    QVERIFY(QDir(top + "/side").removeRecursively());
    const QStringList before = entries(list);
    doubleClick(list, topRow + 2);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(0).toString(),
             QStringLiteral("The folder %1/side cannot be opened: %2.").arg(top, reason(ENOENT)));
    QCOMPARE(list.path(), top);
    QCOMPARE(entries(list), before);
    QCOMPARE(changed.size(), 3);

    // Refresh reads it again without reporting a change of path.
    QVERIFY(list.refresh());
    // Only now does the removed folder leave the list; the failed attempt to open it left the
    // entry in place.
    QCOMPARE(entries(list).mid(topRow + 1), QStringList {"mid"});
    QCOMPARE(changed.size(), 3);
}

void TestFilePanel::directoryPathCleaned_data()
{
    QTest::addColumn<QString>("given");   // "@" stands for the fixture folder
    QTest::addColumn<QString>("expected");

    QTest::newRow("clean") << "@/a" << "@/a";
    QTest::newRow("trailing slash") << "@/a/" << "@/a";
    QTest::newRow("double slash") << "@//a" << "@/a";
    QTest::newRow("dot and dot-dot") << "@/./a/b/.." << "@/a";
    // The link stays in the path as the user gave it. Resolving it to "@/a/b" would show other
    // ancestors than those the user came through.
    QTest::newRow("through a link") << "@/link/b" << "@/link/b";
    QTest::newRow("relative") << "a/b" << "@/a/b";
}

// Gives the same path to the directory list and the file list, which must arrive at the same
// cleaned form. The process moves into the fixture folder first, so the relative row has a known
// starting point.
void TestFilePanel::directoryPathCleaned()
{
    QFETCH(QString, given);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(build(folder.path(), {"d:a/b", "l:link>a"}));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    given.replace(u'@', folder.path());
    expected.replace(u'@', folder.path());

    DirectoryList directories;
    FileList files;
    const bool read = directories.setPath(given) && files.setPath(given);
    // The old current folder is restored before anything is checked. A failing check returns at
    // once and would leave the process in a folder about to be deleted.
    QDir::setCurrent(previous);
    QVERIFY(read);
    QCOMPARE(directories.path(), expected);
    QCOMPARE(files.path(), expected);
}

void TestFilePanel::directoryFailuresKeepState()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(build(folder.path(), {"d:here/sub", "f:plain"}));
    DirectoryList list;
    QVERIFY(list.setPath(folder.filePath("here")));
    QSignalSpy changed(&list, &DirectoryList::pathChanged);
    const QStringList before = entries(list);

    QString error;
    QVERIFY(!list.setPath(folder.filePath("plain"), &error));
    QCOMPARE(error, QStringLiteral("The folder %1 cannot be opened: %2.").arg(folder.filePath("plain"), reason(ENOTDIR)));
    QCOMPARE(list.path(), folder.filePath("here"));
    QCOMPARE(entries(list), before);
    // The current entry must still be the folder shown, so that the keys go on from where they
    // were before the failure.
    QCOMPARE(list.currentIndex().row(), list.currentFolderRow());
    QCOMPARE(changed.size(), 0);
}

// Counts fileClicked through one long session; each number includes the steps before it. Presses
// on an entry and key moves of the selection count, while selection by code, the other buttons and
// presses beside the entries do not.
void TestFilePanel::fileSelection()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(build(folder.path(), {"f:a.lay", "f:b.lay", "f:c.lay", "f:d.lay", "d:sub"}));
    FileList list;
    list.resize(200, 400);
    QVERIFY(list.setPath(folder.path()));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy clicked(&list, &FileList::fileClicked);
    QSignalSpy doubled(&list, &FileList::fileDoubleClicked);

    QCOMPARE(names(list), (QStringList {"a.lay", "b.lay", "c.lay", "d.lay"}));
    QCOMPARE(list.selectedIndex(), -1);
    QCOMPARE(list.selectedName(), QString());

    // The pointer: each left press on an entry is a click, also on the
    // entry already selected.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, 1));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(list.selectedIndex(), 1);
    QCOMPARE(list.selectedName(), QStringLiteral("b.lay"));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, 1));
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(list.selectedIndex(), 1);

    // The keys: every move of the selection is a click; one that moves
    // nothing is not.
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(clicked.size(), 3);
    QCOMPARE(list.selectedIndex(), 2);
    QTest::keyClick(&list, Qt::Key_End);
    QCOMPARE(clicked.size(), 4);
    QCOMPARE(list.selectedName(), QStringLiteral("d.lay"));
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(clicked.size(), 4);
    // Typing a letter searches by name: from d.lay the "a" leads to a.lay, row 0, and that move
    // counts like one made with the arrow keys.
    QTest::keyClicks(&list, "a");
    QCOMPARE(clicked.size(), 5);
    QCOMPARE(list.selectedIndex(), 0);

    // Dragging with the left button held moves the selection.
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, centreOf(list, 0));
    QTest::mouseMove(list.viewport(), centreOf(list, 2));
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, centreOf(list, 2));
    QCOMPARE(list.selectedIndex(), 2);
    // Two more than before the drag: the press on row 0 counts although that entry was selected
    // already, and the move to row 2 counts once, as the pointer goes there in one step.
    QCOMPARE(clicked.size(), 7);

    // The other buttons select nothing.
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, centreOf(list, 0));
    QTest::mouseClick(list.viewport(), Qt::MiddleButton, {}, centreOf(list, 3));
    QCOMPARE(list.selectedIndex(), 2);
    QCOMPARE(clicked.size(), 7);

    // Selection in code reports nothing.
    list.setSelectedIndex(3);
    QCOMPARE(list.selectedIndex(), 3);
    list.clearSelection();
    QCOMPARE(list.selectedIndex(), -1);
    QCOMPARE(list.selectedName(), QString());
    QCOMPARE(clicked.size(), 7);

    // With nothing selected, the first key down selects the first entry.
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.selectedIndex(), 0);
    QCOMPARE(clicked.size(), 8);

    // The user cannot remove the selection: neither by a press below the
    // last entry nor with Ctrl, which selects like a plain click or key.
    const QPoint below(10, list.visualRect(list.model()->index(3, 0)).bottom() + 20);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(list.selectedIndex(), 0);
    QCOMPARE(clicked.size(), 8);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(list, 0));
    QCOMPARE(list.selectedIndex(), 0);
    QCOMPARE(clicked.size(), 9);
    // Ctrl with Space is a usual way to toggle an entry off in item views. Here it must neither
    // remove the selection nor count as a click.
    QTest::keyClick(&list, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(list.selectedIndex(), 0);
    QCOMPARE(clicked.size(), 9);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(list, 2));
    QCOMPARE(list.selectedIndex(), 2);
    QCOMPARE(clicked.size(), 10);
    QCOMPARE(doubled.size(), 0);
}

void TestFilePanel::fileDoubleClick()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(build(folder.path(), {"f:one", "f:two"}));
    FileList list;
    list.resize(200, 400);
    QVERIFY(list.setPath(folder.path()));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy clicked(&list, &FileList::fileClicked);
    QSignalSpy doubled(&list, &FileList::fileDoubleClicked);
    // Neither a row nor the -1 for no selection, so a slot that was not called can be told from
    // one that ran too early.
    int selectedAtDoubleClick = -2;
    connect(&list, &FileList::fileDoubleClicked, this, [&] { selectedAtDoubleClick = list.selectedIndex(); });

    // The first click has selected the entry when the double-click comes.
    doubleClick(list, 1);
    // The whole sequence gives a single click: the second press arrives as the double-click event
    // and must not be counted a second time.
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(doubled.size(), 1);
    QCOMPARE(selectedAtDoubleClick, 1);

    doubleClick(list, 0, Qt::RightButton);
    QCOMPARE(doubled.size(), 1);
    QCOMPARE(list.selectedIndex(), 1);

    const QPoint below(10, list.visualRect(list.model()->index(1, 0)).bottom() + 20);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, below);
    // A double-click in the empty space below the entries names no file and must not be reported,
    // even though one is still selected.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, below);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(doubled.size(), 1);
}

void TestFilePanel::fileRefresh()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(build(folder.path(), {"f:b", "f:d"}));
    FileList list;
    QVERIFY(list.setPath(folder.path()));
    list.setSelectedIndex(1);
    QSignalSpy clicked(&list, &FileList::fileClicked);

    // Nothing appears by itself.
    QVERIFY(build(folder.path(), {"f:c"}));
    // Gives any pending notification the chance to arrive, so the unchanged list shows that it is
    // not updated on its own and not merely that nothing was processed yet.
    QCoreApplication::processEvents();
    QCOMPARE(names(list), (QStringList {"b", "d"}));
    QCOMPARE(list.selectedIndex(), 1);

    QVERIFY(list.refresh());
    QCOMPARE(names(list), (QStringList {"b", "c", "d"}));
    // The selection is dropped and not carried over by index: row 1 was d before the refresh and
    // is c after it. Nothing is reported, as no user clicked.
    QCOMPARE(list.selectedIndex(), -1);
    QCOMPARE(list.path(), folder.path());
    QCOMPARE(clicked.size(), 0);
}

void TestFilePanel::fileFailureKeepsList()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(build(folder.path(), {"d:here", "f:here/x", "f:here/y"}));
    FileList list;
    QVERIFY(list.setPath(folder.filePath("here")));
    list.setSelectedIndex(1);

    QString error;
    const QString missing = folder.filePath("gone");
    QVERIFY(!list.setPath(missing, &error));
    QCOMPARE(error, QStringLiteral("The folder %1 cannot be opened: %2.").arg(missing, reason(ENOENT)));
    QCOMPARE(list.path(), folder.filePath("here"));
    QCOMPARE(names(list), (QStringList {"x", "y"}));
    // The failed change leaves the selection as well as the entries, so the user can go on with
    // the file chosen before.
    QCOMPARE(list.selectedIndex(), 1);

    // The folder itself removed: refresh fails and keeps what was shown.
    QVERIFY(QDir(folder.filePath("here")).removeRecursively());
    QVERIFY(!list.refresh(&error));
    QCOMPARE(error,
             QStringLiteral("The folder %1 cannot be opened: %2.").arg(folder.filePath("here"), reason(ENOENT)));
    QCOMPARE(names(list), (QStringList {"x", "y"}));
}

void TestFilePanel::bigFolder()
{
    constexpr int FileCount = 100000;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray root = QFile::encodeName(folder.path()) + '/';
    // The files are made in descending order, so a reader that relied on the order of creation
    // would show them reversed. Six digits with leading zeros, as in level000042.lay, make the
    // order of the names that of the numbers.
    for (int i = FileCount - 1; i >= 0; --i)
        QVERIFY(createRaw(root + "level" + QByteArray::number(i).rightJustified(6, '0') + ".lay"));
    QVERIFY(build(folder.path(), {"d:sub"}));

    DirectoryList directories;
    // The lists have the sizes they have in the editor window, 169 by 171 and 169 by 201, so as
    // many rows are drawn as the user would see.
    directories.setGeometry(0, 0, 169, 171);
    FileList files;
    files.setGeometry(180, 0, 169, 201);
    directories.show();
    files.show();
    QVERIFY(QTest::qWaitForWindowExposed(&files));

    // The user opens the folder: the directory list reads it, then the file
    // list, and both are drawn.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(directories.setPath(folder.path()));
    QVERIFY(files.setPath(folder.path()));
    QCoreApplication::processEvents();
    // repaint() draws at once, whereas update() would only ask for it, so the drawing falls within
    // the measured time. The clock is read straight after, before the checks on the contents can
    // add to it.
    directories.viewport()->repaint();
    files.viewport()->repaint();
    const qint64 elapsed = clock.elapsed();
    qInfo("100,000 files read and shown in %lld ms", qlonglong(elapsed));

    QCOMPARE(files.count(), FileCount);
    QCOMPARE(files.name(0), QStringLiteral("level000000.lay"));
    QCOMPARE(files.name(FileCount - 1), QStringLiteral("level099999.lay"));
    QCOMPARE(entries(directories).last(), QStringLiteral("sub"));
#ifdef TESSARY_SANITIZE
    // Instrumented code runs several times slower: the sanitizer build checks
    // what is shown, not how fast.
    qInfo("time limit not checked in the sanitizer build");
#else
    QVERIFY2(elapsed < 500, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
#endif

    // The list stays usable: a click at its end selects the last file.
    files.scrollToBottom();
    // The list was scrolled to its end just before, since the last row's centre lies in the
    // viewport only then.
    QTest::mouseClick(files.viewport(), Qt::LeftButton, {}, centreOf(files, FileCount - 1));
    QCOMPARE(files.selectedIndex(), FileCount - 1);
}

QTEST_MAIN(TestFilePanel)
#include "test_filepanel.moc"
