// The program's three windows written straight against Win32 (user32 and gdi32), without the
// class layer: the yardstick that the Windows program's start-up and memory are held against
// under Wine. They look and start as the program's windows do (the classic colours and faces,
// the icon, the menu bar outside the client area, the design scaled once by the DPI, the
// countdown armed at creation, the two other windows created hidden), and do little more: the
// countdown, Ja jumping from the pointer, the menu, and every way out ending the program with
// exit code 0.
// With --single, only the start window, the one face it uses and no icon: what the first visible
// window costs by itself.

#include <windows.h>

#include <cwchar>

namespace {

constexpr int TickTimer = 1;
constexpr int Ticks = 10;
enum Command : int { OkButton = IDOK, QuitButton = 100, InfoItem, QuitItem, NeinButton, JaButton };

UINT g_dpi = 96;
bool g_single = false;
HINSTANCE g_instance = nullptr;
HWND g_start = nullptr;
HWND g_test = nullptr;
HWND g_about = nullptr;

int Scaled(int designPixels)
{
    return MulDiv(designPixels, static_cast<int>(g_dpi), 96);
}

HFONT Face(const wchar_t* name, int pixels, bool bold = false)
{
    LOGFONTW font {};
    font.lfHeight = -Scaled(pixels);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    wcsncpy(font.lfFaceName, name, LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

HFONT Tahoma(int pixels, bool bold = false)
{
    return Face(L"Tahoma", pixels, bold);
}

// The outer rectangle of a window whose client area has the design's size, at a place on the
// screen given in design pixels, or centred when none is given.
RECT OuterRect(int width, int height, DWORD style, bool menu, const POINT* place = nullptr)
{
    RECT rect { 0, 0, Scaled(width), Scaled(height) };
    AdjustWindowRectExForDpi(&rect, style, menu, 0, g_dpi);
    const int outerWidth = rect.right - rect.left;
    const int outerHeight = rect.bottom - rect.top;
    POINT topLeft;
    if (place) {
        topLeft = { Scaled(place->x), Scaled(place->y) };
    } else {
        topLeft = { (GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2,
                    (GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2 };
        if (topLeft.x < 0)
            topLeft.x = 0;
        if (topLeft.y < 0)
            topLeft.y = 0;
    }
    return { topLeft.x, topLeft.y, topLeft.x + outerWidth, topLeft.y + outerHeight };
}

constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// The test window can be resized, and is maximised.
constexpr DWORD SizableStyle = WindowStyle | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

HWND NewWindow(const wchar_t* className, const wchar_t* title, const RECT& outer, HMENU menu = nullptr,
               DWORD style = WindowStyle)
{
    return CreateWindowExW(0, className, title, style, outer.left, outer.top, outer.right - outer.left,
                           outer.bottom - outer.top, nullptr, menu, g_instance, nullptr);
}

HWND NewChild(const wchar_t* className, const wchar_t* text, DWORD style, HWND parent, RECT design,
              HFONT font, int id = 0)
{
    HWND child = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, Scaled(design.left),
                                 Scaled(design.top), Scaled(design.right), Scaled(design.bottom), parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), g_instance, nullptr);
    if (font)
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

// Plain text, top-left aligned; the longer ones break between words.
HWND NewLabel(HWND parent, const wchar_t* text, RECT design, HFONT font, DWORD align = SS_LEFTNOWORDWRAP)
{
    return NewChild(L"STATIC", text, align | SS_NOPREFIX, parent, design, font);
}

HWND NewButton(HWND parent, const wchar_t* text, RECT design, HFONT font, int id)
{
    return NewChild(L"BUTTON", text, WS_TABSTOP | BS_PUSHBUTTON, parent, design, font, id);
}

void EndProgram()
{
    PostQuitMessage(0);
}

// The start window's sunken panel: a lowered bevel, and a thin one inside it.
LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT rect;
        GetClientRect(window, &rect);
        DrawEdge(dc, &rect, EDGE_SUNKEN, BF_RECT);
        InflateRect(&rect, -2, -2);
        DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_COMMAND:
        // The buttons on the panel report to the window.
        return SendMessageW(GetParent(window), message, wParam, lParam);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void Tick(HWND window)
{
    static int ticks = 0;
    HWND ok = GetDlgItem(GetDlgItem(window, 1), OkButton);
    ++ticks;
    if (ticks == Ticks) {
        KillTimer(window, TickTimer);
        SetWindowTextW(ok, L"&OK");
        EnableWindow(ok, TRUE);
        SendMessageW(ok, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        SetFocus(ok);
    } else {
        wchar_t text[32];
        if (Ticks - ticks == 1)
            wcscpy(text, L"1 Sekunde");
        else
            swprintf(text, 32, L"%d Sekunden", Ticks - ticks);
        SetWindowTextW(ok, text);
    }
}

LRESULT CALLBACK StartProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        if (wParam == TickTimer)
            Tick(window);
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case OkButton:
            if (g_test && IsWindowEnabled(GetDlgItem(GetDlgItem(window, 1), OkButton))) {
                ShowWindow(window, SW_HIDE);
                ShowWindow(g_test, SW_SHOWMAXIMIZED);
            }
            return 0;
        case QuitButton:
            EndProgram();
            return 0;
        }
        break;
    case WM_CLOSE:
        EndProgram();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND StartWindow(const wchar_t* className)
{
    HWND window = NewWindow(className, L"Grübelcheck", OuterRect(403, 229, WindowStyle, false));
    // As the program's panels do, it leaves its controls out when it paints.
    HWND panel = NewChild(L"TwinPanel", L"", WS_CLIPCHILDREN, window, { 0, 0, 403, 229 }, nullptr, 1);
    // Tab moves on into the panel's buttons.
    SetWindowLongPtrW(panel, GWL_EXSTYLE, WS_EX_CONTROLPARENT);
    HFONT regular = Tahoma(11);
    NewLabel(panel, L"Grübelcheck 1.0", { 10, 10, 87, 13 }, regular);
    NewLabel(panel, L"Ein Test Ihrer Intelligenz, gemacht vom Grübelcheck-Team.", { 10, 26, 299, 13 },
             regular);
    NewLabel(panel,
             L"Sie sollen und dürfen dieses Programm an Freunde/Bekannte weitergeben, solange Sie kein "
             L"Geld dafür verlangen.",
             { 10, 58, 361, 26 }, regular, SS_LEFT);
    NewLabel(panel,
             L"Wenn Sie Kritik, Anregungen, Lob oder Ideen für die nächste Version haben, schreiben Sie "
             L"bitte eine eMail an:",
             { 10, 98, 385, 26 }, regular, SS_LEFT);
    NewLabel(panel, L"" GRUEBELCHECK_CONTACT, { 10, 130, 385, 14 }, Tahoma(12, true), SS_CENTER);
    NewLabel(panel, L"Grübelcheck ist freeware!", { 10, 162, 385, 19 }, Tahoma(16, true), SS_CENTER);
    EnableWindow(NewButton(panel, L"10 Sekunden", { 114, 194, 83, 25 }, regular, OkButton), FALSE);
    NewButton(panel, L"&Beenden", { 210, 194, 81, 25 }, regular, QuitButton);
    NewChild(L"STATIC", L"", SS_ETCHEDHORZ, panel, { 10, 154, 385, 2 }, nullptr);
    SetTimer(window, TickTimer, 1000, nullptr);
    return window;
}

// Ja moves on every mouse movement over it: right and down, and back into the window's upper
// left part when it would leave it.
WNDPROC g_buttonProc = nullptr;

LRESULT CALLBACK JaProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE) {
        RECT rect;
        GetWindowRect(button, &rect);
        MapWindowPoints(HWND_DESKTOP, GetParent(button), reinterpret_cast<POINT*>(&rect), 2);
        int x = rect.left + Scaled(29);
        int y = rect.top + Scaled(23);
        if (y > Scaled(400))
            y = Scaled(41 + 10);
        if (x > Scaled(600))
            x = Scaled(10);
        SetWindowPos(button, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return CallWindowProcW(g_buttonProc, button, message, wParam, lParam);
}

constexpr int PanelId = 1;
constexpr int QuestionId = 2;

LRESULT CALLBACK TestProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: {
        // The panel and its question stretch with the width.
        const int width = LOWORD(lParam);
        HWND panel = GetDlgItem(window, PanelId);
        SetWindowPos(panel, nullptr, 0, 0, width, Scaled(41), SWP_NOMOVE | SWP_NOZORDER);
        SetWindowPos(GetDlgItem(panel, QuestionId), nullptr, 0, 0, width, Scaled(33),
                     SWP_NOMOVE | SWP_NOZORDER);
        return 0;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case InfoItem:
            ShowWindow(g_about, SW_SHOW);
            return 0;
        case QuitItem:
            EndProgram();
            return 0;
        }
        break;
    case WM_CLOSE:
        EndProgram();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND TestWindow(const wchar_t* className)
{
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_STRING, InfoItem, L"&Info");
    AppendMenuW(bar, MF_STRING, QuitItem, L"&Beenden");
    HWND window
        = NewWindow(className, L"Grübelcheck", OuterRect(427, 254, SizableStyle, true), bar, SizableStyle);
    NewButton(window, L"&NEIN", { 248, 90, 233, 151 }, Tahoma(80, true), NeinButton);
    HWND panel = NewChild(L"STATIC", L"", 0, window, { 0, 0, 427, 41 }, nullptr, PanelId);
    NewChild(L"STATIC", L"Sind Sie intelligent?", SS_CENTER | SS_NOPREFIX, panel, { 0, 0, 427, 33 },
             Tahoma(19, true), QuestionId);
    HWND ja = NewButton(window, L"Ja", { 24, 72, 33, 33 }, Tahoma(11), JaButton);
    g_buttonProc
        = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(ja, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&JaProc)));
    return window;
}

LRESULT CALLBACK AboutProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE || message == WM_LBUTTONDOWN) {
        ShowWindow(window, SW_HIDE);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND AboutWindow(const wchar_t* className)
{
    const POINT place { 203, 150 };
    HWND window
        = NewWindow(className, L"Über Grübelcheck...", OuterRect(250, 131, WindowStyle, false, &place));
    HFONT regular = Tahoma(11);
    NewLabel(window, L"Grübelcheck 1.0", { 8, 8, 87, 13 }, regular);
    NewLabel(window, L"Grübelcheck-Team", { 8, 32, 96, 13 }, regular);
    NewLabel(window, L"Gemacht 2026 in Deutschland", { 8, 56, 181, 13 }, regular);
    NewLabel(window, L"Grübelcheck ist freeware!", { 8, 96, 229, 19 }, Tahoma(16, true));
    return window;
}

void Register(const wchar_t* name, WNDPROC procedure, HICON icon, HICON smallIcon)
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = g_instance;
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

HICON Icon(int metric)
{
    const int size = GetSystemMetricsForDpi(metric, g_dpi);
    return static_cast<HICON>(LoadImageW(g_instance, L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int)
{
    g_instance = instance;
    g_single = std::wcscmp(commandLine, L"--single") == 0;
    g_dpi = GetDpiForSystem();
    HICON icon = g_single ? nullptr : Icon(SM_CXICON);
    HICON smallIcon = g_single ? nullptr : Icon(SM_CXSMICON);
    Register(L"TwinStart", &StartProc, icon, smallIcon);
    Register(L"TwinPanel", &PanelProc, nullptr, nullptr);
    g_start = StartWindow(L"TwinStart");
    if (!g_start)
        return 1; // no display to show it on
    if (!g_single) {
        Register(L"TwinTest", &TestProc, icon, smallIcon);
        Register(L"TwinAbout", &AboutProc, icon, smallIcon);
        g_test = TestWindow(L"TwinTest");
        g_about = AboutWindow(L"TwinAbout");
    }
    ShowWindow(g_start, SW_SHOW);
    UpdateWindow(g_start);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab, Enter and Escape as in a dialog, in whichever window is active.
        HWND active = GetActiveWindow();
        if (active && IsDialogMessageW(active, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
