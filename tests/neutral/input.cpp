// The layer's one door for input, over the fake realisation, which hands over what a test feeds
// as every realisation hands over its toolkit's events: the movement before a press and where
// the press goes, what a window that a modal run blocks loses, Space on a button, a dead key,
// Ctrl and AltGr with a letter, held keys whose window has gone, and the click on a window's
// surface.

#include "Check.h"

#include "fake/FakeProgram.h"

#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/Input.h"
#include "platform/Modality.h"

#include <algorithm>
#include <string>

using namespace ui;
using fake::FakeProgram;

namespace {

// At 100,100 on the screen: NEIN at 110,110 (80 x 30), Ja at 210,110 (40 x 30), which jumps
// 100 pixels down whenever it hears of the pointer.
const TFormDesign MainDesign {
    .Name = "Main",
    .Caption = "Haupt",
    .Left = 100,
    .Top = 100,
    .ClientWidth = 300,
    .ClientHeight = 200,
    .KeyPreview = true,
    .Components = {
        { .Name = "No", .Kind = TKind::Button, .Left = 10, .Top = 10, .Width = 80, .Height = 30, .Caption = "&NEIN" },
        { .Name = "Yes", .Kind = TKind::Button, .Left = 110, .Top = 10, .Width = 40, .Height = 30, .Caption = "Ja" },
    },
};

// Covers 600 to 700 by 100 to 200 on the screen, clear of Main, whose right edge is at 400: a
// point such as 650,150 lies on Other alone when both are shown.
const TFormDesign OtherDesign {
    .Name = "Other",
    .Caption = "Neben",
    .Left = 600,
    .Top = 100,
    .ClientWidth = 100,
    .ClientHeight = 100,
    .KeyPreview = true,
    .Components = {},
};

// Writes what reaches it into one string in order of arrival, so a case can compare clicks, closes
// and keys, and their sequence, in a single check.
struct TMain : TForm {
    TMain()
        : TForm(MainDesign, {})
    {
        Field(No, "No");
        Field(Yes, "Yes");
        No->OnClick = [this] { log += "[NEIN]"; };
        Yes->OnClick = [this] { log += "[Ja]"; };
        // The first movement takes Ja from 110..140 down to 210..240 on the screen, so the point
        // where the pointer met it, y 125, is bare surface afterwards.
        Yes->OnMouseMove = [this] { Yes->SetTop(Yes->Top() + 100); };
        OnClick = [this] { log += "[click]"; };
        // Logs that the close came this far, then declines it with caNone, so Main stays open.
        OnClose = [this](TCloseAction& action) {
            log += "[close]";
            action = caNone;
        };
        // The character is logged as its decimal code: Space as <32>, 'n' as <110>. The handler
        // leaves key as it is, so the layer goes on with the same character. Enter on a button and
        // Tab leave no entry in the logs expected below.
        OnKeyPress = [this](char32_t& key) { log += "<" + std::to_string(unsigned(key)) + ">"; };
    }
    TButton* No;
    TButton* Yes;
    std::string log;
};

// Serves as the window run modally and as the one with a key filter. It sets no OnClose, so
// nothing declines the Close() that ends its modal run.
struct TOther : TForm {
    TOther()
        : TForm(OtherDesign, {})
    {
        OnKeyPress = [this](char32_t& key) { log += "<" + std::to_string(unsigned(key)) + ">"; };
    }
    std::string log;
};

// A case starts with Main shown, Other created but hidden, and the queue empty: the drain in the
// constructor handles whatever showing Main queued, so the case's own input comes first.
struct Program : FakeProgram {
    Program()
    {
        // CreateForm stores the new form in the pointer it is given; until these two calls both
        // pointers are null.
        Application->CreateForm(Main);
        Application->CreateForm(Other);
        Main->Show();
        Set->Drain();
    }
    const IModalWindow& Window(const TForm& form) const { return Set->PartOf(form); }
    fake::FakeButton& Part(const TButton& button) const { return Set->PartOf(button); }
    bool Logged(const std::string& line) const
    {
        return std::count(Set->Log.begin(), Set->Log.end(), line) > 0;
    }
    // Runs Other modally while `feed` posts input; its run ends once that input is handled.
    void WhileOtherRuns(const std::function<void()>& feed)
    {
        // Queued before ShowModal, which returns only when the run is over, so the run's own loop
        // takes this event. The Close is queued after feed has queued its input: a press and
        // release, for example, are handled as press, release, close. Without the Close the loop
        // would wait on an empty queue and throw TStuck.
        Set->Post([this, feed] {
            feed();
            Set->Post([this] { Other->Close(); });
        });
        Other->ShowModal();
    }

