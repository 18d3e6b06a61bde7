#pragma once

// Input on its way from the page to the layer. The page sends every key and pointer event to the
// program as a whole (Page.js); this turns each into a call of the layer's one door for input
// (platform/Input.h), as plain data, and carries out what the answer says. Where keys go, what a
// window blocked by a modal run loses, Space on a button, Ctrl with a letter and AltGr are the
// layer's rules, not the page's.
//
//  - A key, down or up, goes to the layer for the active window: its key (KeyDownOf), the
//    character the browser reports (event.key when it is one character; the control characters
//    of Enter, Escape, Backspace and Tab), and whether it is a dead key. The browser keeps Alt+F4
//    for itself, so the page has no close key (HasCloseKey), and the layer lets Escape stand
//    for it.
//  - The pointer: movements, presses, releases and leaving the page go to the layer; a press it
//    keeps goes to whatever lies at the point afterwards. A press on a button presses it until
//    its release; a press and release on a window's own surface go to the layer as such. A press
//    on a window's title bar moves the window with the pointer, within the page: the page is the
//    window manager.
//  - A click with no pointer behind it (assistive technology, a script's click()) activates the
//    button or menu command it names, where the layer lets it; on a close box it is the user's
//    close request.

#include "WebParts.h"

namespace ui::web {

class InputGuard {
public:
    InputGuard();
    ~InputGuard();
    InputGuard(const InputGuard&) = delete;
    InputGuard& operator=(const InputGuard&) = delete;

    // A key, pointer or activation event from the page (Page.js); false for any other.
    bool Deliver(const val& event);

    bool ButtonsHeld() const;
    TPointerTarget TargetAt(TPoint pointer) const;
    void ReportMovement(const TPointerTarget& target, TPoint pointer);

private:
    void Key(const val& event);
    void Activation(const val& element);
    void Pointer(const std::string& type, const val& event);
    void PointerMoved(TPoint at);
    void PointerPressed(TPoint at, bool primary);
    void PointerReleased(TPoint at, bool up, bool primary);

    // The pointer: where it last moved, what a press holds.
    TPoint m_moved;
    bool m_movedKnown { false };
    // What took the press of the primary button, until its release.
    WebNode* m_grab { nullptr };
    // The window whose own surface took the press, until its release.
    WebWindow* m_surface { nullptr };
    // A window moved by its title bar: from where, and where it was.
    WebWindow* m_moving { nullptr };
    TPoint m_moveFrom;
    TRect m_moveOrigin;
};

} // namespace ui::web
