// The file panel's lists on real folders: the drive list, the directory list
// and the file list, and a folder of 100,000 files.
#include "files/SystemError.h"
#include "support/Folders.h"
#include "window/filebrowser/DirectoryList.h"
#include "window/filebrowser/DriveList.h"
#include "window/filebrowser/FileList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QToolTip>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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


} // namespace

class TestFilePanel : public QObject
{
    Q_OBJECT

private slots:
    void undecodableNamesInLists();
    void driveListPicksAndKeepsDirectories();

    void directoryEntries();
    void directoryEntriesAtRoot();
    void directoryNavigation();
    void directoryPathCleaned_data();
    void directoryPathCleaned();
    void directoryFailuresKeepState();

    void fileSelection();
    void longNamesShowWholeAsTooltips();
    void fileDoubleClick();
    void fileRefresh();
    void fileFailureKeepsList();

    void bigFolder();
};

// The text of the tooltip that a pause of the pointer over the row shows.
static QString toolTipOf(FileList &files, int row)
{
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("a tooltip that does not go");
    const QPoint at = files.visualRect(files.model()->index(row, 0)).center();
    QHelpEvent help(QEvent::ToolTip, at, files.viewport()->mapToGlobal(at));
    QApplication::sendEvent(files.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

void TestFilePanel::undecodableNamesInLists()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    RawNames raw(QFile::encodeName(folder.path()) + '/');
    QVERIFY(createUndecodableNames(raw));

    const QString shown = QStringLiteral("bad\ufffd.lay");
    FileList files;
    QVERIFY(files.setPath(folder.path()));
    QCOMPARE(names(files), (QStringList {shown, shown, "plain.lay", "real\ufffd.lay"}));
    QCOMPARE(files.undecodableCount(), 2);   // it reads the files only
    QCOMPARE(files.nameBytes(0), QByteArray("bad\xfe.lay"));
    QCOMPARE(files.nameBytes(1), QByteArray("bad\xff.lay"));
    QCOMPARE(files.nameBytes(2), QByteArray("plain.lay"));
    QCOMPARE(files.nameBytes(3), QByteArray("real\xef\xbf\xbd.lay"));

    // A tooltip names the bytes that cannot be shown; a short name that
    // can be has none.
    files.show();
    QVERIFY(QTest::qWaitForWindowExposed(&files));
    QCOMPARE(toolTipOf(files, 0), QStringLiteral("bad\\xfe.lay"));
    QCOMPARE(toolTipOf(files, 3), QString());

    // Its shown name cannot reach the folder: the user is told so, and stays.
    DirectoryList directories;
    QVERIFY(directories.setPath(folder.path()));
    directories.show();
    QVERIFY(QTest::qWaitForWindowExposed(&directories));
    QSignalSpy changed(&directories, &DirectoryList::pathChanged);
    QSignalSpy failed(&directories, &DirectoryList::openFailed);
    const int row = directories.count() - 1;
    QCOMPARE(directories.entryText(row), QStringLiteral("dir\ufffd"));
    doubleClick(directories, row);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(0).toString(),
             QStringLiteral("The folder %1/dir\ufffd cannot be opened: its name is not valid UTF-8.").arg(folder.path()));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(directories.path(), folder.path());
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
    drives.setDriveSource([&] {
        ++reads;
        return mounted;
    });
    drives.show();
    QVERIFY(QTest::qWaitForWindowExposed(&drives));
    QSignalSpy picked(&drives, &DriveList::drivePicked);

    // Shown by the program: the drive follows, nothing is reported.
    drives.showPath(disk + "/a/b", disk + "/a/b");
    QCOMPARE(drives.drive(), disk);
    QCOMPARE(drives.currentText(), disk);
    QCOMPARE(drives.directoryOf(disk), disk + "/a/b");
    QCOMPARE(drives.directoryOf("/"), QStringLiteral("/"));
    drives.showPath(folder.filePath("other"), real + "/other");
    QCOMPARE(drives.drive(), QStringLiteral("/"));
    QCOMPARE(drives.directoryOf("/"), folder.filePath("other"));
    QCOMPARE(drives.directoryOf(disk), disk + "/a/b");
    // A link leads to the drive that holds its target, as the folder's read
    // resolved it; its path is kept.
    DirectoryList folders;
    QVERIFY(folders.setPath(folder.filePath("link")));
    QCOMPARE(folders.resolvedPath(), disk + "/a");
    drives.showPath(folders.path(), folders.resolvedPath());
    QCOMPARE(drives.drive(), disk);
    QCOMPARE(drives.directoryOf(disk), folder.filePath("link"));   // as given
    QCOMPARE(picked.size(), 0);
    // The list asks the disk nothing: the resolved path alone decides.
    drives.showPath("/no/such/link", disk + "/a");
    QCOMPARE(drives.drive(), disk);

    // The user's pick with the keys on the closed list.
    drives.showPath(folder.filePath("other"), real + "/other");
    QTest::keyClick(&drives, Qt::Key_Down);
    QCOMPARE(picked.size(), 1);
    QCOMPARE(picked.at(0).at(0).toString(), disk);
    QCOMPARE(drives.drive(), disk);

    // Opening the list reads the drives anew and shows the one holding the
    // path last shown, now on a volume mounted since.
    drives.showPath(usb + "/c", usb + "/c");
    QCOMPARE(drives.drive(), disk);
    mounted << usb;
    const int before = reads;
    drives.showPopup();
    drives.hidePopup();
    QCOMPARE(reads, before + 1);
    QCOMPARE(drives.count(), 3);
    QCOMPARE(drives.drive(), usb);
    QCOMPARE(picked.size(), 1);

    // Picking the drive shown again changes nothing and reports nothing.
    drives.showPath(usb + "/c", usb + "/c");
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
    QCOMPARE(list.entryPath(list.count()), QString());
}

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

