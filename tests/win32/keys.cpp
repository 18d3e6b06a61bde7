// Keys as Windows sends them, into the real Win32 widget set: the messages of each key, the
// keyboard state that goes with them, and the characters that Windows' TranslateMessage posts
// for them. Wine's own translation follows the X server's layout and knows neither AltGr as
// Ctrl+Alt nor Alt+numpad, so the program's calls of TranslateMessage are answered here, from
// each row's table, with what Windows posts.

#include "Win32Suite.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/Menu.h"
#include "platform/Modality.h"
#include "platform/win32/Win32Parts.h"

#include <string>
#include <vector>

// The layer's message box, not the macro of <windows.h>.
#undef MessageBox

using namespace ui;

namespace {

const TFormDesign FilterDesign {
    .Name = "Filter",
    .Caption = "Tasten",
    .ClientWidth = 300,
    .ClientHeight = 200,
    .KeyPreview = true,
    .Menu = "Menu1",
    .Components = {
        { .Name = "Menu1", .Kind = TKind::MainMenu },
        { .Name = "Info1", .Kind = TKind::MenuItem, .Parent = "Menu1", .Caption = "&Info" },
        { .Name = "No", .Kind = TKind::Button, .Left = 8, .Top = 8, .Width = 80, .Height = 25, .Caption = "&NEIN",
          .TabStop = false },
    },
};

// Marks in the record of what the form saw: NEIN clicked, the menu command chosen.
constexpr char32_t NeinPressed = 0xE000;
constexpr char32_t InfoChosen = 0xE001;

// As the test window: its filter sees every character typed into it.
class TFilter : public TForm {
public:
    TFilter()
        : TForm(FilterDesign, {})
    {
        Field(No, "No");
        Field(Info1, "Info1");
        No->OnClick = [this] { seen += NeinPressed; };
        Info1->OnClick = [this] { seen += InfoChosen; };
        OnKeyPress = [this](char32_t& key) { seen += key; };
    }
    TButton* No;
    TMenuItem* Info1;
    std::u32string seen;
};

// One message as Windows puts it in the queue, the keys held when it is taken from there, and
// what TranslateMessage posts for it: WM_CHAR (WM_SYSCHAR after WM_SYSKEYDOWN) for each unit
// of `typed`, or WM_DEADCHAR where `dead`.
struct Step {
    UINT message;
    WPARAM key;
    LPARAM flags;
    std::vector<BYTE> held;
    std::u16string typed = {};
    bool dead = false;
};

// lParam of a key message: repeat count 1, scan code, and the flags.
constexpr LPARAM Extended = 1 << 24;
constexpr LPARAM AltDown = 1 << 29;
constexpr LPARAM WasDown = 1 << 30;
constexpr LPARAM GoingUp = LPARAM(1u << 31);
constexpr LPARAM Scan(unsigned code, LPARAM flags = 0)
{
    return LPARAM(1 | (code << 16)) | flags;
}

// AltGr: a left Ctrl that no key pressed, and the right Alt.
const std::vector<BYTE> AltGr { VK_CONTROL, VK_LCONTROL, VK_MENU, VK_RMENU };
const std::vector<BYTE> Alt { VK_MENU, VK_LMENU };
const std::vector<BYTE> None {};

const std::vector<Step>* g_steps = nullptr;
decltype(&TranslateMessage) g_wineTranslates = nullptr;

// Outside a row's steps, Wine translates.
BOOL WINAPI TranslateAsWindows(const MSG* message)
{
    if (!g_steps)
        return g_wineTranslates(message);
    for (const Step& step : *g_steps) {
        if (step.message != message->message || step.key != message->wParam || step.flags != message->lParam)
            continue;
        const UINT typing = step.dead           ? WM_DEADCHAR
            : message->message == WM_SYSKEYDOWN ? WM_SYSCHAR
                                                : WM_CHAR;
        for (const char16_t unit : step.typed)
            PostMessageW(message->hwnd, typing, unit, message->lParam);
        return TRUE;
    }
    return FALSE;
}

void Hold(const std::vector<BYTE>& keys)
{
    BYTE state[256] {};
    for (const BYTE key : keys)
        state[key] = 0x80;
    SetKeyboardState(state);
}

// Posts each message with its keyboard state, and handles it before the next.
void Send(HWND window, const std::vector<Step>& steps)
{
    g_steps = &steps;
    for (const Step& step : steps) {
        Hold(step.held);
        PostMessageW(window, step.message, step.key, step.flags);
        win32suite::PumpPending();
    }
    Hold(None);
    g_steps = nullptr;
}

HWND ActiveWindow()
{
    return GetActiveWindow();
}

struct Translation {
    Translation()
    {
        g_wineTranslates = reinterpret_cast<decltype(&TranslateMessage)>(
            win32suite::AnswerImport("TranslateMessage", reinterpret_cast<const void*>(&TranslateAsWindows)));
    }
} g_translation;

// Characters as the neutral suites show them: "<64>" for '@'; buttons and commands by name.
std::string Shown(const std::u32string& seen)
{
    std::string shown;
    for (const char32_t character : seen)
        shown += character == NeinPressed ? "[NEIN]"
            : character == InfoChosen     ? "[Info]"
                                          : "<" + std::to_string(unsigned(character)) + ">";
    return shown;
}

} // namespace

