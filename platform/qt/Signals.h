#pragma once

#include <memory>

class QSocketNotifier;

namespace ui::qt {

// The end of a session: SIGTERM (logout), SIGHUP (the terminal closed) and SIGINT (Ctrl+C)
// ask the application to terminate, as closing the main window does. The handler only writes
// the signal's number into a pipe; the event loop reads it and calls `terminate`, so the
// program ends through its normal path. Further signals while ending change nothing.
class SessionEnd {
public:
    explicit SessionEnd(void (*terminate)());
    ~SessionEnd();
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace ui::qt
