#pragma once

#include <QObject>

#include <initializer_list>
#include <vector>

class QSocketNotifier;

// Turns the signals that ask a program to end (SIGTERM, SIGHUP, SIGINT)
// into a Qt signal on the thread that made this object, so that the program
// can keep what must be kept before it ends. One instance at a time; its end
// gives the signals back their default actions.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(std::initializer_list<int> signalNumbers, QObject *parent = nullptr);
    ~TerminationSignals() override;

    // Ends the program as signalNumber's default action does, so that its
    // parent sees that signal as the cause.
    [[noreturn]] static void endBy(int signalNumber);

signals:
    void received(int signalNumber);

private:
    QSocketNotifier *mNotifier = nullptr;
    std::vector<int> mSignalNumbers;
};
