// The file panel's rules and the Load, Save and Clear commands, on real files
// in a temporary folder.
#include "editor/LayoutDocument.h"
#include "WindowFixture.h"

#include "support/FailingCalls.h"
#include "support/FileBytes.h"
#include "support/ScriptedBoxes.h"
#include "layout/LayoutFileHandle.h"
#include "window/filebrowser/DirectoryList.h"
#include "window/filebrowser/DriveList.h"
#include "window/filebrowser/FileList.h"
#include "window/grid/GridView.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QMessageBox>
#include <QTimer>
#include <QSignalSpy>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A layout file with every value in range and all six codes.
QByteArray sampleLayout()
{
    QByteArray bytes(LayoutFileSize, '\0');
    for (int i = 0; i < CellCount; ++i)
        bytes[i] = char(i % 6);
    bytes[1024] = char(128);   // orientation 2
    bytes[1026] = 9;
    bytes[1028] = 30;
    bytes[1030] = 3;
    bytes[1031] = char(231);   // 999
    return bytes;
}

QPoint fileRow(FileList *list, int row)
{
    return list->visualRect(list->model()->index(row, 0)).center();
}

} // namespace

class TestFileCommands : public ScriptedWindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nameBoxEnablesLoadAndSave();
    void clickingFilesFillsTheNameBox();
    void doubleClickLoads();
    void doubleClickBelowTheEntries();
    void saveAndLoadRoundTrip();
    void saveWaitingForItsDiskHoldsTheFileCommands();
    void saveWithoutSelectionRefreshesTheList();
    void saveAsksBeforeReplacing();
    void notALayoutLengthIsAskedFirst();
    void loadOfAMissingNameCreatesIt();
    void questionAnsweredNoClears_data();
    void questionAnsweredNoClears();
    void clearEmptiesTheNameBox();
    void changingDirectoryKeepsTheName();
    void notALayoutFileIsRefused_data();
    void notALayoutFileIsRefused();
    void immutableFileLoadsButDoesNotSave();
    void readErrorClears();
    void nameThatIsNotUtf8();
    void accessKeyOfAButtonDisabledMeanwhile();
    void longFolderShowsItsName();
    void refreshReadsTheFolderAgain();
    void noticesSilencedForTheRestOfTheFile_data();
    void noticesSilencedForTheRestOfTheFile();

private:
    void name(const QString &text) { mUi->nameEdit->setText(text); }
    QString path(const QString &name) const { return mFixture->folder.filePath(name); }

};

void TestFileCommands::init()
{
    openWindow();
}

void TestFileCommands::cleanup()
{
    failCalls(FailingCall::Nothing);
    mFixture.reset();
}

void TestFileCommands::nameBoxEnablesLoadAndSave()
{
    QLineEdit *box = mUi->nameEdit;
    box->setFocus();
    QVERIFY(!mUi->loadButton->isEnabled() && !mUi->saveButton->isEnabled());
    QTest::keyClick(box, Qt::Key_A);
    QVERIFY(mUi->loadButton->isEnabled() && mUi->saveButton->isEnabled());
    QTest::keyClick(box, Qt::Key_Backspace);
    QVERIFY(!mUi->loadButton->isEnabled() && !mUi->saveButton->isEnabled());
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(mUi->loadButton->isEnabled() && mUi->saveButton->isEnabled());
}

void TestFileCommands::clickingFilesFillsTheNameBox()
{
    FileList *files = mUi->fileList;
    const int row = int(files->model()->rowCount()) - 1;   // zoduv3.gif, last by name
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, fileRow(files, row));
    QCOMPARE(mUi->nameEdit->text(), QStringLiteral("zoduv3.gif"));
    QCOMPARE(files->selectedIndex(), row);
    QVERIFY(mUi->loadButton->isEnabled());

    // Focus in the name box clears the selection and keeps the name.
    mUi->nameEdit->setFocus(Qt::MouseFocusReason);
    QCOMPARE(files->selectedIndex(), -1);
    QCOMPARE(mUi->nameEdit->text(), QStringLiteral("zoduv3.gif"));

    // A click below the entries selects nothing and leaves the name alone.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, QPoint(10, files->viewport()->height() - 3));
    QCOMPARE(files->selectedIndex(), -1);
    QCOMPARE(mUi->nameEdit->text(), QStringLiteral("zoduv3.gif"));
}

