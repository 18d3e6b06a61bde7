#pragma once

// Input on its way from the page to the windows (the modal runs themselves:
// platform/Modality.h). The page sends every key to the program as a whole (Page.js), so the
// program chooses the window: the active one.
//
//  - A key goes down: its window's KeyDown; unless that took it, the character it types goes
//    to KeyChar; whatever the window does not take goes on to the focused control. A key going
//    up goes to the focused control.
//  - The innermost modal window takes every key typed into a blocked window, as if it had had
//    the focus already: keys typed ahead of a window that opens are not lost.
//  - Keys that come while a run winds up (its window hidden, its loop not yet returned) wait
//    until the run has returned, so that a window the handler opens next gets them. Keys go on
//    in the order typed, each once.
//  - Presses in blocked windows are dropped, and so is every pointer movement over them.
//  - Pointer input feeds the layer's pointer reports (platform/PointerReports.h). A press on a
//    window's title bar moves the window with the pointer, within the page.

#include "WebParts.h"

#include <deque>

namespace ui {
class TPointerReports;
}

namespace ui::web {

class InputGuard {
public:
    InputGuard();
    ~InputGuard();
    InputGuard(const InputGuard&) = delete;
    InputGuard& operator=(const InputGuard&) = delete;

    static InputGuard& Instance();

    // A key or pointer event from the page (Page.js); false for any other.
    bool Deliver(const val& event);
    // A run has returned: keys held meanwhile go on.
    void RunEnded();

    // Whether a modal run keeps input from this window.
    static bool Blocked(const WebWindow* window);
    // The window of the innermost modal run that is shown, if any.
    static WebWindow* Innermost();

    bool ButtonsHeld() const;
    TPointerTarget TargetAt(TPoint pointer) const;
    void ReportMovement(const TPointerTarget& target, TPoint pointer);

private:
    struct HeldKey {
        WebWindow* receiver;
        val event;
    };

    void RouteKey(WebWindow* receiver, const val& event);
    void DeliverHeldKeys();
    WebWindow* KeyTargetNow() const;
    void Pointer(const std::string& type, const val& event);
    void PointerMoved(TPointerReports& reports, TPoint at);
    void PointerPressed(TPointerReports& reports, TPoint at, bool primary);
    void PointerReleased(TPointerReports& reports, TPoint at, bool up);

    std::deque<HeldKey> m_held;
    bool m_replaying { false };
    // The pointer: where it last moved, what a press holds.
    TPoint m_moved;
    bool m_movedKnown { false };
    // What took the press of the primary button, until its release; whether its release may
    // click the window (a press on the window's surface).
    WebNode* m_grab { nullptr };
    bool m_clickable { false };
    // A window moved by its title bar: from where, and where it was.
    WebWindow* m_moving { nullptr };
    TPoint m_moveFrom;
    TRect m_moveOrigin;
};

// What a window run modally does on the page, before and after the run: forms and message
// boxes alike.
class ModalWindowState {
public:
    // Notes the active window, and marks the window modal for assistive technology.
    void Begin(WebWindow& window);
    // Hides the window; unless the application has terminated, gives the activation back.
    void End(WebWindow& window, bool terminated);

private:
    void GiveBackActivation() const;

    WebWindow* m_previous { nullptr };
};

} // namespace ui::web
