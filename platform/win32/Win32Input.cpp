// Input on its way from the message queue to the windows. Every key goes to the layer before
// any window sees it (never through IsDialogMessage, whose rules are not the layer's); modal
// runs block the other windows' input; pointer input feeds the layer's pointer reports.
//
//  - A key goes down (WM_KEYDOWN, WM_SYSKEYDOWN): its window's KeyDown. Unless that took it,
//    the key is translated, and the character it types (WM_CHAR, WM_SYSCHAR) goes at once to
//    KeyChar; whatever the window does not take goes on to the focused control. A character
//    that comes alone (an input method's) goes to KeyChar too, and so does the one the release
//    of Alt types after Alt+numpad.
//  - While modal runs are in progress, keys go where the layer's rules say (Modality.h): to the
//    innermost modal window when typed into a blocked one, and held while a run winds up, then
//    handed back here in the order typed.
//  - Mouse presses in blocked windows are dropped.

#include "Win32Parts.h"
#include "Win32Widgetset.h"

#include "platform/Control.h"
#include "platform/Modality.h"
#include "platform/PointerReports.h"
#include "platform/WindowMap.h"

#include <map>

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

bool Blocked(HWND window)
{
    const TModalRuns* runs = Runs();
    return runs && runs->Running() && runs->Blocked(ModalWindowOf(window));
}

// Where a key typed into a window goes: its focused control, or the window itself.
HWND FocusIn(HWND root)
{
    HWND focus = GetFocus();
    if (focus && RootOf(focus) == root)
        return focus;
    const auto saved = SavedFocus().find(root);
    if (saved != SavedFocus().end() && IsWindow(saved->second))
        return saved->second;
    return root;
}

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
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

bool IsPointerInput(UINT message)
{
    return IsPress(message) || message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP
        || message == WM_MOUSEMOVE || message == WM_MOUSEWHEEL;
}

// The character of a WM_CHAR: a UTF-16 surrogate pair comes as two.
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

// A character through the window's routing, then to the focused control unless the window
// took it.
void RouteCharacter(HWND root, KeyReceiver* receiver, MSG typed, TShiftState shift)
{
    const char32_t character = CharacterOf(typed.wParam);
    if (character == 0)
        return;
    if (receiver && IsWindow(root) && receiver->KeyChar({ character, shift }))
        return;
    if (IsWindow(typed.hwnd))
        DispatchMessageW(&typed);
}

// A key going down, and the character it types, through the window's routing: the window the
// layer names for it takes it.
void RouteKey(MSG message, TShiftState shift)
{
    HWND root = RootOf(message.hwnd);
    if (const TModalRuns* runs = Runs(); runs && runs->Running()) {
        if (HWND target = WindowOf(runs->KeyTarget(ModalWindowOf(root))))
            root = target;
    }
    message.hwnd = FocusIn(root);
    auto* receiver = dynamic_cast<KeyReceiver*>(Win32Window::Of(root));
    switch (message.message) {
    case WM_CHAR:
    case WM_SYSCHAR:
        // A character with no key going down before it: an input method's, the emoji panel's,
        // or the second of two that a dead key and a key it does not combine with type.
        RouteCharacter(root, receiver, message, shift);
        return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (receiver && receiver->KeyDown({ KeyCodeOf(message.wParam), shift }))
            return;
        break;
    default:
        // A key going up types nothing, but for Alt: its release types the character whose
        // number was typed on the numeric keypad while it was held.
        if (message.wParam != VK_MENU) {
            DispatchMessageW(&message);
            return;
        }
        shift &= ~ssAlt;
        break;
    }
    TranslateMessage(&message);
    MSG typed {};
    const bool types = PeekMessageW(&typed, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE)
        || PeekMessageW(&typed, nullptr, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE);
    // A dead key types nothing yet; its character comes with the next key.
    MSG dead {};
    while (PeekMessageW(&dead, nullptr, WM_DEADCHAR, WM_DEADCHAR, PM_REMOVE)
           || PeekMessageW(&dead, nullptr, WM_SYSDEADCHAR, WM_SYSDEADCHAR, PM_REMOVE)) {}
    DispatchMessageW(&message);
    if (!types)
        return;
    typed.hwnd = message.hwnd;
    RouteCharacter(root, receiver, typed, shift);
}

// A key on its way from the queue, or handed back by the layer after it waited: a key held for
// a window that has closed since goes where a key typed now would go.
void InterceptKey(MSG message, TShiftState shift, bool handedBack)
{
    TModalRuns* runs = Runs();
    if (runs->HoldsKeys(handedBack)) {
        runs->HoldKey([message, shift]() mutable {
            if (!IsWindow(message.hwnd))
                message.hwnd = GetActiveWindow();
            if (message.hwnd && Runs())
                InterceptKey(message, shift, true);
        });
        return;
    }
    RouteKey(message, shift);
}

void PointerInput(const MSG& message)
{
    TPointerReports* reports = Reports();
    if (!reports)
        return;
    const TPoint at { message.pt.x, message.pt.y };
    if (IsPress(message.message) && message.message != WM_NCLBUTTONDOWN
        && message.message != WM_NCRBUTTONDOWN) {
        if (reports->Pressed(at)) {
            const TPointerTarget target = Win32Widgetset::Instance().TargetAt(at);
            if (target.Control)
                Win32Widgetset::Instance().ReportMovement(target, at);
        }
        return;
    }
    if (message.message == WM_MOUSEMOVE || message.message == WM_LBUTTONUP) {
        reports->PointerAt(at);
        TRACKMOUSEEVENT leave { sizeof(TRACKMOUSEEVENT), TME_LEAVE, message.hwnd, 0 };
        TrackMouseEvent(&leave);
        return;
    }
    if (message.message == WM_MOUSELEAVE) {
        POINT pointer;
        GetCursorPos(&pointer);
        if (!Win32Window::Of(RootOf(WindowFromPoint(pointer))))
            reports->PointerLeft();
    }
}

} // namespace

bool Intercept(MSG& message)
{
    const TModalRuns* runs = Runs();
    if (!runs || !message.hwnd || !Win32Window::Of(RootOf(message.hwnd)))
        return false;
    if (IsKey(message.message)) {
        const TShiftState shift = CurrentShift();
        Win32Widgetset::Instance().Deliver([&] { InterceptKey(message, shift, false); });
        return true;
    }
    if (IsPointerInput(message.message) || message.message == WM_MOUSELEAVE) {
        if (IsPress(message.message) && Blocked(RootOf(message.hwnd)))
            return true;
        Win32Widgetset::Instance().Deliver([&] { PointerInput(message); });
    }
    return false;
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