void TestFileCommands::doubleClickLoads()
{
    writeFile(path("a stage"), sampleLayout());
    mUi->fileList->refresh();
    FileList *files = mUi->fileList;
    int row = -1;
    for (int i = 0; i < files->count(); ++i) {
        if (files->name(i) == QLatin1String("a stage"))
            row = i;
    }
    QVERIFY(row >= 0);
    QSignalSpy doubled(files, &FileList::fileDoubleClicked);
    // The events of a double-click as the window system sends them.
    const QPoint at = fileRow(files, row);
    QTest::mousePress(files->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(files->viewport(), Qt::LeftButton, {}, at);
    QMouseEvent second(QEvent::MouseButtonDblClick, at, files->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(files->viewport(), &second);
    QTest::mouseRelease(files->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(doubled.count(), 1);
    QCOMPARE(mUi->nameEdit->text(), QStringLiteral("a stage"));
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), sampleLayout());
    QCOMPARE(mUi->grid->markerRect().topLeft(), QPoint(9 * 24, 30 * 24));
    QVERIFY(mBoxLog.isEmpty());
    QVERIFY(mFixture->reports.isEmpty());
}

// A double-click anywhere in the list loads the selected file, below the
// last entry too; with no file selected it does nothing.
void TestFileCommands::doubleClickBelowTheEntries()
{
    writeFile(path("a stage"), sampleLayout());
    mUi->fileList->refresh();
    FileList *files = mUi->fileList;
    const QPoint below(10, fileRow(files, files->count() - 1).y() + 40);
    QVERIFY(!files->indexAt(below).isValid());
    auto doubleClickBelow = [&] {
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, below);
        QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, below);
        QTest::mouseRelease(files->viewport(), Qt::LeftButton, {}, below);
        QVERIFY(commandEnded(*mWindow));
    };

    doubleClickBelow();
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), QByteArray(LayoutFileSize, '\0'));
    for (int i = 0; i < files->count(); ++i) {
        if (files->name(i) == QLatin1String("a stage"))
            QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, fileRow(files, i));
    }
    QCOMPARE(mUi->nameEdit->text(), QStringLiteral("a stage"));
    doubleClickBelow();
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), sampleLayout());
    QVERIFY(mBoxLog.isEmpty());
    QVERIFY(mFixture->reports.isEmpty());
}

void TestFileCommands::saveAndLoadRoundTrip()
{
    for (int i = 0; i < CellCount; ++i)
        mWindow->document().setCell(i, CellCode((i / 3) % 6));
    mWindow->document().setOrientation(3);
    mWindow->document().setColumn(31);
    mWindow->document().setRow(2);
    mWindow->document().setPerfectCount(256);
    const QByteArray saved = layoutFileBytes(mWindow->document().layout());
    name(QStringLiteral("round trip"));
    mWindow->fileCommands().saveLayout();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(fileBytes(path("round trip")), saved);

    // A longer file, once the user agrees, keeps its bytes past the layout.
    writeFile(path("long"), QByteArray(2000, '\7'));
    name(QStringLiteral("long"));
    {
        QuestionAnswerer yes(Qt::Key_Y);
        mWindow->fileCommands().saveLayout();
        QVERIFY(commandEnded(*mWindow));
        QCOMPARE(yes.questions, QStringList({path("long") + " is 2000 bytes and is not a layout. Replace it?"}));
    }
    QCOMPARE(fileBytes(path("long")), saved + QByteArray(2000 - LayoutFileSize, '\7'));

    mWindow->fileCommands().clearLayout();
    name(QStringLiteral("round trip"));
    mWindow->fileCommands().loadLayout();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), saved);
    QCOMPARE(mUi->grid->cellPicture(5), decodedPicture(path("1.gif")));
    QVERIFY(mBoxLog.isEmpty());
    QVERIFY(mFixture->reports.isEmpty());
}

