// The start window's countdown and the test window's handlers, over the fake realisation:
// the program's own windows, started as main() starts them.

#include "Check.h"

#include "fake/ProgramWindows.h"

#include "platform/Label.h"
#include "platform/Modality.h"
#include "platform/Panel.h"

#include <algorithm>

using namespace ui;
using fake::ProgramWindows;

namespace {

// Follows the program's own windows from the countdown through the test to the end of the program.
// Cases build a ProgramWindows and queue ticks, keys, clicks and box answers in the order a person
// would cause them; Run() then handles them and returns once the program has ended. Checks on a
// state in between are queued as closures among the input, and an answer follows the input that
// opens its box. Cases about the test window call PostStartTheTest() first to get past the
// countdown. Shown counts how often a box with exactly this text was seen.
int Shown(const ProgramWindows& program, const std::string& text)
{
    return int(std::count(program.Set->BoxesShown.begin(), program.Set->BoxesShown.end(), text));
}

} // namespace

TEST_CASE("the countdown: a caption per tick, '1 Sekunde' at the ninth, '&OK' at the tenth, then no tick")
{
    ProgramWindows program;
    CHECK(program.Set->TimerRunning(*Form3->Timer1));
    CHECK_EQ(Form3->Button1->Caption(), std::string("10 Sekunden"));
    CHECK(!Form3->Button1->Enabled());
    // Indexed by tick - 1: tick 9 reads captions[8], "1 Sekunde", and tick 10 reads captions[9],
    // "&OK".
    const char* captions[] = { "9 Sekunden", "8 Sekunden", "7 Sekunden", "6 Sekunden", "5 Sekunden",
                               "4 Sekunden", "3 Sekunden", "2 Sekunden", "1 Sekunde",  "&OK" };
    for (int tick = 1; tick <= 10; ++tick) {
        const std::string row = "tick " + std::to_string(tick);
        // Taken before the tick, so the check below asks for exactly one repaint per tick.
        const int repaints = program.Set->PartOf(*Form3->Button1).Repaints;
        program.Set->PostTick(*Form3->Timer1);
        // Handles this one tick and comes back, so that the state can be checked between ticks;
        // Run() would go on until the program ends.
        program.Set->Drain();
        CHECK_EQ(Form3->Button1->Caption(), std::string(captions[tick - 1]), row);
        CHECK_EQ(program.Set->PartOf(*Form3->Button1).Repaints, repaints + 1, row);
        CHECK_EQ(Form3->Button1->Enabled(), tick == 10, row);
        CHECK_EQ(program.Set->TimerRunning(*Form3->Timer1), tick < 10, row);
    }
    CHECK(Form3->Button1->Focused());
    // A tick that was already on its way when the timer stopped changes nothing: no handler runs.
    const int repaints = program.Set->PartOf(*Form3->Button1).Repaints;
    // Calls the timer directly, past the queue, to stand for the late tick.
    Form3->Timer1->Tick();
    CHECK_EQ(Form3->Button1->Caption(), std::string("&OK"));
    CHECK_EQ(program.Set->PartOf(*Form3->Button1).Repaints, repaints);
}

// One key press as a table row: the key that goes down and the character it types, each with its
// shift state.
struct TKeyWay {
    const char* row;
    TKeyDown down;
    TKeyChar typed;
};

// The key code stays 'B' for both letters; the character and the shift state tell 'b' from 'B'.
const TKeyWay DuringTheCountdown[] = {
    { "'b'", { 'B', 0 }, { U'b', 0 } },
    { "'B'", { 'B', ssShift }, { U'B', ssShift } },
    { "Enter on the focused Beenden", { vkReturn, 0 }, { U'\r', 0 } },
    { "Space on the focused Beenden", { vkSpace, 0 }, { U' ', 0 } },
};

