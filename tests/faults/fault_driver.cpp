// Starts the window in the current folder, works its file panel and commands
// through the steps given on the command line, as a user would, and prints
// every message the user would see and the window's state at the end, one
// JSON object a line. The fault table (test_faults.py) runs it inside
// private mounts and as an unprivileged user, which a test inside one
// process cannot do.
//
// Steps, run in order once the window is shown:
//   --open-dir PATH    double-click the entry of the folder list whose folder is PATH
//   --pick-drive PATH  open the drive list (which reads the drives anew) and pick PATH
//   --click-file NAME  click the entry NAME in the file list
//   --name TEXT        click into the name box and put TEXT into it
//   --load, --save, --clear   click the button
//   --cell I=C         paint cell I with code C
//   --run COMMAND      run a shell command, for a change made while the window is up
//   --wait MS          let the window run for MS milliseconds, for answers that come late
//   --settle MS        let the window run until no folder is being read and no command
//                      waits for its file (the busy pointer is gone), at most MS
//                      milliseconds; past that, prints {"busy after": MS}
//   --exit ANSWER[@settled]  close the window; a box that asks first is answered with
//                      the button whose text holds ANSWER ("Wait", "Quit"), or with the
//                      Enter key for "Enter"; with @settled, only once the window's
//                      file work has ended (as --settle 10000)
//
// Lines printed: {"report": text}, {"notice": [title, text]}, {"asked": text},
// {"default": the text of the button Enter presses}, {"closed": bool},
// {"question": [title, text, "No"]}, {"missing": [step, argument]} for a
// step whose entry the window does not offer, {"step": name, "ms": n}, and
// last {"state": {...}}.
#include "editor/LayoutDocument.h"
#include "support/ScriptedBoxes.h"
#include "support/WindowControls.h"
#include "layout/LayoutCodec.h"
#include "window/filebrowser/DirectoryList.h"
#include "window/filebrowser/DriveList.h"
#include "window/filebrowser/FileList.h"
#include "window/EditorWindow.h"
#include "window/commands/FileCommands.h"
#include "window/grid/GridView.h"
#include "pictures/PictureSet.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QAbstractButton>
#include <QTimer>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

namespace {

void print(const QJsonObject &line)
{
    std::fputs(QJsonDocument(line).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The reader's boxes, printed; every question is answered No.
class PrintedBoxes : public LayoutReadDialogue
{
public:
    void notice(const QString &title, const QString &text) override
    {
        print({{"notice", QJsonArray {title, text}}});
    }

    // The question before reading a file of another length is answered
    // Yes, so that the read goes on as the reader does it.
    bool question(const QString &title, const QString &text) override
    {
        const bool yes = text.endsWith(QLatin1String("Load it anyway?"));
        print({{"question", QJsonArray {title, text, yes ? QStringLiteral("Yes") : QStringLiteral("No")}}});
        return yes;
    }
};

// Answers Save's question before it replaces a file Yes, by its key, and
// prints it; every other box is the steps' own.
class ReplaceAnswerer : public QObject
{
public:
    ReplaceAnswerer()
    {
        connect(&mTimer, &QTimer::timeout, this, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !box->text().endsWith(QLatin1String("Replace it?"))
                || box->property("answered").toBool())
                return;
            box->setProperty("answered", true);
            print({{"asked", box->text()}});
            QTest::keyClick(box, Qt::Key_Y);
        });
        mTimer.start(0);
    }

private:
    QTimer mTimer;
};

void settle(EditorWindow &window, int milliseconds);

void missing(const QString &step, const QString &argument)
{
    print({{"missing", QJsonArray {step, argument}}});
}

void openDirectory(EditorWindow &window, const QString &path)
{
    const WindowControls ui(window);
    DirectoryList *list = ui.folderList;
    for (int row = 0; row < list->count(); ++row) {
        if (list->entryPath(row) != path)
            continue;
        const QModelIndex entry = list->model()->index(row, 0);
        list->scrollTo(entry);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
        return;
    }
    missing(QStringLiteral("--open-dir"), path);
}

void pickDrive(EditorWindow &window, const QString &drive)
{
    const WindowControls ui(window);
    DriveList *list = ui.driveList;
    list->showPopup();
    QApplication::processEvents();
    const int index = list->findText(drive);
    if (index < 0) {
        list->hidePopup();
        missing(QStringLiteral("--pick-drive"), drive);
        return;
    }
    list->view()->setCurrentIndex(list->model()->index(index, 0));
    QTest::keyClick(list->view(), Qt::Key_Return);
}

void clickFile(EditorWindow &window, const QString &name)
{
    const WindowControls ui(window);
    FileList *list = ui.fileList;
    for (int index = 0; index < list->count(); ++index) {
        if (list->name(index) != name)
            continue;
        const QModelIndex entry = list->model()->index(index, 0);
        list->scrollTo(entry);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
        return;
    }
    missing(QStringLiteral("--click-file"), name);
}

void typeName(EditorWindow &window, const QString &text)
{
    const WindowControls ui(window);
    ui.nameEdit->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ui.nameEdit->setText(text);
}

void paintCell(EditorWindow &window, const QString &assignment)
{
    const int index = assignment.section(u'=', 0, 0).toInt();
    const int code = assignment.section(u'=', 1).toInt();
    window.document().setCell(index, CellCode(code));
}

void runCommand(const QString &command)
{
    const int status = std::system(command.toLocal8Bit().constData());
    if (status != 0)
        print({{"run failed", QJsonArray {command, status}}});
}

// Closes the window as its frame's close control does, answering a box that
// asks first with "ANSWER" or "ANSWER@settled".
void exitWindow(EditorWindow &window, const QString &answerAndWhen)
{
    const QString answer = answerAndWhen.section(u'@', 0, 0);
    const bool whenSettled = answerAndWhen.section(u'@', 1) == QLatin1String("settled");
    QTimer::singleShot(0, [&window, answer, whenSettled] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        print({{"asked", box->text()}});
        // The box stays open meanwhile, and the window's work goes on under it.
        if (whenSettled)
            settle(window, 10000);
        if (answer == QLatin1String("Enter")) {
            print({{"default", box->defaultButton() ? box->defaultButton()->text().remove(u'&') : QString()}});
            QTest::keyClick(box, Qt::Key_Return);
            return;
        }
        for (QAbstractButton *button : box->buttons()) {
            if (button->text().remove(u'&').contains(answer))
                button->click();
        }
    });
    print({{"closed", window.close()}});
}

