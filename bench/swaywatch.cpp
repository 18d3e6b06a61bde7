// Starts a program in a sway session ($SWAYSOCK) and watches sway's IPC window events for the
// program's first window: sway reports a window "new" when it maps it, which it does on the
// first frame the program commits to the window's surface (a buffer after the first configure).
// So the figure is exec to the first frame the compositor holds; sway shows it on the output
// with its next repaint, at most one refresh later.
//
//   swaywatch PROGRAM [ARGS...]   stops the program at that event and prints, on one line,
//                                 frame_ms (exec to the first frame), peak_rss_kb and cpu_ms
//                                 (all its threads) up to then; then kills it.

#include "ProcessWatch.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace watch;

namespace {

constexpr char Magic[] = { 'i', '3', '-', 'i', 'p', 'c' };
constexpr uint32_t Subscribe = 2;
constexpr uint32_t EventBit = 0x80000000u;

bool ReadFully(int fd, void* data, size_t size, double deadline)
{
    auto* at = static_cast<char*>(data);
    while (size > 0) {
        pollfd watch { fd, POLLIN, 0 };
        const int left = int((deadline - Now()) * 1000);
        if (left <= 0 || poll(&watch, 1, left) <= 0)
            return false;
        const ssize_t got = read(fd, at, size);
        if (got <= 0)
            return false;
        at += got;
        size -= size_t(got);
    }
    return true;
}

// One message: its type and its JSON payload.
bool ReadMessage(int fd, uint32_t& type, std::string& payload, double deadline)
{
    char header[sizeof Magic + 8];
    if (!ReadFully(fd, header, sizeof header, deadline) || std::memcmp(header, Magic, sizeof Magic) != 0)
        return false;
    uint32_t length = 0;
    std::memcpy(&length, header + sizeof Magic, 4);
    std::memcpy(&type, header + sizeof Magic + 4, 4);
    payload.assign(length, '\0');
    return ReadFully(fd, payload.data(), length, deadline);
}

// The value of a top-level "key": number or string in a JSON object as sway writes it; the
// window event's own "change" comes before its container, whose "pid" is the first one.
std::string Field(const std::string& json, const char* key)
{
    const std::string quoted = std::string("\"") + key + "\"";
    size_t at = json.find(quoted);
    if (at == std::string::npos)
        return {};
    at = json.find_first_not_of(" :", at + quoted.size());
    if (at == std::string::npos)
        return {};
    if (json[at] == '"') {
        const size_t end = json.find('"', at + 1);
        return end == std::string::npos ? std::string() : json.substr(at + 1, end - at - 1);
    }
    const size_t end = json.find_first_of(",} \n", at);
    return json.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: swaywatch PROGRAM [ARGS...]\n");
        return 2;
    }
    const char* socketPath = std::getenv("SWAYSOCK");
    sockaddr_un address {};
    if (!socketPath || std::strlen(socketPath) >= sizeof address.sun_path)
        Fail("SWAYSOCK names no sway session");
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socketPath);
    const int ipc = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (ipc < 0 || connect(ipc, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        Fail("cannot reach sway");

    // Subscribed, and the reply read, before the program starts.
    const std::string events = R"(["window"])";
    std::string message(Magic, sizeof Magic);
    const uint32_t header[2] = { uint32_t(events.size()), Subscribe };
    message.append(reinterpret_cast<const char*>(header), sizeof header);
    message += events;
    if (write(ipc, message.data(), message.size()) != ssize_t(message.size()))
        Fail("cannot subscribe");
    uint32_t type = 0;
    std::string payload;
    if (!ReadMessage(ipc, type, payload, Now() + 5) || type != Subscribe
        || payload.find("true") == std::string::npos)
        Fail("sway refused the subscription");

    const double started = Now();
    const pid_t child = fork();
    if (child < 0)
        Fail("cannot fork");
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::fprintf(stderr, "swaywatch: cannot start %s: %s\n", argv[1], std::strerror(errno));
        _exit(127);
    }

    const std::string pid = std::to_string(child);
    double framed = 0;
    while (framed == 0) {
        if (!ReadMessage(ipc, type, payload, started + TimeoutMs / 1000.0))
            Fail("no window appeared", child);
        if (type == (EventBit | 3) && Field(payload, "change") == "new" && Field(payload, "pid") == pid)
            framed = Now();
    }

    kill(child, SIGSTOP);
    waitpid(child, nullptr, WUNTRACED);
    std::printf("frame_ms=%.2f peak_rss_kb=%lld cpu_ms=%.2f\n", (framed - started) * 1000.0,
                PeakResidentKb(child), double(SumOverThreads(child, "schedstat")) / 1e6);
    std::fflush(stdout);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ipc);
    return 0;
}
