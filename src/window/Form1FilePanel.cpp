// The file panel: the drive, directory and file lists, the directory label and
// the name box, kept in step with one another.
#include "window/Form1.h"

#include "window/DirectoryList.h"
#include "window/DriveList.h"
#include "window/FileList.h"

#include <QDir>
#include <QFile>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The lists start at the current directory, as they would by themselves.
void Form1::startFilePanel()
{
    QString error;
    QString start = QDir::currentPath();
    if (!Dir1->setPath(start, &error)) {
        mStartupMessages << error;
        start = QStringLiteral("/");
        Dir1->setPath(start);
    }
    if (!File1->setPath(Dir1->path(), &error))
        mStartupMessages << error;
    Drive1->showPath(Dir1->path());
}

void Form1::connectFilePanel()
{
    connect(Drive1, &DriveList::drivePicked, this, [this] { Drive1_Change(); });
    connect(Dir1, &DirectoryList::pathChanged, this, [this] { Dir1_Change(); });
    connect(Dir1, &DirectoryList::openFailed, this, [this](const QString &message) { mReport(message); });
    connect(File1, &FileList::fileClicked, this, [this] { File1_Click(); });
    connect(File1, &FileList::fileDoubleClicked, this, [this] { File1_DblClick(); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    Text1->installEventFilter(this);
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1 && event->type() == QEvent::FocusIn)
        Text1_GotFocus();
    return QWidget::eventFilter(watched, event);
}

// A drive that cannot be read leaves the panel as it was, with the drive list
// back on the drive of the directory shown. A drive whose remembered folder
// has gone opens at its root.
void Form1::Drive1_Change()
{
    const QString drive = Drive1->drive();
    QString error;
    if (Dir1->setPath(Drive1->directoryOf(drive), &error))
        return;
    if (Drive1->directoryOf(drive) != drive && Dir1->setPath(drive))
        return;
    Drive1->showPath(Dir1->path());
    mReport(error);
}

void Form1::Dir1_Change()
{
    QString error;
    if (!File1->setPath(Dir1->path(), &error))
        mReport(error);
    Label1->setText(Dir1->path());
    Drive1->showPath(Dir1->path());
}

void Form1::File1_Click()
{
    if (File1->selectedIndex() != -1)
        Text1->setText(File1->selectedName());
}

void Form1::File1_DblClick()
{
    if (File1->selectedIndex() != -1)
        Command1_Click();
}

void Form1::Text1_Change()
{
    const bool named = !Text1->text().isEmpty();
    Command1->setEnabled(named);
    Command2->setEnabled(named);
}

void Form1::Text1_GotFocus()
{
    File1->clearSelection();
}

QString Form1::layoutPath() const
{
    return Label1->text() + QLatin1Char('/') + Text1->text();
}

QByteArray Form1::nativeLayoutPath() const
{
    const int selected = File1->selectedIndex();
    if (selected != -1 && File1->name(selected) == Text1->text())
        return QFile::encodeName(Label1->text() + QLatin1Char('/')) + File1->nameBytes(selected);
    return QFile::encodeName(layoutPath());
}