// Whether each control of the window is enabled, by its object name.
QJsonObject enabledControls(EditorWindow &window)
{
    QJsonObject enabled;
    for (QWidget *control : window.findChildren<QWidget *>()) {
        const QString name = control->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            enabled[name] = control->isEnabled();
    }
    return enabled;
}

// Whether the window waits for a drive: a folder being read (by the folder
// list or the file list), or the file of a command, during which the window
// shows the busy pointer.
bool isBusy(EditorWindow &window)
{
    const WindowControls ui(window);
    return ui.folderList->isReading() || ui.fileList->isReading()
        || (window.testAttribute(Qt::WA_SetCursor) && window.cursor().shape() == Qt::BusyCursor);
}

void settle(EditorWindow &window, int milliseconds)
{
    if (!QTest::qWaitFor([&] { return !isBusy(window); }, milliseconds))
        print({{"busy after", milliseconds}});
}

QJsonObject state(EditorWindow &window)
{
    const WindowControls ui(window);
    QJsonArray files;
    for (int i = 0; i < ui.fileList->count(); ++i)
        files << ui.fileList->name(i);
    QJsonArray folders;
    for (int row = 0; row < ui.folderList->count(); ++row)
        folders << ui.folderList->entryPath(row);
    QJsonArray drives;
    for (int i = 0; i < ui.driveList->count(); ++i)
        drives << ui.driveList->itemText(i);
    const QImage standIn = PictureSet::standIn();
    QJsonArray standInCells;
    for (int i = 0; i < CellCount; ++i) {
        if (ui.grid->cellPicture(i) == standIn)
            standInCells << i;
    }
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return {
        {"label", ui.folderLabel->text()},
        {"name", ui.nameEdit->text()},
        {"enabled", enabledControls(window)},
        {"open", window.isVisible()},
        {"files", files},
        {"selected", ui.fileList->selectedIndex()},
        {"dir", ui.folderList->path()},
        {"folders", folders},
        {"drive", ui.driveList->drive()},
        {"drives", drives},
        {"layout", QString::fromLatin1(layoutFileBytes(window.document().layout()).toHex())},
        {"standInCells", standInCells},
        {"markerStandIn", ui.grid->markerPicture() == standIn},
        {"peakKiB", qint64(usage.ru_maxrss)},
    };
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt takes options such as -reverse out of its arguments; a name given
    // to a step may look like one, so Qt sees none of them.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    PrintedBoxes boxes;
    ReplaceAnswerer replaceAnswerer;

    EditorWindow window;
    const WindowControls ui(window);
    window.fileCommands().setMessageBoxes(&boxes);
    window.setReporter([](const QString &text) { print({{"report", text}}); });
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    window.reportStartupProblems();

    const QStringList withArgument {"--open-dir", "--pick-drive", "--click-file", "--name",
                                    "--cell",     "--run",        "--wait",      "--settle", "--exit"};
    for (int i = 0; i < arguments.size(); ++i) {
        const QString step = arguments[i];
        const QString argument = withArgument.contains(step) && i + 1 < arguments.size() ? arguments[++i] : QString();
        QElapsedTimer clock;
        clock.start();
        if (step == QLatin1String("--open-dir"))
            openDirectory(window, argument);
        else if (step == QLatin1String("--pick-drive"))
            pickDrive(window, argument);
        else if (step == QLatin1String("--click-file"))
            clickFile(window, argument);
        else if (step == QLatin1String("--name"))
            typeName(window, argument);
        else if (step == QLatin1String("--load"))
            QTest::mouseClick(ui.loadButton, Qt::LeftButton);
        else if (step == QLatin1String("--save"))
            QTest::mouseClick(ui.saveButton, Qt::LeftButton);
        else if (step == QLatin1String("--clear"))
            QTest::mouseClick(ui.clearButton, Qt::LeftButton);
        else if (step == QLatin1String("--cell"))
            paintCell(window, argument);
        else if (step == QLatin1String("--run"))
            runCommand(argument);
        else if (step == QLatin1String("--wait"))
            QTest::qWait(argument.toInt());
        else if (step == QLatin1String("--settle"))
            settle(window, argument.toInt());
        else if (step == QLatin1String("--exit"))
            exitWindow(window, argument);
        else {
            std::fprintf(stderr, "unknown step %s\n", qPrintable(step));
            return 2;
        }
        QApplication::processEvents();
        // Steps that wait on purpose are not timed.
        const bool waits = step == QLatin1String("--run") || step == QLatin1String("--wait")
            || step == QLatin1String("--settle") || (step == QLatin1String("--exit") && argument.contains(u'@'));
        if (!waits)
            print({{"step", step}, {"ms", clock.elapsed()}});
    }
    print({{"state", state(window)}});
    return 0;
}
