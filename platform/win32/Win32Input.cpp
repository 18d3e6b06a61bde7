// Input on its way from the message queue to the windows. Every key and every pointer message
// for the layer's windows goes to the layer's one door for input (Input.h) before any window
// sees it (never through IsDialogMessage, whose rules are not the layer's), and what the layer
// answers is carried out here:
//
//  - A key going down (WM_KEYDOWN, WM_SYSKEYDOWN) is translated first: the character it types
//    (WM_CHAR, WM_SYSCHAR, a surrogate pair as one) or its being a dead key (WM_DEADCHAR,
//    WM_SYSDEADCHAR) is taken from the queue and goes to the layer with the key, as one. A key
//    going up goes as well; the release of Alt is translated too, for the character that
//    Alt+numpad types then. A character that comes alone (an input method's, Alt+numpad's, the
//    second of two that a dead key and a key it does not combine with type) goes as a key of
//    none.
//  - A key the layer took goes no further: no window and no control sees it (a BUTTON never sees
//    Space: the layer pushes and clicks it). A key that went nowhere in the layer goes to the
//    system's own handling (DefWindowProc: Alt+F4, Alt+Space's window menu, F10) in the window
//    that the layer gives keys typed there, the modal window while a run blocks the one typed
//    into. The release of Alt goes there only when no other key went down while Alt was held,
//    as Windows opens the window menu.
//  - Pointer movements, presses, releases, the wheel and the pointer leaving the program's
//    windows go to the layer first. A press where a movement had to be reported first goes to
//    whatever lies under the pointer after it, found anew rather than taken from the window it
//    was posted to: what lay there (the Ja button) may have moved away.
//  - A BN_CLICKED that a button sends while the release of the mouse button that the queue
//    brought it is handled is a click; any other (BM_CLICK from another program, assistive
//    technology's invoke) is an activation without the pointer, which the layer may refuse.

#include "Win32Parts.h"
#include "Win32Widgetset.h"

#include "platform/Control.h"
#include "platform/Input.h"
#include "platform/Modality.h"
#include "platform/PointerReports.h"
#include "platform/WindowMap.h"

#include <map>
#include <utility>

