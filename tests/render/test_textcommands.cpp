// tessary-render's text commands run as a user, a script or git runs them:
// --text prints a layout file as text, --from-text writes one from text.
#include "RenderFixture.h"
#include "layout/LayoutCodec.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <random>

namespace {

// The ranges are inclusive for cells and start, since + 1 is added to the maximum, and exclusive
// for orientation and perfectCount, where the limit itself is left out. A value outside them would
// be repaired on reading, and a round trip could no longer give the same bytes. The plain
// remainder is used instead of a standard distribution, whose results may differ between
// libraries, so a given seed gives the same layouts everywhere.
Layout randomLayout(std::mt19937 &random)
{
    Layout layout;
    for (CellCode &code : layout.cells)
        code = CellCode(random() % (MaxCellCode + 1));
    layout.orientation = int(random() % OrientationCount);
    layout.column = int(random() % (MaxStartPosition + 1));
    layout.row = int(random() % (MaxStartPosition + 1));
    layout.perfectCount = int(random() % PerfectCountLimit);
    return layout;
}

// The text of a layout whose cells are all 0 but for row 2, which is all 3.
QByteArray sampleText()
{
    QByteArray text = "orientation left\nstart 4 30\nperfect 999\n";
    for (int row = 0; row < 32; ++row)
        text += QByteArray(32, row == 2 ? '3' : '0') + '\n';
    return text;
}

// sampleText() with its line number (1-based) replaced by line.
QByteArray withLine(int number, const QByteArray &line)
{
    // The text ends in a newline, so the split gives 36 entries, the last one empty. Joining them
    // puts the final newline back. The number must be from 1 to 35 to hit a real line.
    QList<QByteArray> lines = sampleText().split('\n');
    lines[number - 1] = line;
    return lines.join('\n');
}

// sampleText() with its last count rows cut off and the newline at the end kept.
QByteArray withoutLastRows(int count)
{
    QList<QByteArray> lines = sampleText().split('\n');
    // The extra 1 drops the empty entry after the final newline. For a count of 3, 36 entries
    // become 32: the three header lines and 29 rows.
    lines.resize(lines.size() - 1 - count);
    return lines.join('\n') + '\n';
}

// Runs git with folder as its working directory, so the commands act on the test's own repository.
Run git(const QString &folder, const QStringList &arguments)
{
    return run(folder, QStringLiteral("git"), arguments);
}

} // namespace

// A git repository in folder with the textconv driver the README gives, for
// the layouts' attribute written in its .gitattributes.
bool initRepository(const QString &folder)
{
    // A commit needs a name and an address, and setting them in the repository keeps the tests
    // from depending on the user's own git settings. For textconv, git adds the path of a file
    // holding the content to the command and reads its standard output. With cachetextconv it
    // keeps the result for each blob.
    const QStringList setup[] = {
        {"init", "-q"},
        {"config", "user.name", "Tessary Test"},
        {"config", "user.email", "test@tessary.invalid"},
        {"config", "diff.tessary.textconv", QStringLiteral(TESSARY_RENDER) + " --text"},
        {"config", "diff.tessary.cachetextconv", "true"},
    };
    // The order matters: init must come first, as the config commands write into the repository it
    // makes. The first failure ends the setup, and the returned false is the only sign of it, so
    // callers check it.
    for (const QStringList &arguments : setup) {
        if (git(folder, arguments).status != 0)
            return false;
    }
    // The file is only written here, not added. Git reads attributes from the working tree, so the
    // driver applies at once, and each test decides when to commit the file.
    writeFile(QDir(folder).filePath(QStringLiteral(".gitattributes")), "*.lay diff=tessary\n");
    return true;
}

// Each test writes its files into a fresh folder, runs the program there as a separate process and
// looks at three things: the exit status, the output, and the messages, which arrive in lines. In
// these tests status 1 stands for problems found in files or files left unchanged, and 2 for input
// that cannot be read, text that is refused or wrong arguments.
class TestTextCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void textAndBackGiveTheSameBytes();
    void textShowsTheLayoutAsLoadReadsIt();
    void textOfAFileThatCannotBeRead();
    void badTextIsRefused_data();
    void badTextIsRefused();
    void textFromStandardInput();
    void gitDiffShowsTheRowThatChanged();
    void gitShowsDamagedAndForeignFiles();
    void statsAndThePerfectCount();
    void replaceRewritesInPlace();

