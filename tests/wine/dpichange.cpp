// Tells another program's windows that they moved to a monitor of another density, as Windows
// tells them: first WM_GETDPISCALEDSIZE, whose answer is the size it suggests (else the window's
// size scaled in proportion), then WM_DPICHANGED with the suggested rectangle where the window
// is now; a maximised window is suggested the place it has. Wine never sends either.
//   dpichange DPI TITLE
//   dpichange redraw TITLE    each such window and its controls painted anew, whole
//   dpichange where TITLE     where each such window's client area lies: LEFT TOP WIDTH HEIGHT
// For each visible window with exactly this title, of any process but this one, one line:
//   zoomed BEFORE AFTER suggested LEFT TOP WIDTH HEIGHT window LEFT TOP WIDTH HEIGHT
//   client LEFT TOP WIDTH HEIGHT
// the window's rectangle and its client area (on the screen) once it has handled the change.
// Exit code 1 when no window has the title.
//
// The messages carry pointers, which Windows does not carry over to another process: the
// rectangle and the size are written at the same address in both processes, so the window reads
// them whether Wine copies them over or hands the pointer on as it is.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// A page at the same address here and in the other process.
class SharedPage {
public:
    explicit SharedPage(HANDLE process)
        : m_process(process)
    {
        for (int attempt = 0; attempt < 64 && !m_address; ++attempt) {
            void* here = VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
            if (!here)
                return;
            if (VirtualAllocEx(process, here, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE) == here)
                m_address = here;
            else
                m_spare.push_back(here); // kept, so that the next attempt gets another address
        }
    }
    ~SharedPage()
    {
        if (m_address) {
            VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
            VirtualFree(m_address, 0, MEM_RELEASE);
        }
        for (void* spare : m_spare)
            VirtualFree(spare, 0, MEM_RELEASE);
    }
    void* Address() const { return m_address; }
    template <class T> void Write(const T& value)
    {
        *static_cast<T*>(m_address) = value;
        WriteProcessMemory(m_process, m_address, &value, sizeof value, nullptr);
    }
    template <class T> T Read() const
    {
        T value {};
        ReadProcessMemory(m_process, m_address, &value, sizeof value, nullptr);
        return value;
    }

private:
    HANDLE m_process;
    void* m_address { nullptr };
    std::vector<void*> m_spare;
};

struct Search {
    std::wstring title;
    std::vector<HWND> windows;
};

BOOL CALLBACK Collect(HWND window, LPARAM lParam)
{
    auto& search = *reinterpret_cast<Search*>(lParam);
    wchar_t title[256];
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (IsWindowVisible(window) && process != GetCurrentProcessId() && GetWindowTextW(window, title, 256) > 0
        && search.title == title)
        search.windows.push_back(window);
    return TRUE;
}

void Print(const char* name, const RECT& rect)
{
    std::printf(" %s %ld %ld %ld %ld", name, rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top);
}

RECT ClientOnScreen(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

// The window's density as the system knows it: the monitor's, which Wine takes from its
// configuration.
int DpiOf(HWND window)
{
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    const UINT dpi = getDpiForWindow ? getDpiForWindow(window) : 0;
    return dpi ? int(dpi) : 96;
}

bool Change(HWND window, int dpi)
{
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, id);
    if (!process)
        return false;
    const bool zoomed = IsZoomed(window);
    RECT now;
    GetWindowRect(window, &now);
    RECT suggested = now;
    bool sent = false;
    {
        SharedPage page(process);
        if (page.Address()) {
            if (!zoomed) {
                const int old = DpiOf(window);
                SIZE size { MulDiv(now.right - now.left, dpi, old), MulDiv(now.bottom - now.top, dpi, old) };
                page.Write(size);
                if (SendMessageW(window, WM_GETDPISCALEDSIZE, WPARAM(dpi), LPARAM(page.Address())))
                    size = page.Read<SIZE>();
                suggested = { now.left, now.top, now.left + size.cx, now.top + size.cy };
            }
            page.Write(suggested);
            SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), LPARAM(page.Address()));
            sent = true;
        }
    }
    CloseHandle(process);
    if (!sent)
        return false;
    RECT after;
    GetWindowRect(window, &after);
    const RECT client = ClientOnScreen(window);
    std::printf("zoomed %d %d", zoomed ? 1 : 0, IsZoomed(window) ? 1 : 0);
    Print("suggested", suggested);
    Print("window", after);
    Print("client", client);
    std::printf("\n");
    return true;
}

} // namespace

int main()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count != 3) {
        std::fprintf(stderr, "usage: dpichange DPI TITLE\n");
        return 2;
    }
    const std::wstring mode = arguments[1];
    const int dpi = int(std::wcstol(arguments[1], nullptr, 10));
    Search search { arguments[2], {} };
    EnumWindows(&Collect, reinterpret_cast<LPARAM>(&search));
    bool changed = false;
    for (HWND window : search.windows) {
        if (mode == L"redraw") {
            changed = RedrawWindow(window, nullptr, nullptr,
                                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW)
                || changed;
        } else if (mode == L"where") {
            const RECT client = ClientOnScreen(window);
            std::printf("%ld %ld %ld %ld\n", client.left, client.top, client.right - client.left,
                        client.bottom - client.top);
            changed = true;
        } else {
            changed = Change(window, dpi) || changed;
        }
    }
    std::fflush(stdout);
    return changed ? 0 : 1;
}
