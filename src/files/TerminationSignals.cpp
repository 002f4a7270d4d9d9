/*
 * Carries a signal out of its handler, where few calls are allowed, into the Qt event loop: the
 * handler writes one byte to a socket pair, and a notifier reads it and emits received(). The
 * sockets are file-wide because a handler is given no object. They are made before the handler is
 * installed and closed after the default actions are back.
 */
#include "files/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler writes the signal's number into one end; the notifier reads
// it from the other on the program's thread.
int signalSockets[2] = {-1, -1};

void writeSignal(int signalNumber)
{
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // write() may change errno, and the interrupted code may be about to read it.
    const int savedErrno = errno;
    [[maybe_unused]] const ssize_t wrote = ::write(signalSockets[0], &number, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(std::initializer_list<int> signalNumbers, QObject *parent)
    : QObject(parent)
    , mSignalNumbers(signalNumbers)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSockets) != 0)
        return;
    mNotifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, [this] {
        unsigned char number = 0;
        // The socket does not block, so the loop empties it and then ends; several signals may
        // wait behind one activation.
        while (::read(signalSockets[1], &number, 1) == 1)
            emit received(number);
    });
    struct sigaction action {};
    action.sa_handler = writeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : mSignalNumbers)
        ::sigaction(signalNumber, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    for (const int signalNumber : mSignalNumbers)
        std::signal(signalNumber, SIG_DFL);
    delete mNotifier;
    for (int &socket : signalSockets) {
        if (socket >= 0)
            ::close(std::exchange(socket, -1));
    }
}

void TerminationSignals::endBy(int signalNumber)
{
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
    // Reached only when raise() returns, as it does while the signal is blocked; 15 would give
    // exit status 143.
    std::_Exit(128 + signalNumber);
}
