/*
 * Uses the self-pipe pattern over a Unix socket pair. The signal handler writes one byte to one
 * end. A socket notifier on the other end reads that byte on the event loop and emits
 * `terminationRequested`. The byte itself carries nothing: any byte means one request.
 */
#include "termination.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace mochuan {
namespace {

// The handler may only write a byte; the event loop reads it (the self-pipe pattern).
int g_fds[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_fds[0], &byte, 1);
}

}  // namespace

TerminationWatcher::TerminationWatcher(QObject* parent) : QObject(parent) {
    // When the pair cannot be made, no notifier or handler is installed, and the three signals
    // keep their default actions.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_fds) != 0) return;
    notifier_ = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(g_fds[1], &byte, 1);
        emit terminationRequested();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART restarts system calls that the signal interrupts instead of failing them with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &action, nullptr);
}

TerminationWatcher::~TerminationWatcher() {
    // The default actions come back before the sockets close, so the handler can no longer write
    // to a closed descriptor.
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::signal(sig, SIG_DFL);
    for (int& fd : g_fds) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

}  // namespace mochuan