TEST_ROWS("during the countdown the first button cannot be pressed, Beenden can, and ends the program",
          DuringTheCountdown, way)
{
    ProgramWindows program;
    // Queued first, so the focus is checked in the running window before any key arrives. Enter
    // and Space depend on it, as they press the focused button.
    program.Set->Post([&] { CHECK(Form3->Button2->Focused()); });
    // One tick leaves the caption at "9 Sekunden", so the countdown is still going when the keys
    // arrive.
    program.Set->PostTick(*Form3->Timer1);
    // Must have no effect: the caption gets its "&O" only at the tenth tick. If this key started
    // the test, the check below that Form1 was never shown would fail.
    program.Set->PostKey(*Form3, { 'O', 0 }, { U'o', 0 }); // no accelerator yet
    program.Set->PostKey(*Form3, way.down, way.typed);
    program.Run();
    CHECK(program.Ended());
    CHECK_EQ(program.Set->PartOf(*Form1).TimesShown, 0);
    CHECK(program.Set->BoxesShown.empty());
}

const TKeyWay AfterTheCountdown[] = {
    { "'o'", { 'O', 0 }, { U'o', 0 } },
    { "Enter", { vkReturn, 0 }, { U'\r', 0 } },
    { "Space", { vkSpace, 0 }, { U' ', 0 } },
};

TEST_ROWS("after the countdown 'o', Enter or Space start the test: the start window hides, the test runs",
          AfterTheCountdown, way)
{
    ProgramWindows program;
    // Ten ticks finish the countdown, so the button is enabled, focused and captioned "&OK" when
    // the key arrives.
    for (int tick = 0; tick < 10; ++tick)
        program.Set->PostTick(*Form3->Timer1);
    program.Set->PostKey(*Form3, way.down, way.typed);
    // Runs inside the modal run of Form1 that the key has started. Closing Form1 at the end is
    // what lets Run() return.
    program.Set->Post([&] {
        CHECK(!program.Set->PartOf(*Form3).Visible);
        CHECK(program.Set->PartOf(*Form1).Visible);
        CHECK(program.Set->PartOf(*Form1).Maximized);
        CHECK(program.Application->ModalRuns().Innermost() == &program.Set->PartOf(*Form1));
        Form1->Close();
    });
    program.Run();
    CHECK(program.Ended());
    // Once, from the start of the program: the window did not come back after the test.
    CHECK_EQ(program.Set->PartOf(*Form3).TimesShown, 1);
}

TEST_CASE("the Ja button jumps by 29 and 23 per movement over it, Top past 400 and Left past 600 come back")
{
    // The button starts at Left 24 and Top 72. After 14 jumps Left is 24 + 14 * 29 = 430 and Top
    // 72 + 14 * 23 = 394. The 15th would put Top at 417, past 400, so it becomes 51; the 20th
    // would put Left at 604, past 600, so it becomes 10.
    const struct {
        int jumps;
        int left;
        int top;
    } rows[] = {
        { 1, 53, 95 },   { 2, 82, 118 },   { 14, 430, 394 }, { 15, 459, 51 },
        { 16, 488, 74 }, { 19, 575, 143 }, { 20, 10, 166 },  { 21, 39, 189 },
    };
    ProgramWindows program;
    program.PostStartTheTest();
    // Counts across the rows, as the jumps add up: the row for 14 posts 12 more after the 2
    // already queued.
    int jumps = 0;
    for (const auto& row : rows) {
        for (; jumps < row.jumps; ++jumps)
            program.PostPointerOnto(*Form1->Button1);
        // The row is copied into the closure, which runs in Run() after this loop is over.
        program.Set->Post([&, row] {
            const std::string name = "after " + std::to_string(row.jumps) + " jumps";
            CHECK_EQ(Form1->Button1->Left(), row.left, name);
            CHECK_EQ(Form1->Button1->Top(), row.top, name);
        });
    }
    program.Set->Post([&] {
        // Top comes back below the panel: its Top and Height, and 10.
        CHECK_EQ(Form1->Panel1->Top() + Form1->Panel1->Height() + 10, 51);
        Form1->Close();
    });
    program.Run();
    CHECK(program.Ended());
}

