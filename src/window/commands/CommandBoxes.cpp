#include "window/commands/CommandBoxes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The texts break their lines with a carriage return and a line feed; a
// label shows the carriage return as a glyph of its own.
QString shown(const QString &text)
{
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return result;
}

} // namespace

void LoadDialogue::notice(const QString &title, const QString &text)
{
    if (mQuiet)
        return;
    QMessageBox box(QMessageBox::Information, title, shown(text), QMessageBox::Ok, mParent);
    box.setTextFormat(Qt::PlainText);
    // A file that is no layout at all would bring a box for each of its
    // bytes out of range.
    auto *noMore = new QCheckBox(QStringLiteral("Show no more warnings for this file"), &box);
    box.setCheckBox(noMore);
    box.exec();
    mQuiet = noMore->isChecked();
}

namespace {

// A question that only Yes or No answers: Esc and the frame's close control,
// which a message box takes as No, leave it open.
class QuestionBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent *event) override
    {
        if (!clickedButton()) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }
};

} // namespace

bool LoadDialogue::question(const QString &title, const QString &text)
{
    QuestionBox box(QMessageBox::Critical, title, shown(text), QMessageBox::Yes | QMessageBox::No, mParent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() != QMessageBox::No;
}

void reportProblem(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tessary"), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool askToKeepWaiting(QWidget *parent, const QString &path)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tessary"),
                    QStringLiteral("The layout is still being saved to %1, and the save has not finished.\n\n"
                                   "If you quit now, it may not be saved.")
                        .arg(path),
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton *wait = box.addButton(QStringLiteral("Keep &Waiting"), QMessageBox::RejectRole);
    box.addButton(QStringLiteral("&Quit Anyway"), QMessageBox::AcceptRole);
    box.setDefaultButton(wait);
    box.exec();
    return box.clickedButton() == wait;
}

bool askBeforeChange(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tessary"), text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
