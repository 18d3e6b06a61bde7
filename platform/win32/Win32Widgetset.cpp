// The Win32 realisation's start, its message pump and the screen.

#include "Win32Widgetset.h"

#include "Win32Parts.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>

namespace ui {

std::unique_ptr<TWidgetset> CreateWidgetset(int& /*argc*/, char** /*argv*/)
{
    return std::make_unique<win32::Win32Widgetset>();
}

} // namespace ui

namespace ui::win32 {

namespace {

// A call posted to the main loop (Post), and a nudge that makes a waiting loop look again.
constexpr UINT PostedCall = WM_APP + 1;
constexpr UINT Nudge = WM_APP + 2;

Win32Widgetset* g_instance = nullptr;

// A function of user32 that only newer systems have, looked up once: nullptr where it is missing.
template <class Function> Function User32(const char* name)
{
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

int SystemDpi()
{
    static const auto getDpiForSystem = User32<UINT(WINAPI*)()>("GetDpiForSystem");
    if (getDpiForSystem)
        return int(getDpiForSystem());
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

} // namespace

int WindowDpi(HWND window)
{
    static const auto getDpiForWindow = User32<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    if (window && getDpiForWindow) {
        if (const UINT dpi = getDpiForWindow(window))
            return int(dpi);
    }
    return SystemDpi();
}

void AdjustForDpi(RECT& rect, DWORD style, bool menu, DWORD extendedStyle, int dpi)
{
    static const auto adjust
        = User32<BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
    if (!adjust || !adjust(&rect, style, menu, extendedStyle, UINT(dpi)))
        AdjustWindowRectEx(&rect, style, menu, extendedStyle);
}

NONCLIENTMETRICSW NonClientMetrics(int dpi)
{
    static const auto parameters
        = User32<BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT)>("SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof metrics;
    if (!parameters || !parameters(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, UINT(dpi)))
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return metrics;
}

namespace {

int IconSize(int metric, int dpi)
{
    static const auto metricsForDpi = User32<int(WINAPI*)(int, UINT)>("GetSystemMetricsForDpi");
    return metricsForDpi ? metricsForDpi(metric, UINT(dpi)) : GetSystemMetrics(metric);
}

// The program's icon at a size in pixels, loaded once: the icon's own image of that size where it
// has one (LoadImage); else one scaled down from a larger image, never up from a smaller one
// (LoadIconWithScaleDown, from the common controls where the system has them, loaded only then:
// they cost the start a library), else the image that LoadImage picks for the size.
HICON ProgramIcon(int size)
{
    // The sizes of the images in the program's icon (resources/windows).
    static constexpr int sizes[] { 16, 20, 24, 28, 32, 40, 48, 56, 64, 256 };
    static std::map<int, HICON> icons;
    HICON& icon = icons[size];
    if (icon)
        return icon;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (std::find(std::begin(sizes), std::end(sizes), size) == std::end(sizes)) {
        using LoadScaledDown = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
        static const auto scaleDown = [] {
            HMODULE controls = LoadLibraryW(L"comctl32.dll");
            if (!controls)
                return LoadScaledDown {};
            const FARPROC found = GetProcAddress(controls, "LoadIconWithScaleDown");
            return reinterpret_cast<LoadScaledDown>(reinterpret_cast<void*>(found));
        }();
        if (scaleDown && FAILED(scaleDown(instance, L"MAINICON", size, size, &icon)))
            icon = nullptr;
    }
    if (!icon)
        icon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, 0));
    return icon;
}

} // namespace

void SetProgramIcons(HWND window, int dpi)
{
    SendMessageW(window, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(ProgramIcon(IconSize(SM_CXSMICON, dpi))));
    SendMessageW(window, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(ProgramIcon(IconSize(SM_CXICON, dpi))));
}

Win32Widgetset::Win32Widgetset()
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &MessageProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"Gruebelcheck.Messages";
    RegisterClassExW(&windowClass);
    // A hidden top-level window, never shown: unlike a message-only window it hears of the
    // session's end.
    m_messageWindow = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                      nullptr, windowClass.hInstance, nullptr);
    if (!m_messageWindow || GetSystemMetrics(SM_CXSCREEN) <= 0)
        throw EDisplayUnavailable("Die Anzeige lässt sich nicht öffnen; ist eine grafische Sitzung da?");
    g_instance = this;
}