// A Save whose disk is slow to answer leaves the window working, but no
// other file command and no other file can be chosen until it has ended.
void TestFileCommands::saveWaitingForItsDiskHoldsTheFileCommands()
{
    mWindow->document().setCell(7, 3);
    mWindow->document().recordStep();
    name(QStringLiteral("slow.lay"));
    failCalls(FailingCall::SyncWaits, QFile::encodeName(path(QStringLiteral("slow.lay"))));
    mWindow->fileCommands().saveLayout();

    const QList<QWidget *> held {mUi->loadButton, mUi->saveButton, mUi->clearButton, mUi->nameEdit,
                                 mUi->driveList, mUi->folderList, mUi->fileList};
    for (QWidget *control : held)
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    for (QWidget *control : {static_cast<QWidget *>(mUi->exitButton), static_cast<QWidget *>(mUi->grid),
                             static_cast<QWidget *>(mUi->columnList), static_cast<QWidget *>(mUi->warningsCheck)})
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));

    failCalls(FailingCall::Nothing);
    for (QWidget *control : held)
        QTRY_VERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    QCOMPARE(fileBytes(path(QStringLiteral("slow.lay"))), layoutFileBytes(mWindow->document().layout()));
    QVERIFY(mBoxLog.isEmpty());
    QVERIFY(mFixture->reports.isEmpty());
}

void TestFileCommands::saveWithoutSelectionRefreshesTheList()
{
    FileList *files = mUi->fileList;
    const int before = files->count();
    mUi->nameEdit->setFocus();
    name(QStringLiteral("new one"));
    mWindow->fileCommands().saveLayout();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(files->count(), before + 1);

    // With an entry selected the list is left alone. (The entry is a
    // picture, which the user agrees to replace.)
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, fileRow(files, 0));
    writeFile(path("made elsewhere"), "x");
    QuestionAnswerer yes(Qt::Key_Y);
    mWindow->fileCommands().saveLayout();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(yes.questions.size(), 1);
    QCOMPARE(files->count(), before + 1);
    QCOMPARE(fileBytes(path(files->name(0))).size(), LayoutFileSize);
}

// Save writes over a file without a word only where it is the file this
// editor last loaded or saved there, unchanged since; any other is asked
// about, and No (Esc, the default) leaves it as it was.
void TestFileCommands::saveAsksBeforeReplacing()
{
    writeFile(path("other.lay"), sampleLayout());
    mWindow->document().setCell(0, 4);
    const QByteArray mine = layoutFileBytes(mWindow->document().layout());
    name(QStringLiteral("other.lay"));
    const QString replace = path("other.lay") + QStringLiteral(" already exists. Replace it?");
    {
        QuestionAnswerer no(Qt::Key_Escape);
        mWindow->fileCommands().saveLayout();
        QVERIFY(commandEnded(*mWindow));
        QCOMPARE(no.questions, QStringList({replace}));
        QCOMPARE(fileBytes(path("other.lay")), sampleLayout());
    }
    {
        QuestionAnswerer yes(Qt::Key_Y);
        mWindow->fileCommands().saveLayout();
        QVERIFY(commandEnded(*mWindow));
        QCOMPARE(yes.questions, QStringList({replace}));
        QCOMPARE(fileBytes(path("other.lay")), mine);
        // Saved here, it is this editor's file: the next Save asks nothing.
        mWindow->document().setCell(1, 5);
        mWindow->fileCommands().saveLayout();
        QVERIFY(commandEnded(*mWindow));
        QCOMPARE(yes.questions.size(), 1);
        // Changed by another program since, it is asked about again.
        writeFile(path("other.lay"), sampleLayout());
        mWindow->fileCommands().saveLayout();
        QVERIFY(commandEnded(*mWindow));
        QCOMPARE(yes.questions, QStringList({replace, replace}));
    }
    QVERIFY(mFixture->reports.isEmpty());
}