    TMain* Main { nullptr };
    TOther* Other { nullptr };
};

// The middles of the two buttons as designed: NEIN spans 110..190 by 110..140, Ja 210..250 by
// 110..140.
constexpr TPoint OnNein { 150, 125 };
constexpr TPoint OnJa { 230, 125 };
constexpr TPoint OnTheSurface { 200, 250 };

} // namespace

// On Ja, the press first brings a movement, Ja's Top goes from 10 to 110, and only then is the
// target looked up: nothing but the surface is left at y 125, so the log reads [click] and Ja has
// no focus. NEIN does not move, so the same steps end in its click.
TEST_CASE("a press where no movement came first: the movement, then the press to what lies there then")
{
    const struct {
        const char* row;
        bool movedThereFirst;
        TPoint at;
        const char* log;
        bool jaFocused;
        int movements;
    } rows[] = {
        // Ja hears of the movement and jumps away; the press lands on the window's surface.
        { "on Ja, the pointer elsewhere before", false, OnJa, "[click]", false, 1 },
        { "on NEIN, the pointer elsewhere before: NEIN stays and takes it", false, OnNein, "[NEIN]", false,
          1 },
        { "on NEIN where the pointer rests already: no second movement", true, OnNein, "[NEIN]", false, 1 },
        { "on the surface: no control hears of it", false, OnTheSurface, "[click]", false, 0 },
    };
    for (const auto& row : rows) {
        Program program;
        // This movement is the one the row counts. The press at the same point must not add a
        // second, or the total would be 2.
        if (row.movedThereFirst)
            program.Set->PostPointerMove(row.at);
        program.Set->PostPress(row.at);
        bool pushedBetween = false;
        // Queued between press and release because a button shows itself pushed only until the
        // release; read after the drain, the flag would tell nothing about the press.
        program.Set->Post([&] { pushedBetween = program.Part(*program.Main->Yes).Pushed; });
        program.Set->PostRelease(row.at);
        program.Set->Drain();
        CHECK_EQ(program.Main->log, std::string(row.log), row.row);
        CHECK_EQ(program.Main->Yes->Focused(), row.jaFocused, row.row);
        CHECK(!pushedBetween, row.row);
        CHECK_EQ(program.Set->Movements, row.movements, row.row);
    }
}

// NEIN has the focus beforehand and the press lands on the surface Ja has left, so the focus stays
// put and Enter clicks NEIN. Had the press given Ja the focus, the log would end in [Ja].
TEST_CASE("after a press with no movement before it that made Ja jump, Enter does not press Ja")
{
    Program program;
    program.Main->No->SetFocus();
    program.Set->PostPress(OnJa);
    program.Set->PostRelease(OnJa);
    program.Set->PostKey(*program.Main, { vkReturn, 0 }, { U'\r', 0 });
    program.Set->Drain();
    CHECK_EQ(program.Main->log, std::string("[click][NEIN]"));
}