TEST_CASE("keys as Windows sends them reach the key filter once each, accelerators press their buttons")
{
    const Step altDown { WM_SYSKEYDOWN, VK_MENU, Scan(0x38, AltDown), Alt };
    const Step altGrDown[] = { { WM_KEYDOWN, VK_CONTROL, Scan(0x1d), AltGr },
                               { WM_KEYDOWN, VK_MENU, Scan(0x38, Extended), AltGr } };
    const Step circumflex { WM_KEYDOWN, VK_OEM_5, Scan(0x29), None, u"^", true };
    const struct {
        const char* row;
        std::vector<Step> steps;
        const char* seen; // as Shown() gives it
    } rows[] = {
        { "AltGr+Q types '@'",
          { altGrDown[0], altGrDown[1], { WM_KEYDOWN, 'Q', Scan(0x10), AltGr, u"@" } },
          "<64>" },
        { "AltGr+E types the euro sign",
          { altGrDown[0], altGrDown[1], { WM_KEYDOWN, 'E', Scan(0x12), AltGr, u"\u20ac" } },
          "<8364>" },
        { "Ctrl+Alt+N types nothing and presses no button",
          { altGrDown[0], altGrDown[1], { WM_KEYDOWN, 'N', Scan(0x31), AltGr } },
          "" },
        { "a character with no key going down before it (an input method's)",
          { { WM_CHAR, u'\u00e4', Scan(0), None } },
          "<228>" },
        { "Alt+numpad 6 4 types '@' when Alt goes up",
          { altDown,
            { WM_SYSKEYDOWN, VK_NUMPAD6, Scan(0x4d, AltDown), Alt },
            { WM_SYSKEYUP, VK_NUMPAD6, Scan(0x4d, AltDown | WasDown | GoingUp), Alt },
            { WM_SYSKEYDOWN, VK_NUMPAD4, Scan(0x4b, AltDown), Alt },
            { WM_SYSKEYUP, VK_NUMPAD4, Scan(0x4b, AltDown | WasDown | GoingUp), Alt },
            { WM_KEYUP, VK_MENU, Scan(0x38, WasDown | GoingUp), None, u"@" } },
          "<64>" },
        { "the dead key '^' then E types one 'e' with circumflex",
          { circumflex, { WM_KEYDOWN, 'E', Scan(0x12), None, u"\u00ea" } },
          "<234>" },
        { "the dead key '^' then Space types '^'",
          { circumflex, { WM_KEYDOWN, VK_SPACE, Scan(0x39), None, u"^" } },
          "<94>" },
        { "the dead key '^' then X types '^' and 'x'",
          { circumflex, { WM_KEYDOWN, 'X', Scan(0x2d), None, u"^x" } },
          "<94><120>" },
        { "Alt+N presses NEIN",
          { altDown, { WM_SYSKEYDOWN, 'N', Scan(0x31, AltDown), Alt, u"n" } },
          "[NEIN]" },
        { "Alt+I chooses the menu command",
          { altDown, { WM_SYSKEYDOWN, 'I', Scan(0x17, AltDown), Alt, u"i" } },
          "[Info]" },
    };
    for (const auto& row : rows) {
        win32suite::Win32Program program;
        TFilter* form = nullptr;
        program.Application->CreateForm(form);
        form->Show();
        CHECK(win32suite::PumpUntil([form] { return ActiveWindow() != nullptr; }), row.row);
        Send(ActiveWindow(), row.steps);
        CHECK_EQ(Shown(form->seen), std::string(row.seen), row.row);
    }
}

