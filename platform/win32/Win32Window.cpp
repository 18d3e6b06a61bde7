#include "Win32Window.h"

#include "Win32Widgetset.h"

#include <unordered_map>

namespace ui::win32 {

namespace {

constexpr const wchar_t* WindowClass = L"Gruebelcheck";
constexpr const char* CannotCreate = "Das System kann kein Fenster mehr anlegen.";

// The object of each window the layer made. Kept in the process, not as a window property: every
// message looks its window up, and a property is a request to the window server under Wine.
std::unordered_map<HWND, Win32Window*>& Objects()
{
    static std::unordered_map<HWND, Win32Window*> objects;
    return objects;
}

const wchar_t* RegisteredClass(WNDPROC procedure)
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof windowClass;
        // Drawn whole after every resize: a frame or edge drawn at the old size never stays.
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // The button face by its colour's number: a class must not be given a system brush.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = WindowClass;
        windowClass.hIcon = LoadIconW(windowClass.hInstance, L"MAINICON");
        windowClass.hIconSm
            = static_cast<HICON>(LoadImageW(windowClass.hInstance, L"MAINICON", IMAGE_ICON,
                                            GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
        RegisterClassExW(&windowClass);
        registered = true;
    }
    return WindowClass;
}

} // namespace

std::wstring Wide(std::string_view text)
{
    if (text.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

HBRUSH FaceBrush()
{
    return GetSysColorBrush(COLOR_BTNFACE);
}

TextMeasure::TextMeasure(HFONT font)
{
    static HDC screenCompatible = CreateCompatibleDC(nullptr);
    m_dc = screenCompatible;
    m_previous = SelectObject(m_dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
}

TextMeasure::~TextMeasure()
{
    SelectObject(m_dc, m_previous);
}

int TextMeasure::Width(std::wstring_view text) const
{
    SIZE extent {};
    GetTextExtentPoint32W(m_dc, text.data(), int(text.size()), &extent);
    return extent.cx;
}

Win32Window::~Win32Window()
{
    if (m_handle) {
        Objects().erase(m_handle);
        if (m_classProcedure)
            SetWindowLongPtrW(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_classProcedure));
        DestroyWindow(m_handle);
    }
}

Win32Window* Win32Window::Of(HWND window)
{
    const auto found = Objects().find(window);
    return found != Objects().end() ? found->second : nullptr;
}

void Win32Window::Attach(HWND window)
{
    m_handle = window;
    Objects()[window] = this;
}

void Win32Window::Create(DWORD style, DWORD extendedStyle, HWND parent, std::wstring_view text,
                         const RECT& place)
{
    m_text = text;
    if (!CreateWindowExW(extendedStyle, RegisteredClass(Procedure), m_text.c_str(), style, place.left,
                         place.top, place.right, place.bottom, parent, nullptr, GetModuleHandleW(nullptr),
                         this))
        throw EOutOfResources(CannotCreate);
    if (parent)
        return;
    // A top-level window shows its keyboard cues from the start, as the classic program did: the
    // underlined access keys of its menu bar and buttons, and the focus rectangle. The dialog
    // manager sets them up for dialogs only; the window's controls, made later, take its state.
    SendMessageW(m_handle, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL | UISF_HIDEFOCUS), 0);
    SetProgramIcons(m_handle, WindowDpi(m_handle));
}

void Win32Window::CreateOfClass(const wchar_t* className, DWORD style, DWORD extendedStyle, HWND parent,
                                std::wstring_view text, const RECT& place)
{
    m_text = text;
    HWND window
        = CreateWindowExW(extendedStyle, className, m_text.c_str(), style, place.left, place.top, place.right,
                          place.bottom, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
        throw EOutOfResources(CannotCreate);
    Attach(window);
    m_classProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
}

void Win32Window::SetText(std::string_view text)
{
    std::wstring wide = Wide(text);
    if (wide == m_text)
        return;
    SetWindowTextW(m_handle, wide.c_str());
    m_text = std::move(wide);
}

LRESULT Win32Window::Default(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_classProcedure)
        return CallWindowProcW(m_classProcedure, m_handle, message, wParam, lParam);
    return DefWindowProcW(m_handle, message, wParam, lParam);
}

HBRUSH Win32Window::ControlColours(HDC dc)
{
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    return FaceBrush();
}

LRESULT Win32Window::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (Win32Window* control = Of(reinterpret_cast<HWND>(lParam))) {
            control->Command(HIWORD(wParam));
            return 0;
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (Win32Window* control = Of(reinterpret_cast<HWND>(lParam)))
            return reinterpret_cast<LRESULT>(control->ControlColours(reinterpret_cast<HDC>(wParam)));
        break;
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
        return SessionMessage(message, wParam);
    default:
        break;
    }
    return Default(message, wParam, lParam);
}

LRESULT CALLBACK Win32Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Win32Window* object = Of(window);
    if (!object && message == WM_NCCREATE) {
        object = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (object)
            object->Attach(window);
    }
    if (!object)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        const LRESULT result = object->Default(message, wParam, lParam);
        Objects().erase(window);
        object->m_handle = nullptr;
        return result;
    }
    // Whatever a handler throws stops here, never in the system's dispatch.
    if (Win32Widgetset* set = Win32Widgetset::Current())
        return set->Deliver([&] { return object->Message(message, wParam, lParam); });
    return object->Message(message, wParam, lParam);
}

} // namespace ui::win32
