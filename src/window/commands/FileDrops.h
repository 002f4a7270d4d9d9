#pragma once

#include <QObject>
#include <QString>

#include <functional>

class FileCommands;
class QWidget;

// A layout file dropped onto the window is loaded as File › Open Recent
// loads one. A drop of several files, or of anything but a file on this
// computer, is refused with a word; nothing is taken while a command waits.
class FileDrops : public QObject
{
    Q_OBJECT

public:
    FileDrops(QWidget *window, FileCommands &commands, std::function<void(const QString &text)> report);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FileCommands &mCommands;
    std::function<void(const QString &text)> mReport;
};