TEST_CASE("a key typed into a form reaches its key filter once")
{
    win32suite::Win32Program program;
    TFilter* form = nullptr;
    program.Application->CreateForm(form);
    form->Show();
    CHECK(win32suite::PumpUntil([] { return ActiveWindow() != nullptr; }), "the form is active");
    PostMessageW(ActiveWindow(), WM_KEYDOWN, 'X', 0x002D0001);
    CHECK(win32suite::PumpUntil([form] { return !form->seen.empty(); }), "the filter saw a key");
    CHECK_EQ(Shown(form->seen), std::string("<120>"));
}

namespace {

// The window menu that opens on a window, closed again as soon as it opens; and whether the
// system was asked to enter menu mode by the keyboard alone (SC_KEYMENU with no key), as
// DefWindowProc asks when it sees Alt released alone.
struct WindowMenuWatch {
    WindowMenuWatch()
    {
        s_opened = nullptr;
        s_closed = false;
        s_keyMenu = false;
        s_hook = SetWindowsHookExW(WH_CALLWNDPROC, Watch, nullptr, GetCurrentThreadId());
    }
    ~WindowMenuWatch() { UnhookWindowsHookEx(s_hook); }

    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && sent->message == WM_INITMENUPOPUP && HIWORD(sent->lParam)) {
            s_opened = sent->hwnd;
            PostMessageW(sent->hwnd, WM_CANCELMODE, 0, 0); // the menu's loop ends on it
        }
        if (code == HC_ACTION && sent->message == WM_EXITMENULOOP)
            s_closed = true;
        if (code == HC_ACTION && sent->message == WM_SYSCOMMAND && (sent->wParam & 0xFFF0) == SC_KEYMENU
            && sent->lParam == 0)
            s_keyMenu = true;
        return CallNextHookEx(s_hook, code, wParam, lParam);
    }

    static inline HHOOK s_hook = nullptr;
    static inline HWND s_opened = nullptr;
    static inline bool s_closed = false;
    static inline bool s_keyMenu = false;
};

} // namespace