namespace ui::win32 {

namespace {

TWindowMap<HWND>& ModalWindows()
{
    static TWindowMap<HWND> windows;
    return windows;
}

// Every window of the layer that can run modally, to disable those a run blocks.
std::map<HWND, const IModalWindow*>& ModalHandles()
{
    static std::map<HWND, const IModalWindow*> handles;
    return handles;
}

// The control of each top-level window that has the focus when the window is active.
std::map<HWND, HWND>& SavedFocus()
{
    static std::map<HWND, HWND> focus;
    return focus;
}

TModalRuns* Runs()
{
    return Win32Widgetset::Instance().Runs();
}

TPointerReports* Reports()
{
    return Win32Widgetset::Instance().Reports();
}

HWND RootOf(HWND window)
{
    return window ? GetAncestor(window, GA_ROOT) : nullptr;
}

// The button whose WM_LBUTTONUP from the queue is being handled, until its BN_CLICKED.
HWND g_releasedButton = nullptr;
// Alt went down, and no other key since.
bool g_altAlone = false;

TShiftState CurrentShift()
{
    TShiftState shift = 0;
    if (GetKeyState(VK_SHIFT) & 0x8000)
        shift |= ssShift;
    if (GetKeyState(VK_CONTROL) & 0x8000)
        shift |= ssCtrl;
    if (GetKeyState(VK_MENU) & 0x8000)
        shift |= ssAlt;
    return shift;
}

int KeyCodeOf(WPARAM virtualKey)
{
    switch (virtualKey) {
    case VK_TAB:
        return vkTab;
    case VK_RETURN:
        return vkReturn;
    case VK_ESCAPE:
        return vkEscape;
    case VK_SPACE:
        return vkSpace;
    case VK_LEFT:
        return vkLeft;
    case VK_UP:
        return vkUp;
    case VK_RIGHT:
        return vkRight;
    case VK_DOWN:
        return vkDown;
    case VK_MENU:
        return vkMenu;
    default:
        if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
            return int(virtualKey);
        return vkOther;
    }
}

bool IsKey(UINT message)
{
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_KEYUP || message == WM_SYSKEYUP
        || message == WM_CHAR || message == WM_SYSCHAR;
}

bool IsPress(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

bool IsRelease(UINT message)
{
    return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP
        || message == WM_XBUTTONUP;
}

bool IsWheel(UINT message)
{
    return message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL;
}

bool IsPointerInput(UINT message)
{
    return IsPress(message) || IsRelease(message) || IsWheel(message) || message == WM_MOUSEMOVE
        || message == WM_MOUSELEAVE;
}

// Messages whose point is on the screen; the others' are in the client area of their window.
bool AtScreenPoint(UINT message)
{
    return IsWheel(message) || (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

// The point of a pointer message on the screen, from the message itself.
POINT ScreenPointOf(const MSG& message)
{
    POINT at { short(LOWORD(message.lParam)), short(HIWORD(message.lParam)) };
    if (!AtScreenPoint(message.message))
        ClientToScreen(message.hwnd, &at);
    return at;
}

// The character of a WM_CHAR: a UTF-16 surrogate pair comes as two, the first giving none.
char32_t CharacterOf(WPARAM code)
{
    static char16_t high = 0;
    const auto unit = char16_t(code);
    if (unit >= 0xD800 && unit < 0xDC00) {
        high = unit;
        return 0;
    }
    if (unit >= 0xDC00 && unit < 0xE000 && high) {
        const char32_t character = 0x10000 + ((char32_t(high) - 0xD800) << 10) + (unit - 0xDC00);
        high = 0;
        return character;
    }
    return unit;
}

bool TakeCharacter(MSG& typed)
{
    return PeekMessageW(&typed, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE)
        || PeekMessageW(&typed, nullptr, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE);
}

// What a key types, as TranslateMessage posts it: its character (and the messages that carried
// it, for the system's handling), or that it is a dead key.
struct Typed {
    char32_t Character = 0;
    bool Dead = false;
    MSG Messages[2] {};
    int Count = 0;
};

Typed Translate(const MSG& key)
{
    Typed typed;
    TranslateMessage(&key);
    MSG unit {};
    if (TakeCharacter(unit)) {
        typed.Messages[typed.Count++] = unit;
        typed.Character = CharacterOf(unit.wParam);
        if (typed.Character == 0 && TakeCharacter(unit)) { // the second half of a surrogate pair
            typed.Messages[typed.Count++] = unit;
            typed.Character = CharacterOf(unit.wParam);
        }
    }
    MSG dead {};
    while (PeekMessageW(&dead, nullptr, WM_DEADCHAR, WM_DEADCHAR, PM_REMOVE)
           || PeekMessageW(&dead, nullptr, WM_SYSDEADCHAR, WM_SYSDEADCHAR, PM_REMOVE))
        typed.Dead = true;
    return typed;
}

// A key that went nowhere in the layer: the system's own handling of it, in the window the layer
// gives keys typed into this one.
void SystemHandling(const IModalWindow* window, HWND root, MSG key, const Typed& typed = {})
{
    HWND target = root;
    if (const TModalRuns* runs = Runs()) {
        if (HWND modal = WindowOf(runs->KeyTarget(window)))
            target = modal;
    }
    if (!IsWindow(target))
        return;
    key.hwnd = target;
    DispatchMessageW(&key);
    for (int unit = 0; unit < typed.Count && IsWindow(target); ++unit) {
        MSG character = typed.Messages[unit];
        character.hwnd = target;
        DispatchMessageW(&character);
    }
}

// A key message from the queue, to the layer, and where the layer does not take it, to the
// system.
void KeyMessage(TInput& input, const MSG& message)
{
    const HWND root = RootOf(message.hwnd);
    const IModalWindow* window = ModalWindowOf(root);
    const TShiftState shift = CurrentShift();
    switch (message.message) {
    case WM_CHAR:
    case WM_SYSCHAR: {
        // A character with no key going down before it.
        const char32_t character = CharacterOf(message.wParam);
        if (character == 0)
            return; // the first half of a surrogate pair: the character comes with the second
        if (!input.Key({ window, { vkNone, shift }, character }))
            SystemHandling(window, root, message);
        return;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        if (message.wParam == VK_MENU) {
            if (!(message.lParam & (1 << 30))) // not a repeat of one held
                g_altAlone = true;
        } else {
            g_altAlone = false;
        }
        const Typed typed = Translate(message);
        if (!input.Key({ window, { KeyCodeOf(message.wParam), shift }, typed.Character, typed.Dead }))
            SystemHandling(window, root, message, typed);
        return;
    }
    default:
        break;
    }
    // A key goes up. The release of Alt types the character whose number was typed on the
    // numeric keypad while it was held.
    const bool alt = message.wParam == VK_MENU;
    const bool altAlone = alt && std::exchange(g_altAlone, false);
    const Typed typed = alt ? Translate(message) : Typed {};
    if (!input.Key({ window, { KeyCodeOf(message.wParam), shift }, 0, false, /*up=*/true })
        && (!alt || altAlone))
        SystemHandling(window, root, message);
    if (typed.Character == 0)
        return;
    const TKeyDown none { vkNone, TShiftState(shift & ~ssAlt) };
    if (!input.Key({ window, none, typed.Character }))
        SystemHandling(window, root, typed.Messages[0]);
}

// A press where a movement was reported first goes to what lies under its point now. A press
// on a window's frame has no control beneath that could have moved, and goes on as it came.
bool Retarget(MSG& message, POINT at)
{
    if (AtScreenPoint(message.message))
        return true;
    HWND under = WindowFromPoint(at);
    // Nothing of the program's lies there now, or a window that takes no input.
    if (!under || !Win32Window::Of(RootOf(under)) || !IsWindowEnabled(RootOf(under)))
        return false;
    POINT client = at;
    ScreenToClient(under, &client);
    message.hwnd = under;
    message.lParam = MAKELPARAM(client.x, client.y);
    return true;
}

// A pointer message from the queue, to the layer: true when it goes on to its window (perhaps
// another one than it came for), false when it is dropped.
bool PointerMessage(TInput& input, MSG& message)
{
    const IModalWindow* window = ModalWindowOf(message.hwnd);
    if (message.message == WM_MOUSELEAVE) {
        POINT pointer;
        GetCursorPos(&pointer);
        if (!Win32Window::Of(RootOf(WindowFromPoint(pointer))))
            input.PointerLeft();
        return true;
    }
    if (IsWheel(message.message))
        return input.PointerOther(window);
    const POINT at = ScreenPointOf(message);
    if (IsPress(message.message)) {
        switch (input.PointerPressed(window, { at.x, at.y })) {
        case TPressOutcome::Dropped:
            return false;
        case TPressOutcome::Retarget:
            return Retarget(message, at);
        case TPressOutcome::Deliver:
            return true;
        }
        return true;
    }
    if (IsRelease(message.message))
        input.PointerReleased({ at.x, at.y });
    else if (!input.PointerMoved(window, { at.x, at.y }))
        return false;
    TRACKMOUSEEVENT leave { sizeof(TRACKMOUSEEVENT), TME_LEAVE, message.hwnd, 0 };
    TrackMouseEvent(&leave);
    return true;
}

} // namespace

TInput* LayerInput()
{
    return Win32Widgetset::Instance().Input();
}

bool Intercept(MSG& message)
{
    TInput* input = LayerInput();
    if (!input || !message.hwnd || !Win32Window::Of(RootOf(message.hwnd)))
        return false;
    Win32Widgetset& set = Win32Widgetset::Instance();
    if (IsKey(message.message)) {
        set.Deliver([&] { KeyMessage(*input, message); });
        return true;
    }
    if (!IsPointerInput(message.message))
        return false;
    const bool dropped = set.Deliver([&] { return !PointerMessage(*input, message); });
    if (dropped || message.message != WM_LBUTTONUP)
        return dropped;
    // A button that clicks while it handles this release was clicked by the pointer.
    const HWND released = std::exchange(g_releasedButton, message.hwnd);
    DispatchMessageW(&message);
    g_releasedButton = released;
    return true;
}

void ButtonClicked(HWND button, const std::function<void()>& click)
{
    if (g_releasedButton == button) {
        g_releasedButton = nullptr; // one click per release
        click();
        return;
    }
    if (TInput* input = LayerInput())
        input->Activation(ModalWindowOf(button), click);
}

void PositionChanged(const WINDOWPOS& position)
{
    TPointerReports* reports = Reports();
    if (!reports)
        return;
    if (position.flags & SWP_HIDEWINDOW)
        reports->Hidden();
    else if ((position.flags & SWP_SHOWWINDOW) || !(position.flags & SWP_NOMOVE)
             || !(position.flags & SWP_NOSIZE))
        reports->Changed();
}

MONITORINFO MonitorOf(HWND window)
{
    MONITORINFO info {};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info);
    return info;
}

void RegisterModal(IModalWindow& window, HWND handle)
{
    ModalWindows().Add(window, handle);
    ModalHandles()[handle] = &window;
}

void UnregisterModal(const IModalWindow& window)
{
    HWND handle = ModalWindows().NativeOf(&window);
    ModalWindows().Remove(window);
    ModalHandles().erase(handle);
    SavedFocus().erase(handle);
}

IModalWindow* ModalWindowOf(HWND window)
{
    return ModalWindows().WindowOf(RootOf(window));
}

HWND WindowOf(const IModalWindow* window)
{
    return ModalWindows().NativeOf(window);
}

HWND FocusedControlIn(HWND window)
{
    HWND control = nullptr;
    if (GetActiveWindow() == window) {
        control = GetFocus();
    } else {
        const auto saved = SavedFocus().find(window);
        if (saved != SavedFocus().end() && IsWindow(saved->second))
            control = saved->second;
    }
    return control && control != window && RootOf(control) == window ? control : nullptr;
}

bool HoldsFocus(HWND control)
{
    return control && FocusedControlIn(RootOf(control)) == control;
}

void GiveFocus(HWND control)
{
    HWND root = RootOf(control);
    SavedFocus()[root] = control;
    if (GetActiveWindow() == root)
        SetFocus(control);
}

void WindowActivated(HWND window, bool active)
{
    if (!active) {
        HWND focus = GetFocus();
        if (focus && focus != window && RootOf(focus) == window)
            SavedFocus()[window] = focus;
        return;
    }
    const auto saved = SavedFocus().find(window);
    if (saved != SavedFocus().end() && IsWindow(saved->second) && IsWindowEnabled(saved->second)
        && IsWindowVisible(saved->second))
        SetFocus(saved->second);
    else
        SetFocus(window);
}

// Notes the window's owner, and gives it its opener as owner while it runs.
void ModalWindowState::Begin(HWND window, HWND opener)
{
    m_running = true;
    m_owner = GetWindow(window, GW_OWNER);
    m_ownerChanged = opener != window && opener != m_owner;
    if (!m_ownerChanged)
        return;
    SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(opener));
    // Owned, it is a pop-up of its owner, as a dialog is. Under Wine, the X window manager takes
    // an owned window that is no pop-up for a main window without a taskbar entry, and does not
    // give it the focus when it shows.
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    m_madePopup = opener && !(style & WS_POPUP);
    if (m_madePopup)
        SetWindowLongPtrW(window, GWL_STYLE, style | WS_POPUP);
}

// Once the window shows, its run is the innermost: the windows it blocks are known. A hidden
// window takes no input, and stays as it is.
void ModalWindowState::Shown()
{
    const TModalRuns* runs = Runs();
    if (!m_running || !runs)
        return;
    for (const auto& [handle, window] : ModalHandles()) {
        if (runs->Blocked(window) && IsWindowVisible(handle) && IsWindowEnabled(handle)) {
            EnableWindow(handle, FALSE);
            m_disabled.push_back(handle);
        }
    }
}

// The blocked windows are enabled again before the window hides: the system gives the
// activation only to an enabled window, else to another program's.
void ModalWindowState::End(HWND window)
{
    m_running = false;
    for (HWND disabled : m_disabled) {
        if (IsWindow(disabled))
            EnableWindow(disabled, TRUE);
    }
    m_disabled.clear();
    ShowWindow(window, SW_HIDE);
    if (m_ownerChanged)
        SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_owner));
    if (m_madePopup)
        SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) & ~LONG_PTR(WS_POPUP));
    m_ownerChanged = m_madePopup = false;
}

