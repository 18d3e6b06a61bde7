// Input as Windows sends it, into the real Win32 widget set, carried out as the layer's one door
// for input decides: a press that no movement came before, close requests from the user and from
// another program while a box runs, Space on a focused button, and a button clicked without the
// pointer (BM_CLICK, as assistive technology invokes it). Messages are posted to the window that
// Windows would post them to, and handled by the program's own pump.

#include "Win32Suite.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/MessageBox.h"
#include "platform/Modality.h"
#include "platform/win32/Win32Parts.h"

#include <algorithm>
#include <functional>
#include <vector>

// The layer's message box, not the macro of <windows.h>.
#undef MessageBox

using namespace ui;

namespace {

// As the test window: Ja jumps away from the pointer, NEIN lies elsewhere; no control is a tab
// stop, so that the window itself has the focus.
const TFormDesign QuestionDesign {
    .Name = "Question",
    .Caption = "Frage",
    .Left = 100,
    .Top = 80,
    .ClientWidth = 300,
    .ClientHeight = 200,
    .BorderStyle = bsSingle,
    .Components = {
        { .Name = "No", .Kind = TKind::Button, .Left = 180, .Top = 120, .Width = 100, .Height = 60,
          .Caption = "&NEIN", .TabOrder = 0, .TabStop = false },
        { .Name = "Yes", .Kind = TKind::Button, .Left = 24, .Top = 72, .Width = 33, .Height = 33, .Caption = "Ja",
          .TabOrder = 1, .TabStop = false },
    },
};

// Two buttons that Tab moves the focus between, the first focused when the window opens.
const TFormDesign ButtonsDesign {
    .Name = "Buttons",
    .Caption = "Knöpfe",
    .ClientWidth = 300,
    .ClientHeight = 100,
    .Components = {
        { .Name = "First", .Kind = TKind::Button, .Left = 8, .Top = 8, .Width = 80, .Height = 25, .Caption = "Eins",
          .TabOrder = 0 },
        { .Name = "Second", .Kind = TKind::Button, .Left = 100, .Top = 8, .Width = 80, .Height = 25,
          .Caption = "Zwei", .TabOrder = 1 },
    },
};

class TQuestion : public TForm {
public:
    TQuestion()
        : TForm(QuestionDesign, {})
    {
        Field(Yes, "Yes");
        Field(No, "No");
        Yes->OnMouseMove = [this] {
            Yes->SetLeft(Yes->Left() + 29);
            Yes->SetTop(Yes->Top() + 23);
        };
        Yes->OnClick = [this] { ++yesClicks; };
        No->OnClick = [this] { ++noClicks; };
        OnClick = [this] { ++surfaceClicks; };
        OnClose = [this](TCloseAction&) { ++closes; };
    }
    TButton* Yes;
    TButton* No;
    int yesClicks { 0 };
    int noClicks { 0 };
    int surfaceClicks { 0 };
    int closes { 0 };
};

class TButtons : public TForm {
public:
    TButtons()
        : TForm(ButtonsDesign, {})
    {
        Field(First, "First");
        Field(Second, "Second");
        First->OnClick = [this] { ++firstClicks; };
        Second->OnClick = [this] { ++secondClicks; };
    }
    TButton* First;
    TButton* Second;
    int firstClicks { 0 };
    int secondClicks { 0 };
};

HWND HandleOf(const TForm& form)
{
    return FindWindowW(nullptr, win32::Wide(form.Caption()).c_str());
}

HWND ButtonOf(const TForm& form, const wchar_t* caption)
{
    return FindWindowExW(HandleOf(form), nullptr, L"Button", caption);
}

// Shows the window and waits until the system has made it active.
template <class Form> Form* ShowForm(win32suite::Win32Program& program)
{
    Form* form = nullptr;
    program.Application->CreateForm(form);
    form->Show();
    win32suite::PumpUntil([form] { return GetActiveWindow() == HandleOf(*form); });
    return form;
}

void Post(std::function<void()> call)
{
    win32::Win32Widgetset::Instance().Post(std::move(call));
}

// lParam of a key message: repeat count 1, its scan code, and the flags.
constexpr LPARAM WasDown = 1 << 30;
constexpr LPARAM GoingUp = LPARAM(1u << 31);
constexpr LPARAM Scan(unsigned code, LPARAM flags = 0)
{
    return LPARAM(1 | (code << 16)) | flags;
}

// A key message as Windows posts it, to the window with the focus, no modifier held.
void Key(UINT message, WPARAM key, LPARAM flags)
{
    BYTE none[256] {};
    SetKeyboardState(none);
    HWND focus = GetFocus() ? GetFocus() : GetActiveWindow();
    PostMessageW(focus, message, key, flags);
    win32suite::PumpPending();
}

LPARAM ClientPoint(HWND window, POINT screen)
{
    ScreenToClient(window, &screen);
    return MAKELPARAM(screen.x, screen.y);
}

// A mouse message as Windows posts it: to the window that has the capture, else to the one under
// the point.
void Mouse(UINT message, WPARAM buttons, POINT screen)
{
    HWND to = GetCapture() ? GetCapture() : WindowFromPoint(screen);
    PostMessageW(to, message, buttons, ClientPoint(to, screen));
    win32suite::PumpPending();
}

bool Pushed(HWND button)
{
    return (SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
}

} // namespace

TEST_CASE("a press that no movement came before goes to what lies under the pointer once Ja has jumped")
{
    win32suite::Win32Program program;
    TQuestion* form = ShowForm<TQuestion>(program);
    HWND window = HandleOf(*form);
    HWND yes = ButtonOf(*form, L"Ja");
    CHECK(yes && GetActiveWindow() == window, "the window is active, with its Ja button");

    // The pointer is known over the window's surface; the press comes at Ja's middle, posted to Ja
    // (a tap, a pen, a pointer another program placed there).
    POINT surface { 150, 20 };
    ClientToScreen(window, &surface);
    Mouse(WM_MOUSEMOVE, 0, surface);
    RECT before;
    GetWindowRect(yes, &before);
    const POINT press { (before.left + before.right) / 2, (before.top + before.bottom) / 2 };
    PostMessageW(yes, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(yes, press));
    win32suite::PumpPending();
    Mouse(WM_LBUTTONUP, 0, press);

    RECT after;
    GetWindowRect(yes, &after);
    CHECK(!EqualRect(&before, &after), "Ja jumped away before the press");
    CHECK(GetFocus() != yes, "Ja took no focus");
    CHECK(!Pushed(yes), "Ja is not drawn pushed");
    CHECK(GetCapture() == nullptr, "nothing keeps the pointer after the release");
    CHECK_EQ(form->surfaceClicks, 1,
             "the press and release clicked the window's surface, which lies there now");

    Key(WM_KEYDOWN, VK_RETURN, Scan(0x1c));
    Key(WM_KEYUP, VK_RETURN, Scan(0x1c, WasDown | GoingUp));
    CHECK_EQ(form->yesClicks, 0, "Enter does not answer Ja");
    CHECK_EQ(form->noClicks, 0, "nor NEIN");
}

namespace {

// The windows the program asks Windows to bring to the foreground. Under Wine the activation that
// follows goes through the X server and the window manager, which hand it on in their own time;
// the program's asking is what Windows sees.
std::vector<HWND> g_broughtForward;
decltype(&SetForegroundWindow) g_systemForeground = nullptr;

BOOL WINAPI RecordForeground(HWND window)
{
    g_broughtForward.push_back(window);
    return g_systemForeground(window);
}

struct CloseRow {
    const char* row;
    bool toBox; // the request goes to the box; else to the window beneath it
    UINT message;
    WPARAM command;
    // Right after the request: the window's close handler ran, the box's answer, the program ends.
    int closes;
    TModalResult boxResult;
    bool terminated;
    bool boxForward; // the program brings the box to the foreground
};

const CloseRow closeRows[] = {
    { "the user's close of the window beneath (SC_CLOSE) is refused and brings the box forward", false,
      WM_SYSCOMMAND, SC_CLOSE, 0, mrNone, false, true },
    { "another program's close of the window beneath (WM_CLOSE) reaches it", false, WM_CLOSE, 0, 1, mrNone,
      true, false },
    { "the user's close of the box (SC_CLOSE) answers as its last button", true, WM_SYSCOMMAND, SC_CLOSE, 0,
      mrNo, false, false },
    { "another program's close of the box (WM_CLOSE) answers as its last button", true, WM_CLOSE, 0, 0, mrNo,
      false, false },
};

} // namespace

TEST_ROWS("close requests while a box runs over the main window", closeRows, row)
{
    g_systemForeground = reinterpret_cast<decltype(&SetForegroundWindow)>(
        win32suite::AnswerImport("SetForegroundWindow", reinterpret_cast<const void*>(&RecordForeground)));
    win32suite::Win32Program program;
    TQuestion* form = ShowForm<TQuestion>(program);
    HWND window = HandleOf(*form);
    const TModalRuns& runs = program.Application->ModalRuns();
    struct {
        bool boxActive = false;
        int closes = -1;
        bool terminated = false;
        bool windowShown = false;
        bool boxShown = false;
        bool boxForward = false;
    } seen;

    Post([&] {
        HWND boxWindow = win32::WindowOf(runs.Innermost());
        seen.boxActive = win32suite::PumpUntil([&] { return GetActiveWindow() == boxWindow; });
        g_broughtForward.clear();
        PostMessageW(row.toBox ? boxWindow : window, row.message, row.command, 0);
        win32suite::PumpPending();
        seen.boxForward = std::find(g_broughtForward.begin(), g_broughtForward.end(), boxWindow)
            != g_broughtForward.end();
        seen.closes = form->closes;
        seen.terminated = program.Application->Terminated();
        seen.windowShown = IsWindowVisible(window);
        seen.boxShown = IsWindowVisible(boxWindow);
        // The case ends here, whatever the request did.
        program.Application->Terminate();
    });
    // The case's end answers a box that nothing answered with mrCancel.
    const TModalResult answer = program.Application->MessageBox("Diese Taste tut leider nicht!", mbYesNo);

    CHECK(seen.boxActive, "the box ran");
    CHECK_EQ(seen.closes, row.closes, "the window's close handler");
    CHECK_EQ(int(answer), int(row.boxResult == mrNone ? mrCancel : row.boxResult), "the box's answer");
    CHECK_EQ(seen.terminated, row.terminated, "the program ends");
    CHECK(seen.windowShown, "the window beneath still shows while the box runs");
    // An answered box hides at once, as the classic box does; one that no request answered shows.
    CHECK_EQ(seen.boxShown, row.boxResult == mrNone, "the box shows until it is answered");
    CHECK_EQ(seen.boxForward, row.boxForward, "the box came forward");
}

namespace {

struct SpaceStep {
    UINT message;
    WPARAM key;
    LPARAM flags;
};

struct SpaceRow {
    const char* row;
    std::vector<SpaceStep> between; // after Space went down, before it goes up
    int firstClicks;
    int secondClicks;
};

const SpaceStep SpaceDown { WM_KEYDOWN, VK_SPACE, Scan(0x39) };
const SpaceStep SpaceUp { WM_KEYUP, VK_SPACE, Scan(0x39, WasDown | GoingUp) };

const SpaceRow spaceRows[] = {
    { "Space pushes the focused button, and its release clicks it once", {}, 1, 0 },
    { "Space held, repeating, clicks once on its release",
      { { WM_KEYDOWN, VK_SPACE, Scan(0x39, WasDown) } },
      1,
      0 },
    { "Space down, the focus moved on by Tab, Space up: no click",
      { { WM_KEYDOWN, VK_TAB, Scan(0x0f) }, { WM_KEYUP, VK_TAB, Scan(0x0f, WasDown | GoingUp) } },
      0,
      0 },
};

} // namespace

TEST_ROWS("Space on a focused button", spaceRows, row)
{
    win32suite::Win32Program program;
    TButtons* form = ShowForm<TButtons>(program);
    HWND first = ButtonOf(*form, L"Eins");
    HWND second = ButtonOf(*form, L"Zwei");
    CHECK(first && GetFocus() == first, "the first button has the focus");

    Key(SpaceDown.message, SpaceDown.key, SpaceDown.flags);
    CHECK(Pushed(first), "pushed while Space is down");
    CHECK(GetCapture() == nullptr, "the button itself never saw Space (it would keep the pointer)");
    CHECK_EQ(form->firstClicks, 0, "no click while Space is down");
    for (const SpaceStep& step : row.between)
        Key(step.message, step.key, step.flags);
    Key(SpaceUp.message, SpaceUp.key, SpaceUp.flags);

    CHECK(!Pushed(first) && !Pushed(second), "no button drawn pushed after the release");
    CHECK_EQ(form->firstClicks, row.firstClicks, "clicks of the first button");
    CHECK_EQ(form->secondClicks, row.secondClicks, "clicks of the second button");
}

namespace {

struct ActivationRow {
    const char* row;
    bool byPointer; // a press and release of the mouse that the queue brings; else BM_CLICK
    bool blocked; // a box runs over the window
    int clicks;
};

const ActivationRow activationRows[] = {
    { "BM_CLICK on a button of a window that no run blocks clicks it once", false, false, 1 },
    { "BM_CLICK on a button of a window that a box blocks does nothing", false, true, 0 },
    { "a click of the mouse on a button clicks it once", true, false, 1 },
};

} // namespace

TEST_ROWS("a button activated with or without the pointer", activationRows, row)
{
    win32suite::Win32Program program;
    TButtons* form = ShowForm<TButtons>(program);
    HWND first = ButtonOf(*form, L"Eins");
    CHECK(first != nullptr, "the window shows its button");
    int clicks = -1;
    const auto activate = [&] {
        if (row.byPointer) {
            RECT place;
            GetWindowRect(first, &place);
            const POINT middle { (place.left + place.right) / 2, (place.top + place.bottom) / 2 };
            Mouse(WM_MOUSEMOVE, 0, middle);
            Mouse(WM_LBUTTONDOWN, MK_LBUTTON, middle);
            Mouse(WM_LBUTTONUP, 0, middle);
        } else {
            SendMessageW(first, BM_CLICK, 0, 0);
            win32suite::PumpPending();
        }
        clicks = form->firstClicks;
    };
    if (row.blocked) {
        Post([&] {
            activate();
            program.Application->Terminate();
        });
        program.Application->MessageBox("Diese Taste tut leider nicht!", mbOK);
    } else {
        activate();
    }
    CHECK_EQ(clicks, row.clicks, "the button's clicks");
}

NEUTRAL_TEST_MAIN
