// Windows run modally, in the real Win32 widget set: each is owned by the window that opened it,
// so that it stays above that one and has no taskbar button of its own; the window it blocks is
// disabled for the system while it runs; and another program's close request to that window
// reaches it all the same. Wine's X11 driver never asks for any of this, so the suite looks at the
// windows themselves.

#include "Win32Suite.h"

#include "platform/Form.h"
#include "platform/Modality.h"
#include "platform/win32/Win32Parts.h"

// The layer's message box, not the macro of <windows.h>.
#undef MessageBox

using namespace ui;

namespace {

const TFormDesign StartDesign {
    .Name = "Start",
    .Caption = "Start",
    .ClientWidth = 300,
    .ClientHeight = 200,
    .Components = {},
};

const TFormDesign TestDesign {
    .Name = "Test",
    .Caption = "Test",
    .ClientWidth = 500,
    .ClientHeight = 400,
    .Components = {},
};

const TFormDesign AboutDesign {
    .Name = "About",
    .Caption = "Info",
    .ClientWidth = 200,
    .ClientHeight = 100,
    .Components = {},
};

template <const TFormDesign& Design> class TCounted : public TForm {
public:
    TCounted()
        : TForm(Design, {})
    {
        OnClose = [this](TCloseAction&) { ++closes; };
    }
    int closes { 0 };
};

// The start window (the main window, hidden), the test window and the about window, made at
// start-up as the program makes them.
struct Program : win32suite::Win32Program {
    Program()
    {
        Application->CreateForm(Start);
        Application->CreateForm(Test);
        Application->CreateForm(About);
    }
    TCounted<StartDesign>* Start { nullptr };
    TCounted<TestDesign>* Test { nullptr };
    TCounted<AboutDesign>* About { nullptr };
};

HWND HandleOf(const TForm& form)
{
    return FindWindowW(nullptr, win32::Wide(form.Caption()).c_str());
}

void Post(std::function<void()> call)
{
    win32::Win32Widgetset::Instance().Post(std::move(call));
}

struct Row {
    const char* row;
    bool overAbout; // the opener is the about window, run over the test window; else the test window
    bool aboutOpens; // the about window runs over the opener; else a message box
};

const Row rows[] = {
    { "a message box over the test window", false, false },
    { "the about window over the test window", false, true },
    { "a box over the about window", true, false },
};

// What the modal window and its opener looked like, during the run and after it.
struct Seen {
    HWND modal { nullptr };
    HWND owner { nullptr };
    LONG_PTR style { 0 };
    LONG_PTR extendedStyle { 0 };
    bool openerEnabled { true };
    bool testEnabled { true };
    bool shownAfterTheRequest { false };
    int closesDuringTheRun { -1 };
    bool openerEnabledAfter { false };
    bool testEnabledAfter { false };
    bool openerActiveAfter { false };
    HWND aboutOwnerAfter { nullptr };
    TModalResult resultAfter { mrNone };
    int closesAfter { -1 };
    TModalResult returned { mrNone };
    int closesAtTheEnd { -1 };
};

} // namespace

TEST_ROWS("a window run modally is owned by its opener, which it disables and which hears a close request",
          rows, row)
{
    Program program;
    TForm& opener = row.overAbout ? static_cast<TForm&>(*program.About) : *program.Test;
    const int& closes = row.overAbout ? program.About->closes : program.Test->closes;
    const TModalRuns& runs = program.Application->ModalRuns();
    Seen seen;

    // Inside the modal window's run: the window, then a close request to its opener, as another
    // program sends it (a bare WM_CLOSE), then the modal window answered.
    const auto look = [&] {
        seen.modal = win32::WindowOf(runs.Innermost());
        seen.owner = GetWindow(seen.modal, GW_OWNER);
        seen.style = GetWindowLongPtrW(seen.modal, GWL_STYLE);
        seen.extendedStyle = GetWindowLongPtrW(seen.modal, GWL_EXSTYLE);
        seen.openerEnabled = IsWindowEnabled(HandleOf(opener));
        seen.testEnabled = IsWindowEnabled(HandleOf(*program.Test));
        PostMessageW(HandleOf(opener), WM_CLOSE, 0, 0);
        Post([&] {
            seen.shownAfterTheRequest = IsWindowVisible(seen.modal);
            seen.closesDuringTheRun = closes;
            PostMessageW(seen.modal, WM_CLOSE, 0, 0);
        });
    };
    // Inside the opener's run: the modal window opens over it.
    const auto open = [&] {
        Post(look);
        if (row.aboutOpens)
            program.About->ShowModal();
        else
            program.Application->MessageBox("Diese Taste tut leider nicht!", mbOK);
        seen.openerEnabledAfter = IsWindowEnabled(HandleOf(opener));
        seen.testEnabledAfter = IsWindowEnabled(HandleOf(*program.Test));
        seen.openerActiveAfter = GetActiveWindow() == HandleOf(opener);
        seen.aboutOwnerAfter = GetWindow(HandleOf(*program.About), GW_OWNER);
        seen.resultAfter = opener.ModalResult();
        seen.closesAfter = closes;
        // A request that went astray leaves the run going: it ends here, so that the case ends.
        if (opener.ModalResult() == mrNone)
            opener.SetModalResult(mrNo);
    };
    const auto runOpener = [&] {
        Post(open);
        seen.returned = opener.ShowModal();
        seen.closesAtTheEnd = closes;
    };
    if (row.overAbout) {
        Post([&] {
            runOpener();
            program.Test->SetModalResult(mrOk);
        });
        program.Test->ShowModal();
    } else {
        runOpener();
    }

    CHECK(seen.modal && seen.modal != HandleOf(opener), "the modal window ran");
    CHECK(seen.owner == HandleOf(opener), "owned by its opener");
    CHECK((seen.extendedStyle & WS_EX_APPWINDOW) == 0, "no taskbar button of its own");
    // A dialog to the window system: an X window manager gives an owned window the focus only so.
    CHECK((seen.style & WS_POPUP) != 0, "a pop-up of its owner");
    CHECK(!seen.openerEnabled, "the opener disabled during the run");
    CHECK(!seen.testEnabled, "the test window disabled during the run");
    CHECK(seen.openerEnabledAfter, "the opener enabled after the run");
    CHECK(seen.openerActiveAfter, "the opener active again after the run");
    // Under the about window's run, the test window stays blocked.
    CHECK_EQ(seen.testEnabledAfter, !row.overAbout, "the test window after the run");
    CHECK(seen.aboutOwnerAfter == (row.overAbout ? HandleOf(*program.Test) : nullptr),
          "the about window's owner after the run");
    // The close request: the modal window stays; the opener's run ends once it has gone.
    CHECK(seen.shownAfterTheRequest, "the modal window open after the close request");
    CHECK_EQ(seen.closesDuringTheRun, 0, "no close handler while the modal window runs");
    CHECK_EQ(int(seen.resultAfter), int(mrCancel), "the close request set the opener's result");
    CHECK_EQ(seen.closesAfter, 0, "no close handler before the opener's run goes on");
    CHECK_EQ(int(seen.returned), int(mrCancel), "the opener's run ended by the close request");
    CHECK_EQ(seen.closesAtTheEnd, 1, "the opener's close handler once");
}

NEUTRAL_TEST_MAIN
