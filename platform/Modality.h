#pragma once

// Modal runs, as the classic platform has them. This class owns the stack of runs; windows,
// message boxes, key delivery and pointer reports all ask it.
//
//  - Run() shows a window and processes events in a nested loop of the toolkit until End() is
//    called for that window, or until EndAll() (the application terminates). Then the window
//    hides and the window that was active before gets the activation and its keyboard focus
//    back (IModalWindow::EndModal).
//  - EndAll() ends every run at once: each nested loop returns as soon as the handler that
//    terminated returns, before any event that was waiting is handled inside the run. The
//    toolkit's quitting of the main loop, which the termination request reaches later, would end
//    the loops too, but only after the waiting events had been handled inside them. A run
//    started afterwards ends before it begins, and its window is never shown.
//  - A window is blocked while a run is in progress whose window is not it. Blocked() is that
//    one definition: the toolkit's key and pointer delivery and the pointer reports use it.

#include "Widgetset.h"

#include <deque>
#include <functional>

namespace ui {

class TModalRuns {
public:
    explicit TModalRuns(IEventLoop& loop)
        : m_loop(loop)
    {
    }
    TModalRuns(const TModalRuns&) = delete;
    TModalRuns& operator=(const TModalRuns&) = delete;

    // Runs the window modally: `show` shows it, then events are processed until End(window)
    // or EndAll(). Says whether End() ended it; false when the application terminated first.
    bool Run(IModalWindow& window, const std::function<void()>& show);

    // Ends the run of this window, if it runs modally.
    void End(const IModalWindow& window);

    // Ends every run at once, and every later one before it begins.
    void EndAll();

    bool Running() const { return !m_runs.empty(); }
    // The window of the innermost modal run that is shown, if any. A window whose run is
    // ending has hidden already: what comes while its loop winds up belongs to the one beneath.
    IModalWindow* Innermost() const;
    // Whether the innermost run's window has hidden while its loop has not returned yet.
    bool WindingUp() const;

    // Whether a modal run keeps input from this window (nullptr: a window the layer does not
    // know, such as the toolkit's own).
    bool Blocked(const IModalWindow* window) const;

private:
    struct Entry {
        IModalWindow* window;
        bool ended { false };
    };

    IEventLoop& m_loop;
    std::deque<Entry> m_runs; // innermost last; a deque keeps each entry in place
    bool m_allEnded { false };
};

} // namespace ui