private:
    // Replaced by init() before each test, which deletes the folder before it with its contents.
    std::unique_ptr<QTemporaryDir> mFolder;
    QString path(const QString &name) const { return mFolder->filePath(name); }
};

// Qt Test calls this before each test function and, for badTextIsRefused, before each data row, so
// no row sees files left by another.
void TestTextCommands::init()
{
    mFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(mFolder->isValid());
}

void TestTextCommands::textAndBackGiveTheSameBytes()
{
    // The fixed seed makes a failure repeatable: each run goes through the same 20 layouts in the
    // same order.
    std::mt19937 random(20261213);
    for (int k = 0; k < 20; ++k) {
        const QByteArray bytes = layoutFileBytes(randomLayout(random));
        writeFile(path("stage.lay"), bytes);
        const Run text = render(mFolder->path(), {"--text", "stage.lay"});
        QCOMPARE(text.status, 0);
        // An in-range layout must give no message, and the text must survive being stored in a
        // file and read again. Comparing whole files rather than parsed layouts also catches a
        // change in a byte that no text line shows.
        QCOMPARE(text.lines, QStringList());
        writeFile(path("stage.txt"), text.output);
        const Run back = render(mFolder->path(), {"--from-text", "stage.txt", "again.lay"});
        QCOMPARE(back.lines, QStringList());
        QCOMPARE(back.status, 0);
        QCOMPARE(fileBytes(path("again.lay")), bytes);
    }
}

// Out-of-range values are repaired as Yes repairs them, and each repair is
// stated in a comment line above the repaired layout, in --check's words; the
// text reads back as that layout. Every file gives a text and status 0.
void TestTextCommands::textShowsTheLayoutAsLoadReadsIt()
{
    writeFile(path("stage.txt"), sampleText());
    QCOMPARE(render(mFolder->path(), {"--from-text", "stage.txt", "stage.lay"}).status, 0);
    const Run clean = render(mFolder->path(), {"--text", "stage.lay"});
    // This also proves that sampleText() is written exactly as --text prints it, which the later
    // comparisons with it need.
    QCOMPARE(clean.output, sampleText());
    QCOMPARE(clean.status, 0);

    QByteArray bytes = fileBytes(path("stage.lay"));
    // Two values are put out of range: the cell at row 0, column 5 becomes 9, above the highest
    // code 5, and the start column at byte 1026 becomes 40, above 31.
    bytes[5] = char(9);
    bytes[1026] = char(40);
    writeFile(path("odd.lay"), bytes);
    const Run repaired = render(mFolder->path(), {"--text", "odd.lay"});
    const Run checked = render(mFolder->path(), {"--check", "odd.lay"});
    QCOMPARE(checked.status, 1);
    // One message for each damaged value. --check reports them with status 1, while --text on the
    // same file succeeds, because git gives up on a diff when its textconv command fails.
    QCOMPARE(checked.lines.size(), 2);
    QCOMPARE(repaired.status, 0);
    QCOMPARE(repaired.lines, QStringList());
    QByteArray expected = sampleText();
    // Only the start line needs changing. The damaged cell is repaired to 0, which is what
    // sampleText() already holds in row 0, and the column 40 becomes 0 while the row stays 30.
    expected.replace("start 4 30", "start 0 30");
    QByteArray comments;
    // The messages of --check begin with the file name, which --text leaves out. "odd.lay: x"
    // becomes "# x", in the same order.
    for (const QString &line : checked.lines)
        comments += "# " + line.mid(QStringLiteral("odd.lay: ").size()).toUtf8() + '\n';
    QCOMPARE(repaired.output, comments + expected);

    writeFile(path("repaired.txt"), repaired.output);
    QCOMPARE(render(mFolder->path(), {"--from-text", "repaired.txt", "again.lay"}).status, 0);
    writeFile(path("expected.txt"), expected);
    QCOMPARE(render(mFolder->path(), {"--from-text", "expected.txt", "wanted.lay"}).status, 0);
    // The text with the comments and the text without them must give the same file, so comment
    // lines have no effect on what is read.
    QCOMPARE(fileBytes(path("again.lay")), fileBytes(path("wanted.lay")));

    // A file of another length is no layout: one line says so.
    for (const qsizetype length : {qsizetype(0), qsizetype(701), qsizetype(1033)}) {
        writeFile(path("other.bin"), QByteArray(length, 'x'));
        const Run other = render(mFolder->path(), {"--text", "other.bin"});
        QCOMPARE(other.status, 0);
        QCOMPARE(other.output, QStringLiteral("# not a layout: %1 bytes, not 1032\n").arg(length).toUtf8());
        QCOMPARE(render(mFolder->path(), {"--check", "other.bin"}).status, 1);
    }
}

