#pragma once

// The Win32 realisation's native parts (Widgetset.h): each a native window that follows its
// component's properties and hands its messages to the component.

#include "Win32Window.h"

#include "platform/Widgetset.h"

#include <functional>
#include <string>
#include <vector>

namespace ui::win32 {

// A font of the design, made at its scaled height.
class Font {
public:
    Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font() { Release(); }

    HFONT Make(const TFont& font, int pixelHeight);
    HFONT Handle() const { return m_font; }

private:
    void Release();
    HFONT m_font { nullptr };
};

// The modal window of the layer that this native window is, or lies in.
IModalWindow* ModalWindowOf(HWND window);
// The native window of a modal window of the layer.
HWND WindowOf(const IModalWindow* window);
void RegisterModal(IModalWindow& window, HWND handle);
void UnregisterModal(const IModalWindow& window);

// The layer's one door for input (Input.h): null before the layer's link and after its end.
TInput* LayerInput();

// A BUTTON of the layer notified its parent of a click (BN_CLICKED). While the button handles
// the release of the mouse button that the queue brought it, the click is the pointer's, and
// `click` runs; else it is an activation without the pointer (BM_CLICK from another program,
// assistive technology's invoke), which the layer refuses in a window a modal run blocks.
void ButtonClicked(HWND button, const std::function<void()>& click);

// A window of the layer moved, resized, showed or hid (WM_WINDOWPOSCHANGED): what lies under
// the pointer may have changed.
void PositionChanged(const WINDOWPOS& position);

// Activates a top-level window of the layer; WindowActivated gives its focus back.
void Activate(HWND window);

// The monitor a window is on, its whole area and its work area.
MONITORINFO MonitorOf(HWND window);

// A message box's window (Win32Alert.cpp): assistive technology reads it as an alert with its
// name and description; false where the system offers no annotation. Cleared before the window
// goes.
bool AnnotateAlert(HWND window, const std::wstring& name, const std::wstring& description);
void ClearAlert(HWND window);

// What a top-level window of the layer does when it is activated or deactivated: the focus
// goes back to the control that had it.
void WindowActivated(HWND window, bool active);

// What a window run modally does for the window system before and after its run: forms and
// message boxes alike.
//  - Begin: the window is owned by its opener (the window the layer says it opens over): it
//    stays above it and has no taskbar button of its own. A form, made before anyone opens it,
//    is a pop-up while it has an owner.
//  - Shown: the shown windows that the layer counts as blocked now (TModalRuns::Blocked) are
//    disabled for the system too, so that a click on one of them brings the modal window
//    forward.
//  - End: they are enabled again before the window hides: the system gives the activation only
//    to an enabled window, else to another program's. A form gets its own owner back.
class ModalWindowState {
public:
    void Begin(HWND window, HWND opener);
    void Shown();
    void End(HWND window);

private:
    HWND m_owner { nullptr };
    bool m_ownerChanged { false };
    bool m_madePopup { false };
    bool m_running { false };
    std::vector<HWND> m_disabled;
};

// The part of a visible control: a child window of its parent's. A form's part is one too, with
// no parent: a top-level window, which places and shows itself on the screen its own way.
template <class Interface> class Win32ControlPart : public Interface, public Win32Window {
public:
    void SetBounds(const TRect& bounds) override
    {
        const RECT place = PlaceOf(bounds);
        if (EqualRect(&place, &m_place))
            return;
        m_place = place;
        // A hidden window is painted whole when it shows.
        MoveWindow(Handle(), place.left, place.top, place.right, place.bottom, IsWindowVisible(Handle()));
    }
    void SetEnabled(bool enabled) override { EnableWindow(Handle(), enabled); }
    void SetVisible(bool visible) override { ShowWindow(Handle(), visible ? SW_SHOWNA : SW_HIDE); }
    void SetFont(const TFont& font, int pixelHeight) override
    {
        SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(m_font.Make(font, pixelHeight)),
                     IsWindowVisible(Handle()));
    }
    void Repaint() override
    {
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    void Invalidate() override { InvalidateRect(Handle(), nullptr, TRUE); }
    bool Focused() const override;
    void SetFocus() override;

protected:
    explicit Win32ControlPart(IControlPart* parent)
        : m_parent(dynamic_cast<Win32Window*>(parent))
    {
    }
    HWND ParentHandle() const { return m_parent ? m_parent->Handle() : nullptr; }
    const Font& CurrentFont() const { return m_font; }
    // Where the control of these bounds lies in its parent's client area (left, top, width,
    // height): where it is made, so that it need not be moved there at once.
    RECT InitialPlace(const TRect& bounds)
    {
        m_place = PlaceOf(bounds);
        return m_place;
    }

private:
    RECT PlaceOf(const TRect& bounds) const
    {
        const POINT origin = m_parent ? m_parent->ChildOrigin() : POINT { 0, 0 };
        return { bounds.Left - origin.x, bounds.Top - origin.y, bounds.Width, bounds.Height };
    }

    Win32Window* m_parent;
    Font m_font;
    RECT m_place {};
};

// The keyboard focus of a control: where it is now in an active window, else where the window
// will put it when it is activated.
bool HoldsFocus(HWND control);
void GiveFocus(HWND control);
// The control of a top-level window that holds the focus in this sense, or nullptr.
HWND FocusedControlIn(HWND window);

template <class Interface> bool Win32ControlPart<Interface>::Focused() const
{
    return HoldsFocus(Handle());
}

template <class Interface> void Win32ControlPart<Interface>::SetFocus()
{
    GiveFocus(Handle());
}

} // namespace ui::win32
