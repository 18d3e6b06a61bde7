// Starts a program on the X display and watches the server's events for the map of its first
// top-level window, and for the first paint into it. Without a window manager that map is the
// MapNotify the root window reports; the paint is the first DamageNotify of a Damage object
// (X Damage extension) made on the window the moment the server reports its creation, before
// the program can draw into it: the first time anything of the program shows on the screen.
//
//   mapwatch PROGRAM [ARGS...]         stops the program at the first paint and prints, on one
//                                      line, startup_ms (exec to MapNotify), paint_ms (exec to
//                                      the first paint), peak_rss_kb and cpu_ms (all its
//                                      threads) up to the paint; then kills it.
//   mapwatch --end PROGRAM [ARGS...]   ends it at the first paint with SIGALRM, which it does not
//   mapwatch --end-at-map ...          catch (SIGTERM it would answer by closing in good order),
//                                      or at the map, so that a profiler it runs under (valgrind
//                                      --tool=callgrind) writes what it counted up to there.
//   mapwatch --idle PROGRAM [ARGS...]  lets it run and prints how often it woke per second
//                                      (voluntary context switches of all its threads) from 2
//                                      to 7 s and from 12 to 17 s after the map: during the
//                                      countdown and after it.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include "ProcessWatch.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace watch;

namespace {

void SleepUntil(double when)
{
    for (double left = when - Now(); left > 0; left = when - Now()) {
        timespec pause { time_t(left), long((left - double(time_t(left))) * 1e9) };
        nanosleep(&pause, nullptr);
    }
}

// A thread that blocks and is woken again switches voluntarily; being preempted by other
// processes, which says more about the machine than the program, does not count.
long long Wakeups(pid_t pid)
{
    return SumOverThreads(pid, "status", "voluntary_ctxt_switches:");
}

// Wine makes input-only windows at the root (for the clipboard and the like), which have no
// contents to damage: the server refuses a Damage object on them, and they are never the start
// window. Any other error ends the watch as Xlib's own handler would.
int damageRequest = 0;

int IgnoreDamageOnInputOnly(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadMatch && error->request_code == damageRequest)
        return 0;
    char text[128];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "mapwatch: X error: %s (request %d)\n", text, error->request_code);
    std::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    const bool idle = argc > 1 && std::strcmp(argv[1], "--idle") == 0;
    const bool endAtMap = argc > 1 && std::strcmp(argv[1], "--end-at-map") == 0;
    const bool end = endAtMap || (argc > 1 && std::strcmp(argv[1], "--end") == 0);
    if (idle || end)
        ++first;
    if (first >= argc) {
        std::fprintf(stderr, "usage: mapwatch [--idle|--end|--end-at-map] PROGRAM [ARGS...]\n");
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        Fail("cannot open the display");
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        Fail("the display has no Damage extension");
    int firstError = 0;
    XQueryExtension(display, "DAMAGE", &damageRequest, &damageEvent, &firstError);
    XSetErrorHandler(&IgnoreDamageOnInputOnly);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    // A round trip: the server has taken the selection before the program starts.
    XSync(display, False);

    const double started = Now();
    const pid_t child = fork();
    if (child < 0)
        Fail("cannot fork");
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::fprintf(stderr, "mapwatch: cannot start %s: %s\n", argv[first], std::strerror(errno));
        _exit(127);
    }

    // Only the paint of the window that maps first counts; a program may draw into others
    // (hidden windows have nothing to show, so they are not drawn into before they map).
    double mapped = 0;
    double painted = 0;
    Window startWindow = None;
    const bool waitForPaint = !idle && !endAtMap;
    while (mapped == 0 || (waitForPaint && painted == 0)) {
        pollfd watch { ConnectionNumber(display), POLLIN, 0 };
        const int left = TimeoutMs - int((Now() - started) * 1000);
        if (left <= 0 || (XPending(display) == 0 && poll(&watch, 1, left) < 0 && errno != EINTR))
            Fail(mapped == 0 ? "no window was mapped" : "the window was never painted", child);
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root
                && !event.xcreatewindow.override_redirect) {
                // Made before the program has the window mapped, so before it can draw: a
                // window is drawn into once the server has told it that it is exposed.
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
                XFlush(display);
            } else if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect
                       && mapped == 0) {
                mapped = Now();
                startWindow = event.xmap.window;
            } else if (event.type == damageEvent + XDamageNotify && mapped != 0 && painted == 0
                       && reinterpret_cast<const XDamageNotifyEvent&>(event).drawable == startWindow) {
                painted = Now();
            }
        }
        if (waitpid(child, nullptr, WNOHANG) == child)
            Fail(mapped == 0 ? "the program ended before it mapped a window"
                             : "the program ended before it painted its window");
    }

    if (end) {
        kill(child, SIGALRM);
        waitpid(child, nullptr, 0);
        std::printf("startup_ms=%.2f", (mapped - started) * 1000.0);
        if (!endAtMap)
            std::printf(" paint_ms=%.2f", (painted - started) * 1000.0);
        std::printf("\n");
        return 0;
    }
    if (!idle) {
        // Stopped at once, so that what is read is what it took to get here.
        kill(child, SIGSTOP);
        waitpid(child, nullptr, WUNTRACED);
        const long long cpuNs = SumOverThreads(child, "schedstat", "");
        std::printf("startup_ms=%.2f paint_ms=%.2f peak_rss_kb=%lld cpu_ms=%.2f\n",
                    (mapped - started) * 1000.0, (painted - started) * 1000.0, PeakResidentKb(child),
                    double(cpuNs) / 1e6);
    } else {
        SleepUntil(mapped + 2);
        const long long countdownFrom = Wakeups(child);
        SleepUntil(mapped + 7);
        const long long countdownTo = Wakeups(child);
        SleepUntil(mapped + 12);
        const long long afterFrom = Wakeups(child);
        SleepUntil(mapped + 17);
        const long long afterTo = Wakeups(child);
        std::printf("countdown_wakeups_per_s=%.1f after_wakeups_per_s=%.1f\n",
                    double(countdownTo - countdownFrom) / 5, double(afterTo - afterFrom) / 5);
    }
    std::fflush(stdout);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    return 0;
}