void TestFilePanel::directoryNavigation()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(build(folder.path(), {"d:top/mid/low", "d:top/side"}));
    const QString top = folder.filePath("top");

    DirectoryList list;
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
    QCOMPARE(list.currentFolderRow(), topRow + 1);

    // Down again with Enter on the entry the keys moved to.
    QTest::keyClick(&list, Qt::Key_Down);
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
             QStringLiteral("The folder %1/side cannot be opened: %2.").arg(top, systemErrorText(ENOENT)));
    QCOMPARE(list.path(), top);
    QCOMPARE(entries(list), before);
    QCOMPARE(changed.size(), 3);

    // Refresh reads it again without reporting a change of path.
    QVERIFY(list.refresh());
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
    QTest::newRow("through a link") << "@/link/b" << "@/link/b";
    QTest::newRow("relative") << "a/b" << "@/a/b";
}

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
    QCOMPARE(error, QStringLiteral("The folder %1 cannot be opened: %2.").arg(folder.filePath("plain"), systemErrorText(ENOTDIR)));
    QCOMPARE(list.path(), folder.filePath("here"));
    QCOMPARE(entries(list), before);
    QCOMPARE(list.currentIndex().row(), list.currentFolderRow());
    QCOMPARE(changed.size(), 0);
}

void TestFilePanel::longNamesShowWholeAsTooltips()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString longName = QStringLiteral("the second stage of the moon world, with the rings moved.lay");
    for (const QString &name : {longName, QStringLiteral("short.lay")}) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    FileList files;
    files.resize(169, 201);
    QVERIFY(files.setPath(folder.path()));
    files.show();
    QVERIFY(QTest::qWaitForWindowExposed(&files));
    QCOMPARE(files.name(1), longName);
    QCOMPARE(toolTipOf(files, 1), longName);
    QCOMPARE(toolTipOf(files, 0), QString());
}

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
    QSignalSpy clicked(&list, &FileList::fileChosen);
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
    QTest::keyClicks(&list, "a");
    QCOMPARE(clicked.size(), 5);
    QCOMPARE(list.selectedIndex(), 0);

    // Dragging with the left button held moves the selection.
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, centreOf(list, 0));
    QTest::mouseMove(list.viewport(), centreOf(list, 2));
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, centreOf(list, 2));
    QCOMPARE(list.selectedIndex(), 2);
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
    QSignalSpy clicked(&list, &FileList::fileChosen);
    QSignalSpy doubled(&list, &FileList::fileDoubleClicked);
    int selectedAtDoubleClick = -2;
    connect(&list, &FileList::fileDoubleClicked, this, [&] { selectedAtDoubleClick = list.selectedIndex(); });

    // The first click has selected the entry when the double-click comes.
    doubleClick(list, 1);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(doubled.size(), 1);
    QCOMPARE(selectedAtDoubleClick, 1);

    doubleClick(list, 0, Qt::RightButton);
    QCOMPARE(doubled.size(), 1);
    QCOMPARE(list.selectedIndex(), 1);

    // Below the last entry the double-click is the list's too, and leaves
    // the selection as it was.
    const QPoint below(10, list.visualRect(list.model()->index(1, 0)).bottom() + 20);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, below);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, below);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(doubled.size(), 2);
    QCOMPARE(selectedAtDoubleClick, 1);
    QCOMPARE(clicked.size(), 1);
}

