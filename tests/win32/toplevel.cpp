// What every top-level window of the real Win32 widget set carries, forms and message boxes alike:
// its keyboard cues shown from the start, the class's background by the button face's colour
// number, the layout and the program's icons at its monitor's density, when it is made, shown
// again or moved. Windows tells a window its density (GetDpiForWindow, which the layer looks up
// at run time); under Wine it is always the prefix's, so the suite answers the look-up itself.

#include "Win32Suite.h"

#include "platform/Button.h"
#include "platform/Form.h"

#include <cstring>
#include <string>
#include <vector>

#undef MessageBox // the layer's, not the system's

using namespace ui;

namespace {

const TFormDesign MenuDesign {
    .Name = "Test",
    .Caption = "Test",
    .Left = 120,
    .Top = 90,
    .ClientWidth = 403,
    .ClientHeight = 229,
    .BorderStyle = bsSingle,
    .Menu = "MainMenu1",
    .Font = { .Name = "MS Sans Serif", .Height = 11 },
    .Components = {
        { .Name = "MainMenu1", .Kind = TKind::MainMenu },
        { .Name = "Info1", .Kind = TKind::MenuItem, .Parent = "MainMenu1", .Caption = "&Info" },
        { .Name = "Button2", .Kind = TKind::Button, .Left = 24, .Top = 72, .Width = 75, .Height = 25,
          .Caption = "&Beenden" },
        { .Name = "Button1", .Kind = TKind::Button, .Left = 112, .Top = 192, .Width = 83, .Height = 25,
          .Caption = "&NEIN" },
    },
};

class TDesigned : public TForm {
public:
    TDesigned()
        : TForm(MenuDesign, {})
    {
    }
    TControl& Control(std::string_view name) const { return dynamic_cast<TControl&>(*FindComponent(name)); }
};

// The density Windows tells for every window, as GetDpiForWindow answers it.
int g_dpi = 96;
UINT WINAPI DpiForWindow(HWND /*window*/)
{
    return UINT(g_dpi);
}

// The sizes the program asked LoadIconWithScaleDown for (each once: it keeps its icons).
std::vector<int> g_scaledDown;
using LoadScaledDown = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
LoadScaledDown g_loadScaledDown = nullptr;
HRESULT WINAPI RecordScaledDown(HINSTANCE instance, PCWSTR name, int width, int height, HICON* icon)
{
    g_scaledDown.push_back(width);
    return g_loadScaledDown(instance, name, width, height, icon);
}

using LookUp = FARPROC(WINAPI*)(HMODULE, LPCSTR);
LookUp g_lookUp = nullptr;
FARPROC WINAPI AnswerLookUp(HMODULE module, LPCSTR name)
{
    const bool named = reinterpret_cast<ULONG_PTR>(name) > 0xFFFF;
    if (named && std::strcmp(name, "GetDpiForWindow") == 0)
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&DpiForWindow));
    if (named && std::strcmp(name, "LoadIconWithScaleDown") == 0) {
        g_loadScaledDown = reinterpret_cast<LoadScaledDown>(reinterpret_cast<void*>(g_lookUp(module, name)));
        return g_loadScaledDown ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&RecordScaledDown))
                                : nullptr;
    }
    return g_lookUp(module, name);
}

// From now on the program's run-time look-ups find the density above and record its icons.
void AnswerLookUps()
{
    g_lookUp = reinterpret_cast<LookUp>(win32suite::AnswerImport(
        "GetProcAddress", reinterpret_cast<const void*>(&AnswerLookUp), "kernel32.dll"));
}

// The windows told to show their keyboard cues, as the dialog manager tells a dialog: Wine keeps
// no cues (WM_QUERYUISTATE answers none hidden whatever a window was told), Windows hides them
// in a new top-level window unless the user asked to see them always.
std::vector<HWND> g_cuesShown;
LRESULT CALLBACK RecordCues(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT& call = *reinterpret_cast<CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call.message == WM_CHANGEUISTATE
        && call.wParam == MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL | UISF_HIDEFOCUS))
        g_cuesShown.push_back(call.hwnd);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool CuesShown(HWND window)
{
    for (HWND told : g_cuesShown)
        if (told == window)
            return true;
    return false;
}

// The cues a window and each of its children hide: empty where all show them.
std::string HiddenCues(HWND window)
{
    std::string hidden;
    const auto look = [&hidden](HWND one) {
        wchar_t name[32] {};
        GetClassNameW(one, name, 32);
        const auto state = SendMessageW(one, WM_QUERYUISTATE, 0, 0);
        const std::string what = std::string(name[0] == L'G'       ? "window"
                                                 : name[0] == L'B' ? "button"
                                                                   : "text");
        if (state & UISF_HIDEACCEL)
            hidden += what + ": access keys hidden; ";
        if (state & UISF_HIDEFOCUS)
            hidden += what + ": focus rectangle hidden; ";
    };
    look(window);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        look(child);
    return hidden;
}

HWND ShownForm()
{
    HWND window = nullptr;
    win32suite::PumpUntil([&] {
        window = FindWindowW(L"Gruebelcheck", nullptr);
        return window && IsWindowVisible(window) && !GetUpdateRect(window, nullptr, FALSE);
    });
    return window;
}

