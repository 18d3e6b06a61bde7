/*
 * Carries a signal out of handler context, where few functions may be called, into the event loop
 * through a pipe kept in file-level state. The constructor opens the pipe before it installs the
 * handlers, and the destructor replaces them before closing it. The shared pipe serves one
 * SessionEnd at a time.
 */
#include "Signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace ui::qt {

namespace {

constexpr int Signals[] = { SIGTERM, SIGHUP, SIGINT };
int g_pipe[2] = { -1, -1 };

extern "C" void Notify(int signal)
{
    // The interrupted code may be about to read errno, which write can change.
    const int saved = errno;
    const char number = char(signal);
    // A full pipe already holds a request; one is enough.
    [[maybe_unused]] const auto written = ::write(g_pipe[1], &number, 1);
    errno = saved;
}

} // namespace

SessionEnd::SessionEnd(void (*terminate)())
{
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("Keine Pipe für Signale verfügbar");
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [terminate] {
        char numbers[16];
        // Empties the pipe, so three signals waiting together give one call; once it is empty, the
        // non-blocking read fails and ends the loop.
        while (::read(g_pipe[0], numbers, sizeof numbers) > 0) {}
        terminate();
    });
    struct sigaction action = {};
    action.sa_handler = Notify;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : Signals)
        ::sigaction(signal, &action, nullptr);
}

SessionEnd::~SessionEnd()
{
    // The application is gone and the program is ending: a late signal changes nothing.
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    for (const int signal : Signals)
        ::sigaction(signal, &action, nullptr);
    m_notifier.reset();
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

} // namespace ui::qt