void TestFilePanel::fileRefresh()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(build(folder.path(), {"f:b", "f:d"}));
    FileList list;
    QVERIFY(list.setPath(folder.path()));
    list.setSelectedIndex(1);
    QSignalSpy clicked(&list, &FileList::fileChosen);

    // Nothing appears by itself.
    QVERIFY(build(folder.path(), {"f:c"}));
    QCoreApplication::processEvents();
    QCOMPARE(names(list), (QStringList {"b", "d"}));
    QCOMPARE(list.selectedIndex(), 1);

    QVERIFY(list.refresh());
    QCOMPARE(names(list), (QStringList {"b", "c", "d"}));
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
    QCOMPARE(error, QStringLiteral("The folder %1 cannot be opened: %2.").arg(missing, systemErrorText(ENOENT)));
    QCOMPARE(list.path(), folder.filePath("here"));
    QCOMPARE(names(list), (QStringList {"x", "y"}));
    QCOMPARE(list.selectedIndex(), 1);

    // The folder itself removed: refresh fails and keeps what was shown.
    QVERIFY(QDir(folder.filePath("here")).removeRecursively());
    QVERIFY(!list.refresh(&error));
    QCOMPARE(error,
             QStringLiteral("The folder %1 cannot be opened: %2.").arg(folder.filePath("here"), systemErrorText(ENOENT)));
    QCOMPARE(names(list), (QStringList {"x", "y"}));
}

void TestFilePanel::bigFolder()
{
    constexpr int FileCount = 100000;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray root = QFile::encodeName(folder.path()) + '/';
    for (int i = FileCount - 1; i >= 0; --i)
        QVERIFY(createRaw(root + "level" + QByteArray::number(i).rightJustified(6, '0') + ".lay"));
    QVERIFY(build(folder.path(), {"d:sub"}));

    DirectoryList directories;
    directories.setGeometry(0, 0, 169, 171);
    FileList files;
    files.setGeometry(180, 0, 169, 201);
    directories.show();
    files.show();
    QVERIFY(QTest::qWaitForWindowExposed(&files));

    // The user opens the folder: the directory list reads it, then the file
    // list, and both are drawn. A hundred thousand names may take longer
    // than the moment the lists wait before they say they are reading.
    QVERIFY(directories.setPath(folder.path()));
    QVERIFY(files.setPath(folder.path()));
    QTRY_VERIFY_WITH_TIMEOUT(!directories.isReading() && !files.isReading(), 30000);

    QCOMPARE(files.count(), FileCount);
    QCOMPARE(files.name(0), QStringLiteral("level000000.lay"));
    QCOMPARE(files.name(FileCount - 1), QStringLiteral("level099999.lay"));
    QCOMPARE(entries(directories).last(), QStringLiteral("sub"));

    // The list stays usable: a click at its end selects the last file.
    files.scrollToBottom();
    QTest::mouseClick(files.viewport(), Qt::LeftButton, {}, centreOf(files, FileCount - 1));
    QCOMPARE(files.selectedIndex(), FileCount - 1);
}

QTEST_MAIN(TestFilePanel)
#include "test_filepanel.moc"
