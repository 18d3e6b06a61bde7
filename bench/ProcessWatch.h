#pragma once

// What the start-up watchers (mapwatch, swaywatch) share: a monotonic clock, what they read
// from /proc of the program they started (its peak memory, sums over its threads), and how they
// give up.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <signal.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>

namespace watch {

// How long a watcher waits for the program it started to show its window.
constexpr int TimeoutMs = 30000;

// Says what went wrong under the watcher's own name, ends the program it started, if any, and
// exits 1.
[[noreturn]] inline void Fail(const char* what, pid_t child = 0)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    std::exit(1);
}

inline double Now()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The sum over all threads of a number that /proc/PID/task/TID/FILE holds after KEY (or, with
// an empty key, as its first field).
inline long long SumOverThreads(pid_t pid, const char* file, const char* key = "")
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

inline long long PeakResidentKb(pid_t pid)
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

} // namespace watch