TEST_CASE("a box: its keys as Windows sends them answer it, and Alt+Space opens its window menu")
{
    const Step altDown { WM_SYSKEYDOWN, VK_MENU, Scan(0x38, AltDown), Alt };
    // Alt released with no other key since it went down: WM_SYSKEYUP, Alt no longer held.
    const Step altUp { WM_SYSKEYUP, VK_MENU, Scan(0x38, WasDown | GoingUp), None };
    const Step enter { WM_KEYDOWN, VK_RETURN, Scan(0x1c), None, u"\r" };
    const struct {
        const char* row;
        TMsgButtons buttons;
        std::vector<Step> steps;
        bool menu;
        TModalResult result; // mrNone: no key answered, the case's end does (mrCancel)
    } rows[] = {
        { "Alt+Space opens the window menu",
          mbOK,
          { altDown, { WM_SYSKEYDOWN, VK_SPACE, Scan(0x39, AltDown), Alt, u" " } },
          true,
          mrNone },
        { "Alt+N answers Nein",
          mbYesNo,
          { altDown, { WM_SYSKEYDOWN, 'N', Scan(0x31, AltDown), Alt, u"n" } },
          false,
          mrNo },
        { "Alt+J answers Ja",
          mbYesNo,
          { altDown, { WM_SYSKEYDOWN, 'J', Scan(0x24, AltDown), Alt, u"j" } },
          false,
          mrYes },
        { "Alt+Q does nothing",
          mbYesNo,
          { altDown, { WM_SYSKEYDOWN, 'Q', Scan(0x10, AltDown), Alt, u"q" } },
          false,
          mrNone },
        { "n answers Nein", mbYesNo, { { WM_KEYDOWN, 'N', Scan(0x31), None, u"n" } }, false, mrNo },
        { "Enter answers Ja, the focused button", mbYesNo, { enter }, false, mrYes },
        { "Alt pressed and released alone enters no menu mode: Enter then answers Ja",
          mbYesNo,
          { altDown, altUp, enter },
          false,
          mrYes },
        { "Alt pressed and released alone, and nothing else, leaves the box open",
          mbYesNo,
          { altDown, altUp },
          false,
          mrNone },
    };
    for (const auto& row : rows) {
        win32suite::Win32Program program;
        const TModalRuns& runs = program.Application->ModalRuns();
        bool keyMenu = true;
        bool menuRight = false;
        // Inside the box's run: its keys, then what they did.
        win32::Win32Widgetset::Instance().Post([&] {
            HWND window = win32::WindowOf(runs.Innermost());
            CHECK(win32suite::PumpUntil([window] { return ActiveWindow() == window; }), row.row);
            WindowMenuWatch watch;
            // DefWindowProc keeps, from one window to the next, whether Alt went down alone,
            // until a key goes up through it: what earlier rows left is cleared.
            DefWindowProcW(window, WM_KEYUP, VK_SHIFT, Scan(0x2a, WasDown | GoingUp));
            Send(window, row.steps);
            if (row.menu)
                menuRight = win32suite::PumpUntil([] { return WindowMenuWatch::s_closed; })
                    && WindowMenuWatch::s_opened == window;
            else
                menuRight = WindowMenuWatch::s_opened == nullptr;
            keyMenu = WindowMenuWatch::s_keyMenu;
            // A box that no key answered would keep its run going: the case ends it.
            program.Application->Terminate();
        });
        const TModalResult returned
            = program.Application->MessageBox("Diese Taste tut leider nicht!", row.buttons);
        CHECK(menuRight, std::string(row.row) + (row.menu ? ": the window menu opened" : ": no menu opened"));
        CHECK(!keyMenu, std::string(row.row) + ": the system was not asked for menu mode");
        CHECK_EQ(int(returned), int(row.result == mrNone ? mrCancel : row.result), row.row);
    }
}

namespace {

// As the test window: 'x' opens a refusal box.
class TRefusing : public TForm {
public:
    TRefusing()
        : TForm(FilterDesign, {})
    {
        OnKeyPress = [this](char32_t& key) {
            seen += key;
            if (key == U'x')
                answers += Application->MessageBox("Diese Taste tut leider nicht!", mbOK) == mrOk ? 'o' : '-';
        };
    }
    std::u32string seen;
    std::string answers;
};

TApplication* g_stopped = nullptr;

void CALLBACK StopAll(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_stopped)
        g_stopped->Terminate();
}

} // namespace

TEST_CASE("keys waiting in the queue for a form reach the boxes they open, in order, each once")
{
    win32suite::Win32Program program;
    TRefusing* form = nullptr;
    program.Application->CreateForm(form);
    form->Show();
    CHECK(win32suite::PumpUntil([] { return ActiveWindow() != nullptr; }), "the form is active");
    HWND window = ActiveWindow();
    Hold(None);
    // Typed while the program was busy: every key waits for the form before the first box opens.
    for (int box = 0; box < 3; ++box) {
        PostMessageW(window, WM_KEYDOWN, 'X', Scan(0x2d));
        PostMessageW(window, WM_KEYUP, 'X', Scan(0x2d, WasDown | GoingUp));
        PostMessageW(window, WM_KEYDOWN, VK_RETURN, Scan(0x1c));
        PostMessageW(window, WM_KEYUP, VK_RETURN, Scan(0x1c, WasDown | GoingUp));
    }
    // A box that no key answers would keep its run going: the program ends after a while.
    g_stopped = program.Application.get();
    const UINT_PTR stop = SetTimer(nullptr, 0, 10000, StopAll);
    const TModalRuns& runs = program.Application->ModalRuns();
    CHECK(win32suite::PumpUntil([&] { return form->answers.size() == 3 && !runs.Running(); }),
          "three boxes answered");
    KillTimer(nullptr, stop);
    g_stopped = nullptr;
    CHECK_EQ(Shown(form->seen), std::string("<120><120><120>"), "the form saw each 'x' once, no Return");
    CHECK_EQ(form->answers, std::string("ooo"), "each box answered by its Return");
}

NEUTRAL_TEST_MAIN