// Unlike a file of the wrong length, which still gives a text and status 0, a file that cannot be
// opened is an error, and nothing may reach the output that could pass for a layout.
void TestTextCommands::textOfAFileThatCannotBeRead()
{
    const Run missing = render(mFolder->path(), {"--text", "missing.lay"});
    QCOMPARE(missing.status, 2);
    QCOMPARE(missing.output, QByteArray());
    QCOMPARE(missing.lines.size(), 1);
    QVERIFY2(missing.lines[0].startsWith("tessary-render: ") && missing.lines[0].contains("missing.lay"),
             qPrintable(missing.lines[0]));
}

void TestTextCommands::badTextIsRefused_data()
{
    // The column names and types must match the QFETCH calls in badTextIsRefused().
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("line");

    // The row keeps its 32 characters, 31 zeros and the 7, so the digit is the only thing wrong
    // with it.
    QTest::newRow("digit 7") << withLine(6, QByteArray(31, '0') + '7')
                             << "stage.txt:6: a row holds the digit 7; cells are 0 to 5";
    // A comment line is skipped but counted.
    QTest::newRow("after a comment") << "# a note\n" + withLine(6, QByteArray(31, '0') + '7')
                                     << "stage.txt:7: a row holds the digit 7; cells are 0 to 5";
    QTest::newRow("short row") << withLine(10, QByteArray(31, '0'))
                               << "stage.txt:10: the row has 31 digits; a layout row has 32";
    QTest::newRow("long row") << withLine(35, QByteArray(33, '0'))
                              << "stage.txt:35: the row has 33 digits; a layout row has 32";
    // Missing rows have no line to point at, so this message names only the file, as does the one
    // for an empty text.
    QTest::newRow("rows missing") << withoutLastRows(3)
                                  << "stage.txt: 3 of the 32 rows are missing at the end of the text";
    QTest::newRow("orientation") << withLine(1, "orientation north")
                                 << "stage.txt:1: 'north' is not an orientation; it is up, left, down or right";
    // 32 and 1000 are the first values past the limits. Text is refused for them, while the same
    // fault in a layout file is repaired.
    QTest::newRow("column 32") << withLine(2, "start 32 0")
                               << "stage.txt:2: the column 32 is out of range; it is 0 to 31";
    QTest::newRow("row 32") << withLine(2, "start 0 32") << "stage.txt:2: the row 32 is out of range; it is 0 to 31";
    QTest::newRow("perfect 1000") << withLine(3, "perfect 1000")
                                  << "stage.txt:3: the perfect count 1000 is out of range; it is 0 to 999";
    QTest::newRow("unknown word")
            << withLine(2, "begin 4 30")
            << "stage.txt:2: 'begin' where the start line should be; a layout starts with the lines orientation, "
               "start and perfect, in that order";
    QTest::newRow("empty") << QByteArray() << "stage.txt: the text is empty";
    // The byte e9 opens a three-byte UTF-8 sequence that the line's end cuts off. The line is 32
    // bytes long, so its length is not what is refused.
    QTest::newRow("not UTF-8") << withLine(7, QByteArray(31, '0') + "\xe9")
                               << "stage.txt:7: the line is not UTF-8 text";
}