TEST_CASE("NEIN three times: two refusals each time, then the last word, and the program ends")
{
    ProgramWindows program;
    program.PostStartTheTest();
    // The first two presses draw two boxes each and need two answers; the third needs one, because
    // the program ends with the last word.
    for (int press = 0; press < 2; ++press) {
        program.Set->PostClick(*Form1->Button2);
        program.Set->PostAnswer(mrOk);
        program.Set->PostAnswer(mrOk);
    }
    program.Set->PostClick(*Form1->Button2);
    program.Set->PostAnswer(mrOk);
    program.Run();
    CHECK(program.Ended());
    CHECK((program.Set->BoxesShown
           == std::vector<std::string> { fake::FirstNo, fake::SecondNo, fake::FirstNo, fake::SecondNo,
                                         fake::LastNo }));
    // The two boxes after the last word were opened after termination: made, never seen.
    CHECK_EQ(program.Set->BoxesMade, 7);
    // The test window's close handler is not called on this path: nothing closed it.
    CHECK_EQ(std::count(program.Set->Log.begin(), program.Set->Log.end(),
                        std::string("run ended by termination Form1")),
             1);
    CHECK_EQ(program.Set->PartOf(*Form3).TimesShown, 1);
}

TEST_CASE("'n', 'N' and Alt+N count as NEIN")
{
    ProgramWindows program;
    program.PostStartTheTest();
    // Both are typed with the key 'N'; the shift state is reused for the key going down, so the
    // two halves of a press agree.
    const TKeyChar keys[] = { { U'n', 0 }, { U'N', ssShift } };
    for (const TKeyChar key : keys) {
        program.Set->PostKey(*Form1, { 'N', key.Shift }, key);
        program.Set->PostAnswer(mrOk);
        program.Set->PostAnswer(mrOk);
    }
    // The third NEIN, hence a single answer. The last word appears only if all three ways were
    // counted.
    program.Set->PostKey(*Form1, { 'N', ssAlt }, { U'n', ssAlt });
    program.Set->PostAnswer(mrOk);
    program.Run();
    CHECK(program.Ended());
    CHECK_EQ(Shown(program, fake::LastNo), 1);
}

const struct {
    TKeyDown down;
    TKeyChar typed;
} AltB { { 'B', ssAlt }, { U'b', ssAlt } };

// Each entry only queues its input; nothing happens until Run() handles it in the test window.
const struct {
    const char* row;
    std::function<void(ProgramWindows&)> leave;
} WaysOut[] = {
    { "Alt+B, the menu's Beenden",
      [](ProgramWindows& program) { program.Set->PostKey(*Form1, AltB.down, AltB.typed); } },
    { "the window system's close request",
      [](ProgramWindows& program) { program.Set->PostCloseRequest(*Form1); } },
    { "'m', Space, Yes to the congratulation",
      [](ProgramWindows& program) {
          // 'm' gives the Ja button the focus, and Space then presses it, which opens the
          // congratulation.
          program.Set->PostKey(*Form1, { 'M', 0 }, { U'm', 0 });
          program.Set->PostKey(*Form1, { vkSpace, 0 }, { U' ', 0 });
          program.Set->PostAnswer(mrYes);
      } },
    { "a click on Ja and Yes",
      [](ProgramWindows& program) {
          // The click reaches the button directly, so no 'm' is needed before it.
          program.Set->PostClick(*Form1->Button1);
          program.Set->PostAnswer(mrYes);
      } },
};

TEST_ROWS("every way out of the test window ends the program, the start window never comes back", WaysOut,
          way)
{
    ProgramWindows program;
    program.PostStartTheTest();
    way.leave(program);
    program.Run();
    CHECK(program.Ended());
    CHECK_EQ(program.Set->PartOf(*Form3).TimesShown, 1);
    // The run ended by its close, whose handler closed the start window.
    CHECK_EQ(std::count(program.Set->Log.begin(), program.Set->Log.end(), std::string("run ended Form1")), 1);
}

