// The routing of keys before the focused control sees them, and the tab order, over the fake
// realisation, which hands each key to the layer's input funnel with the character it types, as
// every realisation does (the classic desktop's WM_CHAR is joined to its WM_KEYDOWN there).

#include "Check.h"

#include "fake/FakeProgram.h"

#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/Menu.h"

#include <string>

using namespace ui;
using fake::FakeProgram;
using fake::FakeWidgetset;

namespace {

// Neither Ja nor NEIN is a tab stop and Zu is disabled as well, so showing this form focuses no
// button; a test that needs Ja focused must call SetFocus or send 'm'. KeyPreview lets the form's
// OnKeyPress see a character before the focused control does. "Ja" carries no '&', so no letter
// presses it directly, while Zu has an accelerator that must stay dead: its 'z' has to fall
// through to the filter.
const TFormDesign KeysDesign {
    .Name = "Keys",
    .Caption = "Tasten",
    .ClientWidth = 300,
    .ClientHeight = 200,
    .KeyPreview = true,
    .Menu = "Menu1",
    .Components = {
        { .Name = "Menu1", .Kind = TKind::MainMenu },
        { .Name = "Info1", .Kind = TKind::MenuItem, .Parent = "Menu1", .Caption = "&Info" },
        { .Name = "Quit1", .Kind = TKind::MenuItem, .Parent = "Menu1", .Caption = "&Beenden" },
        { .Name = "No", .Kind = TKind::Button, .Left = 8, .Top = 8, .Width = 80, .Height = 25, .Caption = "&NEIN",
          .TabStop = false },
        { .Name = "Yes", .Kind = TKind::Button, .Left = 100, .Top = 8, .Width = 40, .Height = 25, .Caption = "Ja",
          .TabStop = false },
        { .Name = "Off", .Kind = TKind::Button, .Left = 8, .Top = 40, .Width = 80, .Height = 25, .Caption = "&Zu",
          .Enabled = false, .TabStop = false },
    },
};

// Both kinds of event, clicks and filtered characters, go into one string, so a single comparison
// proves what ran, in which order, and that nothing else ran. "<32>[Ja]" means the filter saw the
// space before the button was pressed.
class TKeys : public TForm {
public:
    TKeys()
        : TForm(KeysDesign, {})
    {
        // The four members have no initialiser, so these calls must come before the handlers below
        // are assigned through the pointers. The names have to match those in KeysDesign.
        Field(No, "No");
        Field(Yes, "Yes");
        Field(Info1, "Info1");
        Field(Quit1, "Quit1");
        No->OnClick = [this] { log += "[NEIN]"; };
        Yes->OnClick = [this] { log += "[Ja]"; };
        Info1->OnClick = [this] { log += "[Info]"; };
        Quit1->OnClick = [this] { log += "[Beenden]"; };
        // The key comes by reference, and what the handler leaves in it decides what happens next:
        // 0 stops the key, any other value lets it go on. 'm' is not zeroed, so it moves the focus
        // and still travels on as 109.
        OnKeyPress = [this](char32_t& key) {
            // As the test window's filter: 'm' focuses Ja, 'x' is swallowed, others are seen.
            if (key == U'm')
                Yes->SetFocus();
            // Zeroing comes before the logging, so a swallowed 'x' shows as "<0>" and not as
            // "<120>"; the rows below rely on that.
            if (key == U'x')
                key = 0;
            // The code point is written as a number, which keeps control characters and characters
            // outside ASCII readable: Enter is "<13>", the euro sign "<8364>".
            log += "<" + std::to_string(unsigned(key)) + ">";
        };
    }