// Each refusal is one line naming the text and its first bad line; nothing
// is written and the old layout stays as it was.
void TestTextCommands::badTextIsRefused()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, line);
    // A valid layout is already at the target path, so a command that opened or emptied it before
    // checking the text would be caught by the comparison below.
    const QByteArray old = layoutFileBytes(Layout());
    writeFile(path("stage.lay"), old);
    writeFile(path("stage.txt"), text);

    const Run run = render(mFolder->path(), {"--from-text", "stage.txt", "stage.lay"});
    QCOMPARE(run.lines, QStringList {line});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.output, QByteArray());
    QCOMPARE(fileBytes(path("stage.lay")), old);
    // The list is sorted by name and must hold just the two files written above, so a partly
    // written file left under another visible name fails the test.
    QCOMPARE(QDir(mFolder->path()).entryList(QDir::Files), QStringList({"stage.lay", "stage.txt"}));
}

void TestTextCommands::textFromStandardInput()
{
    QByteArray crlf = sampleText();
    // Input as some Windows editors save it: CRLF line ends and, in the call below, a UTF-8 byte
    // order mark in front. Both must be dropped, since the mark would otherwise become part of the
    // word orientation.
    crlf.replace("\n", "\r\n");
    const Run written = render(mFolder->path(), {"--from-text", "-", "stage.lay"}, "\xef\xbb\xbf" + crlf);
    QCOMPARE(written.lines, QStringList());
    QCOMPARE(written.status, 0);
    QCOMPARE(render(mFolder->path(), {"--text", "stage.lay"}).output, sampleText());

    // With no file name to show, messages call the source (standard input). The target did not
    // exist before, and a refusal must not create it.
    const Run refused = render(mFolder->path(), {"--from-text", "-", "other.lay"}, withLine(3, "perfect"));
    QCOMPARE(refused.lines, QStringList {"(standard input):3: the perfect count is missing; it is 0 to 999"});
    QCOMPARE(refused.status, 2);
    QVERIFY(!QFile::exists(path("other.lay")));
}

// With the textconv driver the README gives, git shows a one-cell change as
// one row taken out and one put in.
void TestTextCommands::gitDiffShowsTheRowThatChanged()
{
    const QString repository = mFolder->path();
    QVERIFY(initRepository(repository));
    writeFile(path("stage.txt"), sampleText());
    QCOMPARE(render(repository, {"--from-text", "stage.txt", "stage.lay"}).status, 0);
    QCOMPARE(git(repository, {"add", ".gitattributes", "stage.lay"}).status, 0);
    QCOMPARE(git(repository, {"commit", "-q", "-m", "A stage"}).status, 0);

    QByteArray bytes = fileBytes(path("stage.lay"));
    // Cells are stored row by row, 32 to a row, so byte 2 * 32 + 7 = 71 is row 2, column 7, in the
    // row of 3s.
    bytes[2 * 32 + 7] = char(5);
    writeFile(path("stage.lay"), bytes);
    // The old layout is in the index and the changed one only in the working tree, so a plain diff
    // compares the two.
    const Run diff = git(repository, {"diff", "--no-color", "stage.lay"});
    QCOMPARE(diff.status, 0);
    QStringList changed;
    for (const QByteArray &line : diff.output.split('\n')) {
        // The --- and +++ lines name the files and are not content. No layout row is lost by this,
        // as a row begins with a digit after its sign.
        if ((line.startsWith('-') || line.startsWith('+')) && !line.startsWith("---") && !line.startsWith("+++"))
            changed << QString::fromUtf8(line);
    }
    const QString before = QString(32, u'3');
    QString after = before;
    after[7] = u'5';
    QCOMPARE(changed, QStringList({u'-' + before, u'+' + after}));
}