// Opens a message box and runs `look` on it while it is open.
void WithBox(win32suite::Win32Program& program, const std::function<void(HWND)>& look)
{
    bool looked = false;
    program.Application->Widgetset().Post([&] {
        HWND box = nullptr;
        CHECK(win32suite::PumpUntil([&] {
                  box = GetActiveWindow();
                  return box && IsWindowVisible(box) && FindWindowExW(box, nullptr, L"BUTTON", nullptr);
              }),
              "the box is open");
        look(box);
        looked = true;
        SendMessageW(box, WM_CLOSE, 0, 0);
    });
    program.Application->MessageBox("Diese Taste tut leider nicht!", mbOK);
    CHECK(looked, "the box was looked at");
}

// An icon's width in pixels, from its picture.
int IconWidth(HWND window, WPARAM which)
{
    auto* icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
    ICONINFO info {};
    if (!icon || !GetIconInfo(icon, &info))
        return 0;
    BITMAP picture {};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof picture, &picture);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return picture.bmWidth;
}

bool AskedToScaleDown(int size)
{
    for (const int asked : g_scaledDown)
        if (asked == size)
            return true;
    return false;
}

} // namespace

TEST_CASE("a form and a message box show their access keys and focus rectangles from the start")
{
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &RecordCues, nullptr, GetCurrentThreadId());
    win32suite::Win32Program program;
    TDesigned* form = nullptr;
    program.Application->CreateForm(form);
    form->Show();
    HWND window = ShownForm();
    CHECK(window != nullptr, "the form shows");
    CHECK(CuesShown(window), "the form was told to show its cues");
    CHECK_EQ(HiddenCues(window), std::string(), "the form");
    WithBox(program, [](HWND box) {
        CHECK(CuesShown(box), "the message box was told to show its cues");
        CHECK_EQ(HiddenCues(box), std::string(), "the message box");
    });
    UnhookWindowsHookEx(hook);
}

TEST_CASE("the window class paints with the button face by its colour number, not a system brush")
{
    win32suite::Win32Program program;
    TDesigned* form = nullptr;
    program.Application->CreateForm(form);
    form->Show();
    HWND window = ShownForm();
    CHECK_EQ(GetClassLongPtrW(window, GCLP_HBRBACKGROUND), ULONG_PTR(COLOR_BTNFACE + 1));
}

TEST_CASE("a form whose monitor's density changed while it was hidden is laid out anew when shown again")
{
    AnswerLookUps();
    win32suite::Win32Program program;
    TDesigned* form = nullptr;
    program.Application->CreateForm(form);
    form->Show();
    HWND window = ShownForm();
    CHECK_EQ(form->DesignScale().Numerator, 96, "laid out for 96 dpi");
    form->Hide();
    win32suite::PumpPending();
    g_dpi = 144;
    form->Show();
    window = ShownForm();

    CHECK_EQ(form->DesignScale().Numerator, 144, "laid out for 144 dpi");
    const TControl& button = form->Control("Button1");
    CHECK_EQ(button.Width(), ui::MulDiv(83, 144, 96));
    CHECK_EQ(button.Height(), ui::MulDiv(25, 144, 96));
    RECT native;
    GetWindowRect(FindWindowExW(window, nullptr, L"BUTTON", L"&NEIN"), &native);
    CHECK_EQ(int(native.right - native.left), button.Width(), "the button's window");
    RECT client;
    GetClientRect(window, &client);
    CHECK_EQ(int(client.right), form->Width(), "the window's client area");
    CHECK_EQ(IconWidth(window, ICON_SMALL), 24, "the small icon");
}

TEST_CASE("the program's icons are the system's sizes at each density, made there or moved there")
{
    AnswerLookUps();
    // The icon holds images of the sizes at 120 to 192 dpi; at 108 dpi the images are scaled down
    // from the next larger ones.
    const struct {
        int dpi;
        int small;
        int big;
        bool scaledDown;
    } rows[] = { { 108, 18, 36, true },
                 { 120, 20, 40, false },
                 { 144, 24, 48, false },
                 { 168, 28, 56, false },
                 { 192, 32, 64, false } };
    for (const auto& row : rows) {
        const std::string at = std::to_string(row.dpi) + " dpi";
        g_dpi = 96;
        win32suite::Win32Program program;
        TDesigned* form = nullptr;
        program.Application->CreateForm(form);
        form->Show();
        HWND window = ShownForm();
        CHECK_EQ(IconWidth(window, ICON_SMALL), 16, "made at 96 dpi");
        CHECK_EQ(IconWidth(window, ICON_BIG), 32, "made at 96 dpi");

        // Moved to a monitor of the row's density, as Windows tells it.
        g_dpi = row.dpi;
        RECT place;
        GetWindowRect(window, &place);
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(row.dpi, row.dpi), reinterpret_cast<LPARAM>(&place));
        CHECK_EQ(IconWidth(window, ICON_SMALL), row.small, "a form moved to " + at);
        CHECK_EQ(IconWidth(window, ICON_BIG), row.big, "a form moved to " + at);
        CHECK_EQ(AskedToScaleDown(row.small) && AskedToScaleDown(row.big), row.scaledDown,
                 at + ": loaded with LoadIconWithScaleDown");

        // Made on a monitor of the row's density.
        WithBox(program, [&](HWND box) {
            CHECK_EQ(IconWidth(box, ICON_SMALL), row.small, "a message box made at " + at);
            CHECK_EQ(IconWidth(box, ICON_BIG), row.big, "a message box made at " + at);
        });
    }
}

NEUTRAL_TEST_MAIN
