#include "Win32Window.h"

#include "Win32Widgetset.h"

namespace ui::win32 {

namespace {

constexpr const wchar_t* WindowClass = L"Gruebelcheck";
constexpr const wchar_t* ObjectProperty = L"Gruebelcheck.Object";

const wchar_t* RegisteredClass(WNDPROC procedure)
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = FaceBrush();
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

Win32Window::~Win32Window()
{
    if (m_handle) {
        RemovePropW(m_handle, ObjectProperty);
        if (m_classProcedure)
            SetWindowLongPtrW(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_classProcedure));
        DestroyWindow(m_handle);
    }
}

Win32Window* Win32Window::Of(HWND window)
{
    return window ? static_cast<Win32Window*>(GetPropW(window, ObjectProperty)) : nullptr;
}

void Win32Window::Attach(HWND window)
{
    m_handle = window;
    SetPropW(window, ObjectProperty, this);
}

void Win32Window::Create(DWORD style, DWORD extendedStyle, HWND parent, std::wstring_view text)
{
    const std::wstring caption(text);
    CreateWindowExW(extendedStyle, RegisteredClass(Procedure), caption.c_str(), style, 0, 0, 0, 0, parent,
                    nullptr, GetModuleHandleW(nullptr), this);
}

void Win32Window::CreateOfClass(const wchar_t* className, DWORD style, DWORD extendedStyle, HWND parent,
                                std::wstring_view text)
{
    const std::wstring caption(text);
    HWND window = CreateWindowExW(extendedStyle, className, caption.c_str(), style, 0, 0, 0, 0, parent,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
        return;
    Attach(window);
    m_classProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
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
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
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
        RemovePropW(window, ObjectProperty);
        object->m_handle = nullptr;
        return result;
    }
    return object->Message(message, wParam, lParam);
}

} // namespace ui::win32