// A commit that adds a damaged layout and a file that is no layout, both
// under the layouts' attribute: git shows both as text and succeeds.
void TestTextCommands::gitShowsDamagedAndForeignFiles()
{
    const QString repository = mFolder->path();
    QVERIFY(initRepository(repository));
    // The attributes go into a commit of their own, so that HEAD, shown below, holds only the two
    // .lay files.
    QCOMPARE(git(repository, {"add", ".gitattributes"}).status, 0);
    QCOMPARE(git(repository, {"commit", "-q", "-m", "Attributes"}).status, 0);

    writeFile(path("stage.txt"), sampleText());
    QCOMPARE(render(repository, {"--from-text", "stage.txt", "damaged.lay"}).status, 0);
    QByteArray bytes = fileBytes(path("damaged.lay"));
    // Row 1, column 8 gets a code out of range, so its text starts with a repair comment.
    bytes[40] = char(9);
    writeFile(path("damaged.lay"), bytes);
    // The three words with their newlines are 5 + 6 + 5 = 16 bytes, the length expected in the
    // output below.
    writeFile(path("list.lay"), "eggs\nflour\nmilk\n");
    QCOMPARE(git(repository, {"add", "damaged.lay", "list.lay"}).status, 0);
    QCOMPARE(git(repository, {"commit", "-q", "-m", "Two files"}).status, 0);

    const Run shown = git(repository, {"show", "--no-color", "HEAD"});
    QCOMPARE(shown.status, 0);
    const QString text = QString::fromUtf8(shown.output);
    QVERIFY2(text.contains(QStringLiteral("+# not a layout: 16 bytes, not 1032")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("+perfect ")), qPrintable(text));
    // Git lists damaged.lay before list.lay. If the damaged layout had no comment, the first one
    // found would be that of list.lay, after the orientation line, and the check would fail.
    const qsizetype comment = text.indexOf(QStringLiteral("\n+# "));
    QVERIFY2(comment >= 0 && text.indexOf(QStringLiteral("\n+orientation ")) > comment, qPrintable(text));
}

// --stats counts each code and states the start and the perfect count;
// --check --count-code K adds a count of K that differs from the perfect
// count to the problems. A file that cannot be read is said and skipped.
void TestTextCommands::statsAndThePerfectCount()
{
    // The expected counts follow from these cells: 96 of code 1, 40 of code 2 and one of code 5
    // leave 1024 - 137 = 887 of code 0.
    Layout stage;
    for (int index = 0; index < 96; ++index)
        stage.cells[size_t(index)] = 1;
    for (int index = 96; index < 136; ++index)
        stage.cells[size_t(index)] = 2;
    stage.cells[1023] = 5;
    stage.orientation = 1;
    stage.column = 3;
    stage.row = 5;
    stage.perfectCount = 150;
    writeFile(mFolder->filePath(QStringLiteral("stage.lay")), layoutFileBytes(stage));
    // The second file differs only in its perfect count, which now equals its 96 cells of code 1.
    stage.perfectCount = 96;
    writeFile(mFolder->filePath(QStringLiteral("even.lay")), layoutFileBytes(stage));

    // The missing file stands between two good ones, so the test shows that the files after it are
    // still read, though the status ends as 2.
    const Run stats = render(mFolder->path(), {"--stats", "stage.lay", "missing.lay", "even.lay"});
    QCOMPARE(stats.status, 2);
    QCOMPARE(QString::fromUtf8(stats.output),
             QStringLiteral("stage.lay: 0 887, 1 96, 2 40, 3 0, 4 0, 5 1; start 3 5 left; perfect 150\n"
                            "even.lay: 0 887, 1 96, 2 40, 3 0, 4 0, 5 1; start 3 5 left; perfect 96\n"));
    QCOMPARE(stats.lines.size(), 1);
    QVERIFY2(stats.lines[0].contains(QStringLiteral("missing.lay")), qPrintable(stats.lines[0]));

    const Run checked = render(mFolder->path(), {"--check", "--count-code", "1", "stage.lay", "even.lay"});
    QCOMPARE(checked.status, 1);
    QCOMPARE(checked.lines, QStringList({"stage.lay: 96 cells of code 1, but the perfect count is 150"}));
    QCOMPARE(render(mFolder->path(), {"--check", "--count-code", "1", "even.lay"}).status, 0);
    // Without --count-code the 150 of stage.lay is no problem, as it is within range.
    QCOMPARE(render(mFolder->path(), {"--check", "even.lay", "stage.lay"}).status, 0);
    // Wrong arguments: a code above 5, --count-code together with --stats, and --stats without a
    // file.
    for (const QStringList &wrong : {QStringList {"--check", "--count-code", "6", "even.lay"},
                                     QStringList {"--stats", "--count-code", "1", "even.lay"},
                                     QStringList {"--stats"}})
        QCOMPARE(render(mFolder->path(), wrong).status, 2);
}