    TButton* No;
    TButton* Yes;
    TMenuItem* Info1;
    TMenuItem* Quit1;
    std::string log;
};

// By TabOrder the buttons run Alpha 0, Beta 1, Gamma 2, Delta 3, Skip 4. With Beta disabled and
// Skip no tab stop, the ring that Tab walks is Alpha, Gamma, Delta and back to Alpha. Declaration
// order differs on purpose, so that code following it would fail these tests.
const TFormDesign TabsDesign {
    .Name = "Tabs",
    .Caption = "Reihenfolge",
    .ClientWidth = 300,
    .ClientHeight = 200,
    .Components = {
        // Declared first, last in the tab order.
        { .Name = "Delta", .Kind = TKind::Button, .Left = 8, .Top = 8, .Width = 60, .Height = 25, .TabOrder = 3 },
        { .Name = "Alpha", .Kind = TKind::Button, .Left = 8, .Top = 40, .Width = 60, .Height = 25, .TabOrder = 0 },
        { .Name = "Beta", .Kind = TKind::Button, .Left = 8, .Top = 72, .Width = 60, .Height = 25, .Enabled = false,
          .TabOrder = 1 },
        { .Name = "Gamma", .Kind = TKind::Button, .Left = 8, .Top = 104, .Width = 60, .Height = 25, .TabOrder = 2 },
        { .Name = "Skip", .Kind = TKind::Button, .Left = 80, .Top = 8, .Width = 60, .Height = 25, .TabOrder = 4,
          .TabStop = false },
    },
};

// No component pointers are kept here; the tests look the buttons up by the names in their rows.
class TTabs : public TForm {
public:
    TTabs()
        : TForm(TabsDesign, {})
    {
    }
};

} // namespace

TEST_CASE("the routing table: accelerators, Enter, Escape, Tab, Space, Alt, 'm' and the key filter")
{
    // Each row pairs the physical key with the character it typed, because routing depends on
    // both. Ctrl+Alt with '@' is text and reaches the filter, while Ctrl+Alt with 0 or with 14
    // goes nowhere. Enter on the focused button gives "[Ja]" alone, so it is handled ahead of the
    // filter; Space gives "<32>[Ja]", so the filter comes first. An empty log means that no
    // handler ran.
    const struct {
        const char* row;
        bool focusYes; // Ja has the focus before the key
        TKeyDown down;
        TKeyChar typed;
        const char* log; // what the window's handlers saw
    } rows[] = {
        { "'n' presses the accelerator's button", false, { 'N', 0 }, { U'n', 0 }, "[NEIN]" },
        { "'N' too", false, { 'N', ssShift }, { U'N', ssShift }, "[NEIN]" },
        { "Alt+N too", false, { 'N', ssAlt }, { U'n', ssAlt }, "[NEIN]" },
        { "Ctrl+N is no accelerator; the filter sees its control character",
          false,
          { 'N', ssCtrl },
          { 14, ssCtrl },
          "<14>" },
        { "the accelerator of a disabled button does nothing", false, { 'Z', 0 }, { U'z', 0 }, "<122>" },
        { "Alt+I chooses the menu command", false, { 'I', ssAlt }, { U'i', ssAlt }, "[Info]" },
        { "Alt+B chooses the menu command", false, { 'B', ssAlt }, { U'b', ssAlt }, "[Beenden]" },
        { "'i' without Alt is no menu command", false, { 'I', 0 }, { U'i', 0 }, "<105>" },
        { "nothing else typed with Alt goes on", false, { 'Q', ssAlt }, { U'q', ssAlt }, "" },
        { "Alt alone goes nowhere", false, { vkOther, ssAlt }, { 0, ssAlt }, "" },
        // AltGr as Windows reports it: left Ctrl and right Alt held, the character typed.
        { "AltGr+Q types '@', which the filter sees",
          false,
          { 'Q', ssCtrl | ssAlt },
          { U'@', ssCtrl | ssAlt },
          "<64>" },
        { "AltGr+E types the euro sign, which the filter sees",
          false,
          { 'E', ssCtrl | ssAlt },
          { U'\u20ac', ssCtrl | ssAlt },
          "<8364>" },
        { "Ctrl+Alt+N types no character: no button, no filter",
          false,
          { 'N', ssCtrl | ssAlt },
          { 0, ssCtrl | ssAlt },
          "" },
        { "Ctrl+Alt+N with its control character goes nowhere either",
          false,
          { 'N', ssCtrl | ssAlt },
          { 14, ssCtrl | ssAlt },
          "" },
        { "'m' reaches the filter, which focuses Ja", false, { 'M', 0 }, { U'm', 0 }, "<109>" },
        { "'M' reaches the filter as itself", false, { 'M', ssShift }, { U'M', ssShift }, "<77>" },
        { "Space with no focused button: the filter sees it", false, { vkSpace, 0 }, { U' ', 0 }, "<32>" },
        { "Space on the focused button: the filter, then the button",
          true,
          { vkSpace, 0 },
          { U' ', 0 },
          "<32>[Ja]" },
        { "Enter with no focused button: the filter sees it", false, { vkReturn, 0 }, { U'\r', 0 }, "<13>" },
        { "Enter presses the focused button, and the filter never sees it",
          true,
          { vkReturn, 0 },
          { U'\r', 0 },
          "[Ja]" },
        { "Shift+Enter does not press the focused button",
          true,
          { vkReturn, ssShift },
          { U'\r', ssShift },
          "<13>" },
        { "Escape reaches the filter", false, { vkEscape, 0 }, { 27, 0 }, "<27>" },
        { "Tab never types a character", false, { vkTab, 0 }, { U'\t', 0 }, "" },
        { "an arrow key never types one", true, { vkRight, 0 }, { 0, 0 }, "" },
        { "a key that types nothing skips the filter", false, { vkOther, 0 }, { 0, 0 }, "" },
        { "Delete types nothing", false, { vkOther, 0 }, { 0x7f, 0 }, "" },
        { "a swallowed key goes no further", true, { 'X', 0 }, { U'x', 0 }, "<0>" },
    };
    for (const auto& row : rows) {
        // A new program and form for each row, so neither the log nor the focus carries over from
        // the row before.
        FakeProgram program;
        TKeys* form = nullptr;
        program.Application->CreateForm(form);
        form->Show();
        // Focus is set after Show, when the form has already settled its opening focus, and before
        // the key is posted.
        if (row.focusYes)
            form->Yes->SetFocus();
        // PostKey only queues the key; Drain delivers it. Reading the log before Drain would find
        // it empty.
        program.Set->PostKey(*form, row.down, row.typed);
        program.Set->Drain();
        CHECK_EQ(form->log, std::string(row.log), row.row);
    }
}