// Each row feeds input to Main while Other runs modally. A press or the user's close is refused
// and brings Other forward; a movement or an assistive activation is refused without that. A close
// from another program still reaches Main's OnClose, and a typed key is handed to Other.
TEST_CASE("a window that a modal run blocks loses the pointer, the user's close and activation, not its keys")
{
    const auto typeN = [](Program& p) { p.Set->PostKey(*p.Main, { 'N', 0 }, { U'n', 0 }); };
    const struct {
        const char* row;
        std::function<void(Program&)> input;
        const char* mainLog;
        const char* otherLog;
        bool brought; // the modal window brought forward
    } rows[] = {
        { "a movement over Ja: not reported", [](Program& p) { p.Set->PostPointerMove(OnJa); }, "", "",
          false },
        { "a press and release on NEIN: no click",
          [](Program& p) {
              p.Set->PostPress(OnNein);
              p.Set->PostRelease(OnNein);
          },
          "", "", true },
        { "a press and release on the surface: no click",
          [](Program& p) {
              p.Set->PostPress(OnTheSurface);
              p.Set->PostRelease(OnTheSurface);
          },
          "", "", true },
        { "assistive technology presses NEIN: refused",
          [](Program& p) {
              // The check has to run as an event inside the modal run, since Main is blocked only
              // then. Activation must return false and must not call the function it is given: a
              // call would show as [NEIN] in Main's log.
              p.Set->Post([&p] {
                  CHECK(
                      !p.Application->Input().Activation(&p.Window(*p.Main), [&p] { p.Main->No->Click(); }));
              });
          },
          "", "", false },
        { "the user's close: refused",
          [](Program& p) { p.Set->PostCloseRequest(*p.Main, TCloseSource::User); }, "", "", true },
        { "another program's close: it goes through",
          [](Program& p) { p.Set->PostCloseRequest(*p.Main, TCloseSource::Program); }, "[close]", "", false },
        { "'n' typed into it: the modal window's filter has it, NEIN's accelerator does not", typeN, "",
          "<110>", false },
    };
    for (const auto& row : rows) {
        Program program;
        program.Set->PostPointerMove({ 10, 10 }); // the pointer known, away from every window
        program.WhileOtherRuns([&] { row.input(program); });
        CHECK_EQ(program.Main->log, std::string(row.mainLog), row.row);
        CHECK_EQ(program.Other->log, std::string(row.otherLog), row.row);
        CHECK_EQ(program.Set->Movements, 0, row.row);
        // Ja still at its designed Top of 10 shows from the button's side that no movement reached
        // it; a single one would have made it 110.
        CHECK_EQ(program.Main->Yes->Top(), 10, row.row);
        CHECK_EQ(program.Logged("activated Other"), row.brought, row.row);
    }
}

// The key going down pushes the button and the release clicks it, provided the same button still
// has the focus. Three downs and one release therefore log <32> three times but [NEIN] once.
TEST_CASE("Space pushes the focused button while held, and its release clicks it, once")
{
    // The members are the window, the key with its shift state, the typed character, then a flag
    // for a dead key and a flag for the release. A release carries no character.
    const TKey spaceDown { nullptr, { vkSpace, 0 }, U' ' };
    const TKey spaceUp { nullptr, { vkSpace, 0 }, 0, false, true };
    const struct {
        const char* row;
        std::vector<TKey> keys; // Window null: typed into Main
        bool pushedBetween; // NEIN pushed after the first key
        const char* log;
    } rows[] = {
        { "down and up", { spaceDown, spaceUp }, true, "<32>[NEIN]" },
        { "held, repeated, then up",
          { spaceDown, spaceDown, spaceDown, spaceUp },
          true,
          "<32><32><32>[NEIN]" },
        { "the focus moved away while held: no click",
          { spaceDown, { nullptr, { vkTab, 0 }, U'\t' }, spaceUp },
          true,
          "<32>" },
        { "Ctrl+Space pushes nothing", { { nullptr, { vkSpace, ssCtrl }, U' ' }, spaceUp }, false, "<32>" },
        { "Alt+Space is the window system's", { { nullptr, { vkSpace, ssAlt }, U' ' }, spaceUp }, false, "" },
        { "a dead key, then Space: the accent, and no button pressed",
          { { nullptr, { vkOther, 0 }, 0, true }, { nullptr, { vkSpace, 0 }, U'^' }, spaceUp },
          false,
          "<94>" },
        { "a release alone clicks nothing", { spaceUp }, false, "" },
    };
    for (const auto& row : rows) {
        Program program;
        program.Main->No->SetFocus();
        bool pushed = false;
        for (std::size_t key = 0; key < row.keys.size(); ++key) {
            // Copied because the table is const and shared, while the window exists only once this
            // row's program does.
            TKey typed = row.keys[key];
            typed.Window = &program.Window(*program.Main);
            program.Set->PostKeyEvent(typed);
            // Sampled right behind the first key, before the Tab or the release that would end the
            // push. For the dead-key row that is the dead key itself; the Space after it is judged
            // by the log.
            if (key == 0)
                program.Set->Post([&] { pushed = program.Part(*program.Main->No).Pushed; });
        }
        program.Set->Drain();
        CHECK_EQ(pushed, row.pushedBetween, row.row);
        CHECK(!program.Part(*program.Main->No).Pushed, row.row);
        CHECK_EQ(program.Main->log, std::string(row.log), row.row);
    }
}