// --replace rewrites only clean layouts that hold the code, in place; a file
// with values out of range or of another length is left as it was, and a
// file that cannot be written is said.
void TestTextCommands::replaceRewritesInPlace()
{
    Layout stage;
    for (int index : {0, 5, 40, 1023})
        stage.cells[size_t(index)] = 3;
    // A cell that already holds the new code. It must not be counted, so the report below says 4
    // cells and not 5.
    stage.cells[6] = 4;
    writeFile(mFolder->filePath(QStringLiteral("stage.lay")), layoutFileBytes(stage));
    writeFile(mFolder->filePath(QStringLiteral("long.lay")), layoutFileBytes(stage) + "kept");
    writeFile(mFolder->filePath(QStringLiteral("plain.lay")), layoutFileBytes(Layout()));
    QByteArray bad = layoutFileBytes(stage);
    bad[7] = 9;
    writeFile(mFolder->filePath(QStringLiteral("bad.lay")), bad);
    writeFile(mFolder->filePath(QStringLiteral("locked.lay")), layoutFileBytes(stage));
    // The immutable flag stops even root from writing the file. Setting it takes special rights
    // and a file system that supports it, so the result is kept and the part on locked.lay runs
    // only where it worked.
    const bool locked = QProcess::execute(QStringLiteral("chattr"), {"+i", mFolder->filePath("locked.lay")}) == 0;
    // An immutable file cannot be deleted, so the flag must go before the folder does. The guard
    // does this on every return, including the early one a failed QCOMPARE makes.
    auto unlock = qScopeGuard([this] { QProcess::execute(QStringLiteral("chattr"), {"-i", mFolder->filePath("locked.lay")}); });

    const Run replaced =
        render(mFolder->path(), {"--replace", "3=4", "stage.lay", "plain.lay", "long.lay", "bad.lay"});
    // Status 1 comes from long.lay and bad.lay. They do not stop the work on stage.lay, and
    // plain.lay, which has no cell of code 3, is passed over without a line of output.
    QCOMPARE(replaced.status, 1);
    QCOMPARE(QString::fromUtf8(replaced.output), QStringLiteral("stage.lay: 4 cells from code 3 to 4\n"));
    Layout expected = stage;
    for (int index : {0, 5, 40, 1023})
        expected.cells[size_t(index)] = 4;
    QCOMPARE(fileBytes(mFolder->filePath(QStringLiteral("stage.lay"))), layoutFileBytes(expected));
    QCOMPARE(fileBytes(mFolder->filePath(QStringLiteral("long.lay"))), layoutFileBytes(stage) + "kept");
    QCOMPARE(fileBytes(mFolder->filePath(QStringLiteral("plain.lay"))), layoutFileBytes(Layout()));
    QCOMPARE(fileBytes(mFolder->filePath(QStringLiteral("bad.lay"))), bad);
    // Messages on the problems themselves come before these lines, so the test looks for each line
    // among the others instead of comparing the whole list.
    for (const QString &name : {QStringLiteral("long.lay"), QStringLiteral("bad.lay")})
        QVERIFY2(replaced.lines.contains(name + ": left as it is, for the problems above"),
                 qPrintable(replaced.lines.join(u'\n')));

    // The flag blocks writing but not reading, so the layout is read and the failure comes only
    // when it is written back. No success may be reported and the bytes must be unchanged.
    if (locked) {
        const Run refused = render(mFolder->path(), {"--replace", "3=0", "locked.lay"});
        QCOMPARE(refused.status, 1);
        QCOMPARE(refused.output, QByteArray());
        QCOMPARE(refused.lines.size(), 1);
        QCOMPARE(fileBytes(mFolder->filePath(QStringLiteral("locked.lay"))), layoutFileBytes(stage));
    }
    // No equals sign, a target code above 5, and codes that are not numbers: each is refused as a
    // wrong argument.
    for (const QString &wrong : {QStringLiteral("3"), QStringLiteral("3=6"), QStringLiteral("a=b")})
        QCOMPARE(render(mFolder->path(), {"--replace", wrong, "stage.lay"}).status, 2);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTextCommands)
#include "test_textcommands.moc"