// This looks past the form's own handlers, at the characters the fake realisation was left to pass
// to a control.
TEST_CASE("a key the filter swallows goes no further, one it leaves reaches the focused control")
{
    FakeProgram program;
    TKeys* form = nullptr;
    program.Application->CreateForm(form);
    form->Show();
    // Without a focused control there would be nowhere for 'y' to arrive, and the test could not
    // tell a swallowed key from one with no target.
    form->Yes->SetFocus();
    program.Set->PostKey(*form, { 'X', 0 }, { U'x', 0 });
    program.Set->PostKey(*form, { 'Y', 0 }, { U'y', 0 });
    program.Set->Drain();
    // The whole string is compared, so neither the 'x' nor the 0 it was turned into may turn up
    // beside the 'y'.
    CHECK(program.Set->KeysToControls == U"y");
}

TEST_CASE("'m' then Space or Enter presses Ja: the focus stays where 'm' put it")
{
    for (const TKeyDown press : { TKeyDown { vkSpace, 0 }, TKeyDown { vkReturn, 0 } }) {
        const std::string name = press.Key == vkSpace ? "Space" : "Enter";
        FakeProgram program;
        TKeys* form = nullptr;
        program.Application->CreateForm(form);
        form->Show();
        // Guards the starting point: if Ja already had the focus, the second key would press it
        // whatever 'm' did.
        CHECK(form->FocusedButton() == nullptr, name);
        // Both keys are queued before Drain, so the second has to go by the focus as it is on
        // delivery, after the filter has handled 'm', and not by the focus when it was posted.
        program.Set->PostKey(*form, { 'M', 0 }, { U'm', 0 });
        program.Set->PostKey(*form, press, { press.Key == vkSpace ? U' ' : U'\r', 0 });
        program.Set->Drain();
        CHECK(form->FocusedButton() == form->Yes, name);
        // Only the last four characters are compared, because what stands before them differs:
        // Space gives "<109><32>[Ja]" and Enter "<109>[Ja]". The "<109>" from 'm' makes the log
        // long enough for the subtraction.
        CHECK_EQ(form->log.substr(form->log.size() - 4), std::string("[Ja]"), name);
    }
}

TEST_CASE("the window opens with the focus on its first tab stop in tab order that can take it")
{
    FakeProgram program;
    TTabs* form = nullptr;
    program.Application->CreateForm(form);
    form->Show();
    // Alpha has TabOrder 0 although Delta is declared first, so this fails if the opening focus
    // follows declaration order.
    auto* alpha = dynamic_cast<TButton*>(form->FindComponent("Alpha"));
    CHECK(alpha->Focused());
}