// A file of another length is asked about before the Load reads it, and No
// changes nothing; loaded and undone, Save still asks before turning it into
// a layout.
void TestFileCommands::notALayoutLengthIsAskedFirst()
{
    const QByteArray list = "eggs\nflour\nmilk\n";
    writeFile(path("list"), list);
    mWindow->document().setCell(3, 2);
    mWindow->document().recordStep();
    const Layout before = mWindow->document().layout();
    name(QStringLiteral("list"));
    const QString asked = QStringLiteral("question Tessary: %1 is 16 bytes, not 1032: it may not be a layout. "
                                         "Load it anyway? -> %2");
    mBoxes = std::make_unique<ScriptedBoxes>(mBoxLog, QList<bool>({false}));
    mWindow->fileCommands().setMessageBoxes(mBoxes.get());
    mWindow->fileCommands().loadLayout();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(mBoxLog, QStringList({asked.arg(path("list"), "No")}));
    QVERIFY(mWindow->document().layout() == before);
    QCOMPARE(mUi->nameEdit->text(), QStringLiteral("list"));

    // Yes reads it as the reader does; the undo brings the layout back.
    mBoxLog.clear();
    mBoxes = std::make_unique<ScriptedBoxes>(mBoxLog, QList<bool>({true}));
    mWindow->fileCommands().setMessageBoxes(mBoxes.get());
    mWindow->fileCommands().loadLayout();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(mBoxLog.first(), asked.arg(path("list"), "Yes"));
    mWindow->document().undo();
    QVERIFY(mWindow->document().layout() == before);
    QuestionAnswerer no(Qt::Key_Escape);
    mWindow->fileCommands().saveLayout();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(no.questions, QStringList({path("list") + " is 16 bytes and is not a layout. Replace it?"}));
    QCOMPARE(fileBytes(path("list")), list);
}

void TestFileCommands::loadOfAMissingNameCreatesIt()
{
    mWindow->document().setCell(3, 5);
    const int before = mUi->fileList->count();
    name(QStringLiteral("missing"));
    mWindow->fileCommands().loadLayout();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(fileBytes(path("missing")), QByteArray());
    QCOMPARE(mUi->fileList->count(), before + 1);
    QCOMPARE(mWindow->document().cell(3), CellCode(0));
    QVERIFY(mBoxLog.isEmpty());
}

void TestFileCommands::questionAnsweredNoClears_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("question");
    QTest::newRow("column 32") << 1026 << QByteArray("\x20", 1)
                               << "Error with the x starting position, which is 32.\r\nDo you want to reset it to 0?";
    QTest::newRow("row 200") << 1028 << QByteArray("\xC8", 1)
                             << "Error with the y starting position, which is 200.\r\nDo you want to reset it to 0?";
    QTest::newRow("perfect 1000") << 1030 << QByteArray("\x03\xE8", 2)
                                  << "Error with the rings needed to achieve a perfect, which are 1000.\r\n"
                                     "Do you want to reset them to 0?";
}

void TestFileCommands::questionAnsweredNoClears()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, value);
    QFETCH(QString, question);
    QByteArray bytes = sampleLayout();
    bytes.replace(offset, value.size(), value);
    writeFile(path("bad"), bytes);

    mBoxes = std::make_unique<ScriptedBoxes>(mBoxLog, QList<bool> {false});
    mWindow->fileCommands().setMessageBoxes(mBoxes.get());
    name(QStringLiteral("bad"));
    mWindow->fileCommands().loadLayout();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(mBoxLog, QStringList {QStringLiteral("question Error!: %1 -> No").arg(question)});
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), QByteArray(LayoutFileSize, '\0'));
    QCOMPARE(mUi->grid->cellPicture(1), decodedPicture(path("0.gif")));
    QCOMPARE(mUi->nameEdit->text(), QString());
    QVERIFY(!mUi->loadButton->isEnabled() && !mUi->saveButton->isEnabled());
    QCOMPARE(fileBytes(path("bad")), bytes);
}

