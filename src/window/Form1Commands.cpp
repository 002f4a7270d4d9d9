// The Load, Save and Clear commands.
#include "window/Form1.h"

#include "layout/LayoutFileHandle.h"
#include "window/FileList.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

void Form1::Command1_Click()
{
    LayoutFileHandle file;
    QString error;
    if (!file.open(layoutPath(), nativeLayoutPath(), LayoutFileHandle::Purpose::Load, &error)) {
        mReport(QStringLiteral("The layout was not loaded.\n\n%1").arg(error));
        return;
    }
    // A file that the open has just made shows in the list.
    if (file.size() == 0)
        File1->refresh();

    LayoutApplier applier(*this);
    const ReadResult result = ReadLayoutFile(file, Check1->isChecked(), *mBoxes, applier);
    file.close();
    if (result == ReadResult::Failed) {
        // Half a layout must not be saved over the file by accident: the
        // clear below also empties the name box.
        mReport(QStringLiteral("The layout could not be read to its end and has been cleared.\n\n%1")
                    .arg(file.errorString()));
        Command5_Click();
    } else if (result == ReadResult::Aborted) {
        Command5_Click();
    }
}

void Form1::Command2_Click()
{
    LayoutFileHandle file;
    QString error;
    if (!file.open(layoutPath(), nativeLayoutPath(), LayoutFileHandle::Purpose::Save, &error)) {
        mReport(QStringLiteral("The layout was not saved.\n\n%1").arg(error));
        return;
    }
    if (!WriteLayoutFile(file, *this) || !file.close()) {
        const QString reason = file.errorString();
        file.discard();
        mReport(QStringLiteral("The layout was not saved.\n\n%1").arg(reason));
        return;
    }
    if (File1->selectedIndex() == -1)
        File1->refresh();
}

void Form1::Command5_Click()
{
    ClearLayout(*this);
    Command1->setEnabled(false);
    File1->clearSelection();
    Text1->setText(QString());
}