TEST_CASE("No to the congratulation leaves everything as it was")
{
    ProgramWindows program;
    program.PostStartTheTest();
    program.Set->PostKey(*Form1, { 'M', 0 }, { U'm', 0 });
    // Enter works here because 'm' has focused the Ja button; without a focused button it is
    // refused, as the key filter's table shows.
    program.Set->PostKey(*Form1, { vkReturn, 0 }, { U'\r', 0 });
    program.Set->PostAnswer(mrNo);
    // Stands behind the answer, so the box has closed by now and the test window is running again.
    program.Set->Post([&] {
        CHECK(!program.Application->Terminated());
        // 24 is the button's starting Left, so it has not jumped.
        CHECK_EQ(Form1->Button1->Left(), 24);
        CHECK(Form1->Button1->Focused());
        CHECK_EQ(Shown(program, fake::Congratulation), 1);
        Form1->Close();
    });
    program.Run();
}

const struct {
    const char* row;
    TKeyDown down;
    TKeyChar typed;
    // Also decides whether an answer is queued, as a box appears only for a refused key.
    int refusals;
} Filtered[] = {
    { "'M'", { 'M', ssShift }, { U'M', ssShift }, 1 },
    { "'m'", { 'M', 0 }, { U'm', 0 }, 0 },
    { "Space", { vkSpace, 0 }, { U' ', 0 }, 0 },
    { "'x'", { 'X', 0 }, { U'x', 0 }, 1 },
    { "Escape", { vkEscape, 0 }, { 27, 0 }, 1 },
    { "Enter with no focused button", { vkReturn, 0 }, { U'\r', 0 }, 1 },
};

TEST_ROWS("the key filter: 'M' is refused, 'm' and Space draw nothing", Filtered, key)
{
    ProgramWindows program;
    program.PostStartTheTest();
    program.Set->PostKey(*Form1, key.down, key.typed);
    if (key.refusals)
        program.Set->PostAnswer(mrOk);
    program.Set->Post([] { Form1->Close(); });
    program.Run();
    CHECK_EQ(Shown(program, fake::Refusal), key.refusals);
    // The total equals the refusals, so no box with another text appeared either.
    CHECK_EQ(int(program.Set->BoxesShown.size()), key.refusals);
}

TEST_CASE("the about window: Info opens it over the test window, a click on it closes it, nothing changes")
{
    ProgramWindows program;
    program.PostStartTheTest();
    // Sets up a state worth keeping, the focus on Ja and one jump, to 24 + 29 = 53, which must
    // still hold after the about window closes.
    program.Set->PostKey(*Form1, { 'M', 0 }, { U'm', 0 });
    program.PostPointerOnto(*Form1->Button1);
    program.Set->PostKey(*Form1, { 'I', ssAlt }, { U'i', ssAlt });
    // Runs in the modal run of Form2, which lies over that of Form1. Clicked() ends the inner run,
    // so the next closure runs in that of Form1 again.
    program.Set->Post([&] {
        CHECK(program.Application->ModalRuns().Innermost() == &program.Set->PartOf(*Form2));
        CHECK(program.Application->ModalRuns().Blocked(&program.Set->PartOf(*Form1)));
        Form2->Clicked();
    });
    program.Set->Post([&] {
        CHECK(!program.Set->PartOf(*Form2).Visible);
        CHECK(program.Application->ModalRuns().Innermost() == &program.Set->PartOf(*Form1));
        CHECK_EQ(Form1->Button1->Left(), 53);
        CHECK(Form1->Button1->Focused());
        Form1->Close();
    });
    program.Run();
    CHECK(program.Ended());
}

NEUTRAL_TEST_MAIN