Win32Widgetset::~Win32Widgetset()
{
    for (const auto& timer : m_timers)
        KillTimer(m_messageWindow, timer.first);
    DestroyWindow(m_messageWindow);
    g_instance = nullptr;
}

Win32Widgetset& Win32Widgetset::Instance()
{
    return *g_instance;
}

Win32Widgetset* Win32Widgetset::Current()
{
    return g_instance;
}

LRESULT CALLBACK Win32Widgetset::MessageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Win32Widgetset* set = g_instance;
    if (set) {
        switch (message) {
        case PostedCall:
            set->Deliver([set] { set->RunPosted(); });
            return 0;
        case Nudge:
            return 0;
        case WM_TIMER: {
            const auto timer = set->m_timers.find(wParam);
            if (timer != set->m_timers.end()) {
                const std::function<void()> tick = timer->second;
                set->Deliver(tick);
            }
            return 0;
        }
        case WM_QUERYENDSESSION:
        case WM_ENDSESSION:
            return SessionMessage(message, wParam);
        default:
            break;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Win32Widgetset::ProgramEnding(int /*status*/)
{
}

// The end of the session ends the program as a close request ends it, with exit code 0. Windows
// ends the process once WM_ENDSESSION has been answered, so it ends here, its windows gone.
LRESULT SessionMessage(UINT message, WPARAM wParam)
{
    if (message == WM_QUERYENDSESSION)
        return TRUE;
    if (wParam && g_instance && g_instance->Runs()) {
        g_instance->SessionEnds();
        g_instance->RunNestedLoop([] { return false; });
        std::fflush(nullptr);
        ExitProcess(0);
    }
    return 0;
}

bool Win32Widgetset::HandleNextMessage()
{
    MSG message;
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
        m_quit = true;
        return false;
    }
    if (!Intercept(message))
        DispatchMessageW(&message);
    return true;
}

void Win32Widgetset::RunMainLoop()
{
    while (!m_quit && HandleNextMessage()) {}
}

// The end of the main loop ends every loop inside it: the layer's nested loops see m_quit, and
// the system's own loops (a menu being tracked, a window being moved or sized) end when they
// find WM_QUIT, which they leave in the queue for the loop around them, or when they lose the
// mouse capture.
void Win32Widgetset::QuitMainLoop()
{
    m_quit = true;
    PostQuitMessage(0);
    EndMenu();
    if (HWND capture = GetCapture()) {
        SendMessageW(capture, WM_CANCELMODE, 0, 0);
        ReleaseCapture();
    }
}

void Win32Widgetset::RunNestedLoop(const std::function<bool()>& done)
{
    while (!m_quit && !done()) {
        if (!HandleNextMessage())
            PostQuitMessage(0); // for the loop around this one
    }
}

void Win32Widgetset::WakeNestedLoops()
{
    PostMessageW(m_messageWindow, Nudge, 0, 0);
}

void Win32Widgetset::Post(std::function<void()> call)
{
    m_posted.push_back(std::move(call));
    PostMessageW(m_messageWindow, PostedCall, 0, 0);
}

void Win32Widgetset::RunPosted()
{
    if (m_posted.empty())
        return;
    const std::function<void()> call = std::move(m_posted.front());
    m_posted.pop_front();
    call();
}

bool Win32Widgetset::StartTimer(UINT_PTR id, int milliseconds, std::function<void()> tick)
{
    if (SetTimer(m_messageWindow, id, UINT(milliseconds), nullptr) == 0)
        return false;
    m_timers[id] = std::move(tick);
    return true;
}

void Win32Widgetset::StopTimer(UINT_PTR id)
{
    if (m_timers.erase(id) > 0)
        KillTimer(m_messageWindow, id);
}

TScreenDensity Win32Widgetset::ScreenDensity() const
{
    return { SystemDpi() };
}

bool Win32Widgetset::ButtonsHeld() const
{
    for (const int button : { VK_LBUTTON, VK_RBUTTON, VK_MBUTTON }) {
        if (GetAsyncKeyState(button) & 0x8000)
            return true;
    }
    return false;
}

} // namespace ui::win32