// The drain makes sure NEIN is already pushed when the modal run begins. The release then arrives
// in Other's window, so NEIN must drop its pushed look without a click: the log keeps only the
// <32> of the key going down.
TEST_CASE("Space held on a button when a modal run begins: its release clicks nothing")
{
    Program program;
    program.Main->No->SetFocus();
    program.Set->PostKeyEvent({ &program.Window(*program.Main), { vkSpace, 0 }, U' ' });
    program.Set->Drain();
    program.WhileOtherRuns([&] {
        program.Set->PostKeyEvent({ &program.Window(*program.Other), { vkSpace, 0 }, 0, false, true });
    });
    CHECK_EQ(program.Main->log, std::string("<32>"));
    CHECK(!program.Part(*program.Main->No).Pushed);
}

TEST_CASE("a box: Space on its focused button answers on release, its close box answers as the last")
{
    const struct {
        const char* row;
        bool close;
        TModalResult answer;
    } rows[] = {
        { "Space on the first button", false, mrYes },
        { "the close box", true, mrNo },
    };
    for (const auto& row : rows) {
        Program program;
        int pushed = -1;
        // MessageBox returns only when the box is answered, so the input is queued beforehand. By
        // the time this event runs, the box's loop is running and OpenBox() has a box to give.
        program.Set->Post([&] {
            fake::FakeBox* box = program.Set->OpenBox();
            if (row.close) {
                program.Set->Post([&program, box] {
                    program.Application->Input().CloseRequest(&box->Window, TCloseSource::User);
                });
                return;
            }
            program.Set->PostKeyEvent({ &box->Window, { vkSpace, 0 }, U' ' });
            program.Set->Post([&pushed, box] { pushed = box->Pushed(); });
            program.Set->PostKeyEvent({ &box->Window, { vkSpace, 0 }, 0, false, true });
        });
        CHECK_EQ(int(program.Application->MessageBox("Wirklich?", mbYesNo)), int(row.answer), row.row);
        // Place 0 is the first button, Yes. The close row returns before any sample is taken, so
        // it keeps the initial -1.
        CHECK_EQ(pushed, row.close ? -1 : 0, row.row);
    }
}

namespace {

// A dialog with no key filter of its own.
const TFormDesign DialogDesign {
    .Name = "Dialog", .Caption = "Dialog", .ClientWidth = 100, .ClientHeight = 60
};

struct TDialog : TForm {
    TDialog()
        : TForm(DialogDesign, {})
    {
    }
};

} // namespace

// Escape closes a window only when three things hold: there is no close key, the window runs
// modally, and it has no filter of its own. Each of the last three rows changes one of them and
// expects the window to stay.
TEST_CASE("where the window system offers no close key (a browser's page), Escape left over closes a dialog")
{
    const struct {
        const char* row;
        bool closeKey; // the window system's own close key reaches the windows
        bool filter; // the dialog has a key filter of its own
        bool modal;
        bool closed;
    } rows[] = {
        { "the page: a dialog run modally closes", false, false, true, true },
        { "the desktop: Escape is nothing to it", true, false, true, false },
        { "the page: a window with its own key filter keeps Escape", false, true, true, false },
        { "the page: a window not run modally stays", false, false, false, false },
    };
    for (const auto& row : rows) {
        FakeProgram program([&](fake::FakeWidgetset& set) { set.CloseKey = row.closeKey; });
        TMain* main = nullptr;
        TDialog* dialog = nullptr;
        TOther* other = nullptr;
        program.Application->CreateForm(main);
        program.Application->CreateForm(dialog);
        program.Application->CreateForm(other);
        main->Show();
        // The cast gives both branches the type TForm&; TOther and TDialog do not convert to each
        // other.
        TForm& window = row.filter ? static_cast<TForm&>(*other) : *dialog;
        bool closed = false;
        const auto escape = [&] { program.Set->PostKey(window, { vkEscape, 0 }, { 27, 0 }); };
        if (row.modal) {
            // The mrOk is queued behind Escape, so the run ends either way and its result tells
            // which came first: mrCancel means Escape closed the window, mrOk that Escape left it
            // open.
            program.Set->Post([&] {
                escape();
                program.Set->Post([&] { window.SetModalResult(mrOk); });
            });
            closed = window.ShowModal() == mrCancel;
        } else {
            window.Show();
            escape();
            program.Set->Drain();
            // With no modal result to read, a window that is still visible counts as not closed.
            closed = !program.Set->PartOf(window).Visible;
        }
        CHECK_EQ(closed, row.closed, row.row);
        if (row.filter)
            CHECK_EQ(other->log, std::string("<27>"), row.row);
    }
}