void Activate(HWND window)
{
    SetForegroundWindow(window);
    SetActiveWindow(window);
}

IModalWindow* Win32Widgetset::ActiveWindow() const
{
    HWND active = GetActiveWindow();
    return active ? ModalWindowOf(active) : nullptr;
}

// The pointer.

TPointerTarget Win32Widgetset::TargetAt(TPoint pointer) const
{
    const POINT at { pointer.X, pointer.Y };
    HWND window = WindowFromPoint(at);
    if (!window || !Win32Window::Of(RootOf(window)))
        return {};
    TPointerTarget target;
    target.Window = ModalWindowOf(window);
    const Win32Window* part = Win32Window::Of(window);
    const TControl* control = part ? part->Control() : nullptr;
    if (!control || !control->TakesPointerMovements() || !IsWindowEnabled(window))
        return target;
    RECT place;
    GetWindowRect(window, &place);
    target.Control = window;
    target.Place = { place.left, place.top, place.right - place.left, place.bottom - place.top };
    return target;
}

void Win32Widgetset::ReportMovement(const TPointerTarget& target, TPoint pointer)
{
    auto* control = static_cast<HWND>(const_cast<void*>(target.Control));
    POINT at { pointer.X, pointer.Y };
    ScreenToClient(control, &at);
    SendMessageW(control, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
}

} // namespace ui::win32
