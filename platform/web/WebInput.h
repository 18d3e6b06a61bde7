#pragma once

// Input on its way from the page to the windows (the modal runs themselves:
// platform/Modality.h). The page sends every key to the program as a whole (Page.js), so the
// program chooses the window: the active one.
//
//  - A key goes down: its window's KeyDown; unless that took it, the character it types goes
//    to KeyChar; whatever the window does not take goes on to the focused control. A key going
//    up goes to the focused control.
//  - While modal runs are in progress, keys go where the layer's rules say (Modality.h): to the
//    innermost modal window when typed into a blocked one, and held while a run winds up, then
//    handed back here in the order typed.
//  - Presses in blocked windows are dropped, and so is every pointer movement over them.
//  - Pointer input feeds the layer's pointer reports (platform/PointerReports.h). A press on a
//    window's title bar moves the window with the pointer, within the page.

#include "WebParts.h"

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

    // A key or pointer event from the page (Page.js); false for any other.
    bool Deliver(const val& event);

    // Whether a modal run keeps input from this window.
    static bool Blocked(const WebWindow* window);

    bool ButtonsHeld() const;
    TPointerTarget TargetAt(TPoint pointer) const;
    void ReportMovement(const TPointerTarget& target, TPoint pointer);

private:
    // A key from the page, or handed back by the layer after it waited.
    void Key(WebWindow* receiver, const val& event, bool handedBack);
    void RouteKey(WebWindow* receiver, const val& event);
    void Pointer(const std::string& type, const val& event);
    void PointerMoved(TPointerReports& reports, TPoint at);
    void PointerPressed(TPointerReports& reports, TPoint at, bool primary);
    void PointerReleased(TPointerReports& reports, TPoint at, bool up);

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
    // Marks the window modal for assistive technology.
    static void Begin(WebWindow& window);
    // Hides the window and unmarks it.
    static void End(WebWindow& window);
};

} // namespace ui::web
