// Starts a program on the X display and watches the server's events for the map of its first
// top-level window. Without a window manager that map is the MapNotify the root window reports.
//
//   mapwatch PROGRAM [ARGS...]         stops the program at the map and prints, on one line,
//                                      startup_ms (exec to MapNotify), peak_rss_kb and cpu_ms
//                                      (all its threads) up to then; then kills it.
//   mapwatch --end PROGRAM [ARGS...]   ends it at the map with SIGALRM, which it does not catch
//                                      (SIGTERM it would answer by closing in good order), so
//                                      that a profiler it runs under (valgrind
//                                      --tool=callgrind) writes what it counted up to there.
//   mapwatch --idle PROGRAM [ARGS...]  lets it run and prints how often it woke per second
//                                      (voluntary context switches of all its threads) from 2
//                                      to 7 s and from 12 to 17 s after the map: during the
//                                      countdown and after it.

#include <xcb/xcb.h>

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

namespace {

constexpr int TimeoutMs = 30000;

double Now()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void SleepUntil(double when)
{
    for (double left = when - Now(); left > 0; left = when - Now()) {
        timespec pause { time_t(left), long((left - double(time_t(left))) * 1e9) };
        nanosleep(&pause, nullptr);
    }
}

[[noreturn]] void Fail(const char* what, pid_t child = 0)
{
    std::fprintf(stderr, "mapwatch: %s\n", what);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    std::exit(1);
}

// The sum over all threads of a number that /proc/PID/task/TID/FILE holds after KEY (or, with
// an empty key, as its first field).
long long SumOverThreads(pid_t pid, const char* file, const char* key)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    long long sum = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        FILE* in = std::fopen((tasks + "/" + entry->d_name + "/" + file).c_str(), "r");
        if (!in)
            continue;
        char line[256];
        long long value = 0;
        while (std::fgets(line, sizeof line, in)) {
            if (!*key) {
                value = std::atoll(line);
                break;
            }
            if (std::strncmp(line, key, std::strlen(key)) == 0)
                value += std::atoll(line + std::strlen(key));
        }
        std::fclose(in);
        sum += value;
    }
    closedir(dir);
    return sum;
}

long long PeakResidentKb(pid_t pid)
{
    FILE* in = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!in)
        return -1;
    char line[256];
    long long kb = -1;
    while (std::fgets(line, sizeof line, in)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kb = std::atoll(line + 6);
    }
    std::fclose(in);
    return kb;
}

// A thread that blocks and is woken again switches voluntarily; being preempted by other
// processes, which says more about the machine than the program, does not count.
long long Wakeups(pid_t pid)
{
    return SumOverThreads(pid, "status", "voluntary_ctxt_switches:");
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    const bool idle = argc > 1 && std::strcmp(argv[1], "--idle") == 0;
    const bool end = argc > 1 && std::strcmp(argv[1], "--end") == 0;
    if (idle || end)
        ++first;
    if (first >= argc) {
        std::fprintf(stderr, "usage: mapwatch [--idle|--end] PROGRAM [ARGS...]\n");
        return 2;
    }

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        Fail("cannot open the display");
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the server has taken the selection before the program starts.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const double started = Now();
    const pid_t child = fork();
    if (child < 0)
        Fail("cannot fork");
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::fprintf(stderr, "mapwatch: cannot start %s: %s\n", argv[first], std::strerror(errno));
        _exit(127);
    }

    double mapped = 0;
    while (mapped == 0) {
        pollfd watch { xcb_get_file_descriptor(connection), POLLIN, 0 };
        const int left = TimeoutMs - int((Now() - started) * 1000);
        if (left <= 0 || (poll(&watch, 1, left) < 0 && errno != EINTR))
            Fail("no window was mapped", child);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && map->event == root
                && !map->override_redirect && mapped == 0)
                mapped = Now();
            std::free(event);
        }
        if (xcb_connection_has_error(connection))
            Fail("lost the display", child);
        if (waitpid(child, nullptr, WNOHANG) == child)
            Fail("the program ended before it mapped a window");
    }

    if (end) {
        kill(child, SIGALRM);
        waitpid(child, nullptr, 0);
        std::printf("startup_ms=%.2f\n", (mapped - started) * 1000.0);
        return 0;
    }
    if (!idle) {
        // Stopped at once, so that what is read is what it took to get here.
        kill(child, SIGSTOP);
        waitpid(child, nullptr, WUNTRACED);
        const long long cpuNs = SumOverThreads(child, "schedstat", "");
        std::printf("startup_ms=%.2f peak_rss_kb=%lld cpu_ms=%.2f\n", (mapped - started) * 1000.0,
            PeakResidentKb(child), double(cpuNs) / 1e6);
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
    xcb_disconnect(connection);
    return 0;
}
