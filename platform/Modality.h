#pragma once

// Modal runs, as the classic platform has them, and input while they are in progress. This
// class owns the stack of runs; windows, message boxes, key delivery and pointer reports all ask
// it, and every realisation delivers keys by its rules.
//
//  - Run() shows a window and processes events in a nested loop of the toolkit until End() is
//    called for that window, or until EndAll() (the application terminates). Then the window
//    hides, and the window it opened over gets the activation and its keyboard focus back.
//  - A window opens over the window that was active when its run began, if that one still
//    shows, else over the innermost run's window; when the run ends, the activation goes back
//    there by the same rule (a box that closed just before this one opened is gone by then).
//  - EndAll() ends every run at once: each nested loop returns as soon as the handler that
//    terminated returns, before any event that was waiting is handled inside the run. The
//    toolkit's quitting of the main loop, which the termination request reaches later, would end
//    the loops too, but only after the waiting events had been handled inside them. A run
//    started afterwards ends before it begins, and its window is never shown. After termination
//    the activation goes nowhere.
//  - A window is blocked while a run is in progress whose window is not it. Blocked() is that
//    one definition: the toolkit's key and pointer delivery and the pointer reports use it.
//  - A key typed into a blocked window goes to the innermost modal window, as if it had had the
//    focus already: keys typed ahead of a window that opens are not lost while the window system
//    moves the focus to it (KeyTarget).
//  - Keys that come while a run winds up (its window hidden, its loop not yet returned) wait
//    until the run has returned, so that a window the handler opens next gets them. They go on
//    one at a time through the event loop, in the order typed, each once: a run that one key's
//    handler opens gets the next (HoldsKeys, HoldKey).
//  - A run is unwound whatever ends it, an exception included.

#include "Widgetset.h"

#include <deque>
#include <functional>

namespace ui {

class TModalRuns {
public:
    TModalRuns(IEventLoop& loop, const IActivation& activation)
        : m_loop(loop)
        , m_activation(activation)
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
    // The window a run that began now would open over, if any.
    IModalWindow* Opener() const { return OpenerOrInnermost(m_activation.ActiveWindow()); }
    // The window of the innermost modal run that is shown, if any. A window whose run is
    // ending has hidden already: what comes while its loop winds up belongs to the one beneath.
    IModalWindow* Innermost() const;
    // Whether the innermost run's window has hidden while its loop has not returned yet.
    bool WindingUp() const;

    // Whether a modal run keeps input from this window (nullptr: a window the layer does not
    // know, such as the toolkit's own).
    bool Blocked(const IModalWindow* window) const;

    // The window that takes a key typed into this one now: the innermost modal window if a run
    // blocks this one, else this one.
    const IModalWindow* KeyTarget(const IModalWindow* window) const;

    // Whether a key that comes now must wait. `handedBack`: it is a held key that HoldKey's
    // `deliver` is handing back now, which goes on.
    bool HoldsKeys(bool handedBack) const;
    // Keeps a key that must wait: when its turn comes, `deliver` hands it to the toolkit's
    // delivery again, as if it came then.
    void HoldKey(std::function<void()> deliver);

private:
    struct Entry {
        IModalWindow* window;
        bool ended { false };
    };

    IModalWindow* OpenerOrInnermost(IModalWindow* active) const;
    void DeliverHeldKeys();
    void DeliverNextHeldKey();

    IEventLoop& m_loop;
    const IActivation& m_activation;
    std::deque<Entry> m_runs; // innermost last; a deque keeps each entry in place
    bool m_allEnded { false };
    std::deque<std::function<void()>> m_heldKeys;
    bool m_deliveryPosted { false };
};

} // namespace ui