void TestFileCommands::clearEmptiesTheNameBox()
{
    FileList *files = mUi->fileList;
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, fileRow(files, 1));
    QVERIFY(mUi->saveButton->isEnabled());
    mWindow->document().setCell(0, 3);
    mWindow->document().setColumn(4);
    QTest::mouseClick(mUi->clearButton, Qt::LeftButton);
    QCOMPARE(files->selectedIndex(), -1);
    QCOMPARE(mUi->nameEdit->text(), QString());
    QVERIFY(!mUi->loadButton->isEnabled() && !mUi->saveButton->isEnabled());
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), QByteArray(LayoutFileSize, '\0'));
    QCOMPARE(mUi->grid->markerRect().topLeft(), QPoint(0, 0));
    QVERIFY(mUi->warningsCheck->isChecked());
}

void TestFileCommands::changingDirectoryKeepsTheName()
{
    QVERIFY(QDir(mFixture->folder.path()).mkdir(QStringLiteral("inner")));
    writeFile(path("inner/only here"), sampleLayout());
    name(QStringLiteral("only here"));
    QVERIFY(mUi->folderList->setPath(path("inner")));
    QCOMPARE(mUi->folderLabel->text(), path("inner"));
    QCOMPARE(mUi->fileList->path(), path("inner"));
    QCOMPARE(mUi->fileList->count(), 1);
    QCOMPARE(mUi->nameEdit->text(), QStringLiteral("only here"));
    mWindow->fileCommands().loadLayout();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), sampleLayout());

    // The pictures still come from the start-up folder.
    mWindow->document().setCell(0, 4);
    QCOMPARE(mUi->grid->cellPicture(0), decodedPicture(path("4.gif")));
    QVERIFY(mFixture->reports.isEmpty());
}

void TestFileCommands::notALayoutFileIsRefused_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << QString() << "sub" << "a folder";
    QTest::newRow("FIFO") << QString() << "pipe" << "a FIFO";
    QTest::newRow("device") << "/dev" << "null" << "a device";
}

// Refused at once with a message; the layout and the folder stay as they were.
void TestFileCommands::notALayoutFileIsRefused()
{
    QFETCH(QString, label);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QVERIFY(QDir(mFixture->folder.path()).mkdir(QStringLiteral("sub")));
    QCOMPARE(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0644), 0);
    if (!label.isEmpty())
        QVERIFY(mUi->folderList->setPath(label));
    mWindow->document().setCell(7, 2);
    const QByteArray before = layoutFileBytes(mWindow->document().layout());
    this->name(name);

    // Neither waits for a writer on the FIFO: a wait would hang the test.
    mWindow->fileCommands().loadLayout();
    QVERIFY(commandEnded(*mWindow));
    mWindow->fileCommands().saveLayout();
    QVERIFY(commandEnded(*mWindow));
    const QString shown = mUi->folderLabel->text() + '/' + name;
    QCOMPARE(mFixture->reports, QStringList({QStringLiteral("The layout was not loaded.\n\n%1 is %2, not a layout file.").arg(shown, kind),
                                             QStringLiteral("The layout was not saved.\n\n%1 is %2, not a layout file.").arg(shown, kind)}));
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), before);
}

// Root passes every permission check; an immutable file is refused writing
// even to root.
void TestFileCommands::immutableFileLoadsButDoesNotSave()
{
    writeFile(path("locked"), sampleLayout());
    if (QProcess::execute("chattr", {"+i", path("locked")}) != 0)
        QSKIP("the file system cannot make a file immutable");
    auto undo = qScopeGuard([this] { QProcess::execute("chattr", {"-i", path("locked")}); });
    name(QStringLiteral("locked"));
    mWindow->fileCommands().loadLayout();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), sampleLayout());
    QVERIFY(mFixture->reports.isEmpty());

    mWindow->document().setCell(0, 5);
    mWindow->fileCommands().saveLayout();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(mFixture->reports,
             QStringList {QStringLiteral("The layout was not saved.\n\n%1 cannot be opened: Operation not permitted.")
                              .arg(path("locked"))});
    QCOMPARE(fileBytes(path("locked")), sampleLayout());
}