// Ctrl with a letter gives the letter's place in the alphabet, so A gives 1 however it was
// reported. With Ctrl+Alt, the key's own letter or control character means AltGr typed nothing and
// gives 0, while another character, such as '@' on Q, is kept. Without Ctrl, or on a digit, the
// reported character passes unchanged.
TEST_CASE("Ctrl and AltGr with a letter: one rule, whatever character the toolkit reports")
{
    const struct {
        const char* row;
        TKeyDown down;
        char32_t reported;
        char32_t typed;
    } rows[] = {
        { "Ctrl+A reported as its control character (Qt, Win32)", { 'A', ssCtrl }, 1, 1 },
        { "Ctrl+A reported as the letter (a browser)", { 'A', ssCtrl }, U'a', 1 },
        { "Ctrl+Shift+A", { 'A', ssCtrl | ssShift }, U'A', 1 },
        { "Ctrl+Alt+A, where AltGr types nothing, reported as the letter", { 'A', ssCtrl | ssAlt }, U'a', 0 },
        { "Ctrl+Alt+A reported as its control character", { 'A', ssCtrl | ssAlt }, 1, 0 },
        { "AltGr+Q types '@'", { 'Q', ssCtrl | ssAlt }, U'@', U'@' },
        { "AltGr+E types the euro sign", { 'E', ssCtrl | ssAlt }, U'\u20ac', U'\u20ac' },
        { "Alt+A types the letter", { 'A', ssAlt }, U'a', U'a' },
        { "Ctrl with a digit is no letter", { '1', ssCtrl }, U'1', U'1' },
        { "a letter alone", { 'A', 0 }, U'a', U'a' },
    };
    // Compared as unsigned so that a failure prints both values: C++20 deletes stream output of
    // char32_t, and Shown() would leave them out.
    for (const auto& row : rows)
        CHECK_EQ(unsigned(TypedCharacter(row.down, row.reported)), unsigned(row.typed), row.row);
}

// The key is queued ahead of the answer, so the loop meets it while the box is hidden but its run
// has not returned. It must not be lost with the box: 'q' turns up in Main's log as <113>.
TEST_CASE(
    "a key held while a box winds up, typed into that box, goes to the active window once the box is gone")
{
    Program program;
    program.Set->Post([&] {
        fake::FakeBox* box = program.Set->OpenBox();
        box->Window.Hide(); // the box has hidden; its run returns when it is told
        program.Set->PostTypedKey(box->Window, { 'Q', 0 }, { U'q', 0 });
        // Stays last: the events before it still use the box, which may be gone once it is
        // answered.
        program.Set->Post([box] { box->Answer(mrOk); });
    });
    program.Application->MessageBox("Gleich vorbei", mbOK);
    program.Set->Drain();
    CHECK_EQ(program.Main->log, std::string("<113>"));
}

// Press and release need not be at the same point, as 120,280 is still Main's surface. What counts
// is that both fall on the surface of one window: 50,50 lies outside Main, 650,150 on Other, and a
// press taken by NEIN leaves no click for the surface.
TEST_CASE("a press and release on a window's surface click it, and nothing else does")
{
    const struct {
        const char* row;
        TPoint press;
        TPoint release;
        const char* log;
    } rows[] = {
        { "pressed and released on the surface", OnTheSurface, { 120, 280 }, "[click]" },
        { "released outside the window", OnTheSurface, { 50, 50 }, "" },
        { "released over another window", OnTheSurface, { 650, 150 }, "" },
        { "pressed on NEIN, released on the surface", OnNein, OnTheSurface, "" },
    };
    for (const auto& row : rows) {
        Program program;
        // Main is already shown; Other has to be as well, or 650,150 would be empty screen and the
        // third row would repeat the second.
        program.Other->Show();
        program.Set->PostPointerMove(row.press);
        program.Set->PostPress(row.press);
        program.Set->PostRelease(row.release);
        program.Set->Drain();
        CHECK_EQ(program.Main->log, std::string(row.log), row.row);
    }
}

// Expands to main(), so it has to stand outside every namespace.
NEUTRAL_TEST_MAIN