TEST_CASE("Tab, Shift+Tab and the arrows follow the tab order, skip what cannot take the focus, and wrap")
{
    // Rows whose two names are equal state that the key must leave the focus alone. Skip can hold
    // the focus but is no stop: from its place at 4, going forward wraps to Alpha at 0, and going
    // back finds Delta at 3.
    const struct {
        const char* row;
        TKeyDown key;
        const char* from;
        const char* to;
    } rows[] = {
        { "Tab from Alpha skips the disabled Beta", { vkTab, 0 }, "Alpha", "Gamma" },
        { "Tab from Gamma to Delta, declared first", { vkTab, 0 }, "Gamma", "Delta" },
        { "Tab from Delta wraps past the button that is no tab stop", { vkTab, 0 }, "Delta", "Alpha" },
        { "Shift+Tab from Alpha wraps back", { vkTab, ssShift }, "Alpha", "Delta" },
        // As from the Ja button, which its letter gives the focus.
        { "Tab from the button that is no tab stop goes to the first", { vkTab, 0 }, "Skip", "Alpha" },
        { "Shift+Tab from the button that is no tab stop goes to the last",
          { vkTab, ssShift },
          "Skip",
          "Delta" },
        { "the right arrow goes forward", { vkRight, 0 }, "Alpha", "Gamma" },
        { "the up arrow goes back", { vkUp, 0 }, "Gamma", "Alpha" },
        { "Ctrl+Tab moves nothing", { vkTab, ssCtrl }, "Alpha", "Alpha" },
        { "Shift+Right moves nothing", { vkRight, ssShift }, "Alpha", "Alpha" },
        { "Ctrl+Down moves nothing", { vkDown, ssCtrl }, "Alpha", "Alpha" },
        { "Alt+Up moves nothing", { vkUp, ssAlt }, "Gamma", "Gamma" },
    };
    for (const auto& row : rows) {
        FakeProgram program;
        TTabs* form = nullptr;
        program.Application->CreateForm(form);
        form->Show();
        auto* from = dynamic_cast<TButton*>(form->FindComponent(row.from));
        auto* to = dynamic_cast<TButton*>(form->FindComponent(row.to));
        // Replaces the opening focus on Alpha, so that a row can start anywhere, even on Skip,
        // which Tab itself would never reach.
        from->SetFocus();
        // Tab comes with its tab character and the arrows with 0, as a real keyboard would report
        // them; the shift state is the same in both halves.
        program.Set->PostKey(*form, row.key, { row.key.Key == vkTab ? U'\t' : 0, row.key.Shift });
        program.Set->Drain();
        CHECK(to->Focused(), row.row);
    }
}

TEST_CASE("accelerators of captions: the letter after a single '&', in upper case")
{
    // Pairs of '&' are consumed from the left. In "&&&x" the first two make a literal '&' and the
    // third marks x, giving 'X'; in "A && B" nothing is left over, giving 0 for no accelerator. A
    // '&' at the very end marks nothing. "&über" needs a whole UTF-8 character read and raised to
    // 'Ü', not one byte.
    const struct {
        const char* caption;
        char32_t accelerator;
    } rows[] = {
        { "&NEIN", U'N' },   { "&Beenden", U'B' }, { "Ö&ffnen", U'F' }, { "Ja", 0 },      { "A && B", 0 },
        { "A && &B", U'B' }, { "Ende&", 0 },       { "&über", U'Ü' },   { "&&&x", U'X' }, { "", 0 },
    };
    for (const auto& row : rows)
        CHECK_EQ(unsigned(AcceleratorOf(row.caption)), unsigned(row.accelerator), row.caption);
}

TEST_CASE("captions as drawn: a single '&' is not shown, '&&' shows one")
{
    // A '&' at the end has no letter to mark, so it stays visible: "Ende&" is drawn unchanged.
    // This matches the accelerator rule above, where the same caption yields none.
    const struct {
        const char* caption;
        const char* shown;
    } rows[] = {
        { "&NEIN", "NEIN" }, { "Ö&ffnen", "Öffnen" }, { "A && B", "A & B" },
        { "Ja", "Ja" },      { "Ende&", "Ende&" },
    };
    for (const auto& row : rows)
        CHECK_EQ(CaptionAsShown(row.caption), std::string(row.shown), row.caption);
}

NEUTRAL_TEST_MAIN