// A read that fails in mid-file (not its end) is told, then the layout is
// cleared along with the name box, so the half-read layout is not saved
// over the file by accident. The process's own memory file fails its first
// read with an I/O error.
void TestFileCommands::readErrorClears()
{
    QVERIFY(mUi->folderList->setPath(QStringLiteral("/proc/self")));
    name(QStringLiteral("mem"));
    mWindow->document().setCell(0, 3);
    mWindow->fileCommands().loadLayout();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(mFixture->reports.size(), 1);
    QCOMPARE(mFixture->reports.first(),
             QStringLiteral("The layout could not be read to its end and has been cleared.\n\n"
                            "%1/mem cannot be read: Input/output error.").arg(mUi->folderLabel->text()));
    QCOMPARE(mWindow->document().cell(0), CellCode(0));
    QCOMPARE(mUi->nameEdit->text(), QString());
    QVERIFY(!mUi->saveButton->isEnabled());
}

// Such a name shows with a replacement character; clicked in the list, it
// still loads and saves the file itself, not a new one of the shown name.
void TestFileCommands::nameThatIsNotUtf8()
{
    const QByteArray raw = QFile::encodeName(mFixture->folder.path()) + "/bad\xff name";
    {
        QFile file;
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QVERIFY(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        QCOMPARE(file.write(sampleLayout()), qint64(LayoutFileSize));
    }
    auto removeIt = qScopeGuard([&raw] { ::unlink(raw.constData()); });
    FileList *files = mUi->fileList;
    files->refresh();
    const int before = files->count();
    int row = -1;
    for (int i = 0; i < files->count(); ++i) {
        if (files->name(i) == QStringLiteral("bad\uFFFD name"))
            row = i;
    }
    QVERIFY(row >= 0);
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, fileRow(files, row));
    QCOMPARE(mUi->nameEdit->text(), QStringLiteral("bad\uFFFD name"));

    mWindow->fileCommands().loadLayout();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(layoutFileBytes(mWindow->document().layout()), sampleLayout());
    mWindow->document().setCell(0, 5);
    const QByteArray changed = layoutFileBytes(mWindow->document().layout());
    mWindow->fileCommands().saveLayout();
    QVERIFY(commandEnded(*mWindow));
    QFile saved;
    const int fd = ::open(raw.constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    QVERIFY(saved.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    QCOMPARE(saved.readAll(), changed);
    files->refresh();
    QCOMPARE(files->count(), before);
    QVERIFY(mFixture->reports.isEmpty());
}

// An access key clicks its button a moment later; a Clear in that moment
// disables Load and Save, and they must then do nothing.
void TestFileCommands::accessKeyOfAButtonDisabledMeanwhile()
{
    name(QStringLiteral("late"));
    QTest::keyClick(mWindow->windowHandle(), Qt::Key_L, Qt::AltModifier);
    QTest::keyClick(mWindow->windowHandle(), Qt::Key_S, Qt::AltModifier);
    mWindow->fileCommands().clearLayout();
    QTest::qWait(300);
    QVERIFY(!QFile::exists(path("late")));
    QVERIFY(mFixture->reports.isEmpty());
}

// A folder of 300 characters: the label leaves out the middle of its path,
// so that the folder's own name shows, and holds it whole in its tooltip;
// Save writes into that folder.
void TestFileCommands::longFolderShowsItsName()
{
    QString deep = mFixture->folder.path();
    for (int level = 0; deep.size() < 300; ++level)
        deep += QStringLiteral("/level %1 of a deep tree").arg(level);
    deep += QStringLiteral("/moon stages");
    QVERIFY(QDir().mkpath(deep));
    QVERIFY(mUi->folderList->setPath(deep));
    QCOMPARE(mUi->folderLabel->toolTip(), deep);
    const QString shown = mUi->folderLabel->text();
    QVERIFY2(shown.startsWith(mFixture->folder.path().left(4)) && shown.endsWith(QStringLiteral("/moon stages"))
                     && shown.contains(QChar(0x2026)),
             qPrintable(shown));
    QVERIFY(mUi->folderLabel->fontMetrics().horizontalAdvance(shown) <= mUi->folderLabel->contentsRect().width());

    name(QStringLiteral("stage.lay"));
    mWindow->fileCommands().saveLayout();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(fileBytes(deep + QStringLiteral("/stage.lay")).size(), LayoutFileSize);
    QVERIFY(mFixture->reports.isEmpty());
}

// Nothing watches the folder: F5 (View › Refresh) reads the folders and the
// files again, and so does a double-click on the folder shown.
void TestFileCommands::refreshReadsTheFolderAgain()
{
    FileList *files = mUi->fileList;
    const int before = files->count();
    writeFile(path("made elsewhere.lay"), "x");
    QVERIFY(QDir(mFixture->folder.path()).mkdir(QStringLiteral("new folder")));
    QCOMPARE(files->count(), before);
    QTest::keyClick(mWindow, Qt::Key_F5);
    QTRY_COMPARE(files->count(), before + 1);
    QStringList folders;
    for (int row = 0; row < mUi->folderList->count(); ++row)
        folders << mUi->folderList->entryText(row);
    QVERIFY2(folders.contains(QStringLiteral("new folder")), qPrintable(folders.join(u'|')));

    writeFile(path("another.lay"), "y");
    const QModelIndex shown = mUi->folderList->model()->index(mUi->folderList->currentFolderRow(), 0);
    QTest::mouseDClick(mUi->folderList->viewport(), Qt::LeftButton, {},
                       mUi->folderList->visualRect(shown).center());
    QTRY_COMPARE(files->count(), before + 2);
    QVERIFY(mFixture->reports.isEmpty());
}

void TestFileCommands::noticesSilencedForTheRestOfTheFile_data()
{
    QTest::addColumn<int>("tickAt");   // the notice whose check box is ticked; 0 for none
    QTest::addColumn<int>("shown");

    QTest::newRow("ticked at the first") << 1 << 1;
    QTest::newRow("ticked at the fifth") << 5 << 5;
    QTest::newRow("never ticked") << 0 << CellCount;
}

// A file of 1,024 bad cells and a start column of 40 brings a notice for
// each cell, then a question, on the real boxes. "Show no more warnings for
// this file" ends the notices for this Load alone, never the question: its
// No still abandons the Load, which clears the layout. The cells are
// repaired all the same, and the window's check box stays on.
void TestFileCommands::noticesSilencedForTheRestOfTheFile()
{
    QFETCH(int, tickAt);
    QFETCH(int, shown);
    QByteArray file = QByteArray(CellCount, '\11') + QByteArray(8, '\0');
    file[CellCount] = char(2 * OrientationStep);
    file[CellCount + 2] = 40;
    writeFile(path("noise.lay"), file);
    mWindow->fileCommands().setMessageBoxes(nullptr);
    name(QStringLiteral("noise.lay"));

    int seen = 0;
    int asked = 0;
    int tickAtNow = tickAt;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (box->button(QMessageBox::No)) {
            ++asked;
            QCOMPARE(mWindow->document().orientation(), 2);
            box->button(QMessageBox::No)->click();
            return;
        }
        ++seen;
        QVERIFY(box->checkBox());
        QCOMPARE(box->checkBox()->text(), QStringLiteral("Show no more warnings for this file"));
        box->checkBox()->setChecked(seen == tickAtNow);
        box->button(QMessageBox::Ok)->click();
    });
    answerer.start(0);
    mWindow->fileCommands().loadLayout();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(seen, shown);
    QCOMPARE(asked, 1);
    QVERIFY(mWindow->document().layout() == Layout());
    QVERIFY(mUi->warningsCheck->isChecked());

    // The next Load shows them again.
    seen = 0;
    asked = 0;
    tickAtNow = 1;
    name(QStringLiteral("noise.lay"));
    mWindow->fileCommands().loadLayout();
    QVERIFY(commandEnded(*mWindow));
    QCOMPARE(seen, 1);
    QCOMPARE(asked, 1);
}

QTEST_MAIN(TestFileCommands)
#include "test_filecommands.moc"
