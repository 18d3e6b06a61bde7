// Scaling arithmetic, the classic frame's sizes, alignment and centring, over the fake
// realisation at several screen densities.

#include "Check.h"

#include "fake/FakeProgram.h"
#include "fake/ProgramWindows.h"

#include "platform/Form.h"
#include "platform/Frame.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/Scaling.h"

using namespace ui;
using fake::FakeWidgetset;
using fake::ProgramWindows;

namespace {

auto Density(int fontDpi, bool ownFrames = false)
{
    // Captures by copy, since the parameters are gone when the returned function is called on the
    // widget set.
    return [=](FakeWidgetset& set) {
        set.Density = { fontDpi };
        set.OwnFrames = ownFrames;
    };
}

// A window of a design that a case makes.
class TDesignedForm : public TForm {
public:
    // The base receives the design itself, and the component list passed with it is empty. The
    // menu case declares its design before the form, so the design outlives the form.
    explicit TDesignedForm(const TFormDesign& design)
        : TForm(design, {})
    {
    }
};

} // namespace

TEST_CASE("MulDiv rounds to the nearest pixel, halves away from zero")
{
    // Halves are the rows that matter: 13 * 144 / 96 is 19.5 and gives 20, and -29 * 144 / 96 is
    // -43.5 and gives -44. Truncation would give 19 and -43, and rounding halves up would give -43
    // too.
    const struct {
        int value, numerator, denominator, result;
    } rows[] = {
        { 13, 96, 96, 13 }, { 13, 144, 96, 20 }, { 19, 144, 96, 29 },   { 11, 192, 96, 22 },
        { 1, 3, 2, 2 },     { -1, 3, 2, -2 },    { -29, 144, 96, -44 }, { 0, 144, 96, 0 },
    };
    for (const auto& row : rows)
        CHECK_EQ(MulDiv(row.value, row.numerator, row.denominator), row.result,
                 std::to_string(row.value) + "*" + std::to_string(row.numerator) + "/"
                     + std::to_string(row.denominator));
}

TEST_CASE("the design scales once: by the font resolution, never by the device pixel ratio")
{
    const struct {
        const char* row;
        TScreenDensity density;
        // 13 times the font resolution over 96. At 144 dpi that is 19.5, so this row also pins the
        // rounding to 20.
        int scaled13;
    } rows[] = {
        { "96 dpi", { 96 }, 13 },
        { "144 dpi", { 144 }, 20 },
        { "192 dpi", { 192 }, 26 },
    };
    for (const auto& row : rows)
        CHECK_EQ(scaling::DesignScale(row.density)(13), row.scaled13, row.row);
}

TEST_CASE("a window is created at its design times the scale, once, handlers' numbers are not scaled")
{
    const struct {
        const char* row;
        int fontDpi;
        // Doubled so that an integer could also hold a half step such as 1.5.
        int factorTimes2; // the scale, doubled
    } rows[] = {
        { "1x", 96, 2 },
        { "2x by the font resolution", 192, 4 },
    };
    for (const auto& row : rows) {
        ProgramWindows program(Density(row.fontDpi));
        // Exact for these rows, because both factors are even: 403 * 4 / 2 is 806 with no
        // remainder lost.
        const auto scaled = [&](int value) { return value * row.factorTimes2 / 2; };
        CHECK_EQ(Form3->Width(), scaled(403), row.row);
        CHECK_EQ(Form3->Height(), scaled(229), row.row);
        CHECK_EQ(Form3->Button1->Left(), scaled(112), row.row);
        CHECK_EQ(Form3->Button1->Width(), scaled(83), row.row);
        CHECK_EQ(program.Set->PartOf(*Form3->Button1).FontHeight, scaled(11), row.row);
        CHECK_EQ(Form1->Button1->Left(), scaled(24), row.row);
        // A handler's jump is 29 whatever the scale.
        Form1->Button1->SetLeft(Form1->Button1->Left() + 29);
        // At 2x the button goes from 48 to 77. Had the handler's step been scaled as well, it
        // would stand at 106.
        CHECK_EQ(Form1->Button1->Left(), scaled(24) + 29, row.row);
    }
}

TEST_CASE("a change of density scales the design's share anew, what handlers added stays, labels fit "
          "their text")
{
    const struct {
        const char* row;
        int fromDpi, toDpi;
        // The label's expected width after the change. Coming from 192 dpi, the design's 87 had
        // become 174 and the text had widened it to 192, which is 18 more. At 144 dpi the design's
        // share is 131, and with those 18 kept it is 149, one more than the 148 the text needs.
        int label1; // "Grübelcheck 1.0", 87 wide in the design: its text 96 wide at 96 dpi
    } rows[] = {
        { "96 to 192 dpi: the label's text grows past its scaled width", 96, 192, 192 },
        { "96 to 144 dpi", 96, 144, 148 },
        { "192 to 144 dpi: the label keeps its scaled width, wider than its text", 192, 144, 149 },
        { "the same density: nothing changes", 144, 144, 148 },
    };
    for (const auto& row : rows) {
        ProgramWindows program(Density(row.fromDpi));
        // Gives the expected values straight from the design's numbers, not from the sizes at the
        // old density, so a rounding error carried over from the first scale would show up.
        const scaling::TDesignScale to { row.toDpi, 96 };
        // Comes before the change of density because the label widths expected below hold for a
        // shown window.
        Form3->Show();
        // Moves the button as a handler would, away from its designed place, so that the two
        // shares of its position can be told apart after the change.
        Form1->Button1->SetLeft(Form1->Button1->Left() + 29);
        Form1->Button1->SetTop(Form1->Button1->Top() + 23);
        // Each window is told of the new density by its own call.
        Form3->DensityChanged({ row.toDpi });
        Form1->DensityChanged({ row.toDpi });
        CHECK_EQ(Form3->Width(), to(403), row.row);
        CHECK_EQ(Form3->Height(), to(229), row.row);
        CHECK_EQ(Form3->Button1->Left(), to(112), row.row);
        CHECK_EQ(Form3->Button1->Width(), to(83), row.row);
        CHECK_EQ(program.Set->PartOf(*Form3->Button1).FontHeight, to(11), row.row);
        // The jump of 29 and 23 is the handler's: it is not scaled.
        CHECK_EQ(Form1->Button1->Left(), to(24) + 29, row.row);
        CHECK_EQ(Form1->Button1->Width(), to(33), row.row);
        // A label of a shown window fits its text in the new font.
        CHECK_EQ(Form3->Label1->Width(), row.label1, row.row);
        // The window system's side must have the new width too, not just the control.
        CHECK_EQ(program.Set->PartOf(*Form3->Label1).Bounds.Width, row.label1, row.row);
    }
}

TEST_CASE("the classic frame: border and caption per style, scaled")
{
    const struct {
        const char* row;
        TBorderStyle style;
        int dpi;
        bool maximized;
        // Left, top, right, bottom. The top is the border plus a caption of 19: 3 + 19 = 22 for a
        // single border. At 1.5x the sizeable border of 4 becomes 6 and the caption 28.5 rounds to
        // 29, together 35. Maximised, the border goes and the 19 stays.
        TInsets insets;
    } rows[] = {
        { "single", bsSingle, 96, false, { 3, 22, 3, 3 } },
        { "sizeable", bsSizeable, 96, false, { 4, 23, 4, 4 } },
        { "none", bsNone, 96, false, { 0, 0, 0, 0 } },
        { "single at 2x", bsSingle, 192, false, { 6, 44, 6, 6 } },
        { "sizeable at 1.5x", bsSizeable, 144, false, { 6, 35, 6, 6 } },
        { "maximised: the title bar only", bsSingle, 96, true, { 0, 19, 0, 0 } },
    };
    for (const auto& row : rows) {
        const TInsets insets = ClassicFrame(row.style, { row.dpi, 96 }, row.maximized);
        CHECK_EQ(insets.Left, row.insets.Left, row.row);
        CHECK_EQ(insets.Top, row.insets.Top, row.row);
        CHECK_EQ(insets.Right, row.insets.Right, row.row);
        CHECK_EQ(insets.Bottom, row.insets.Bottom, row.row);
    }
}

TEST_CASE(
    "an outer size takes the scaled frame from the scaled outer size, the program's own frame lies inside")
{
    const struct {
        const char* row;
        int dpi;
        bool ownFrames;
        // With the window manager's frame, the size left after taking the frame off: 258 - 4 - 4 =
        // 250 and 158 - 23 - 4 = 131. At 2x both the outer size and the frame double before the
        // subtraction: 516 - 16 = 500. The program's own frame is part of the window, so nothing
        // is taken off.
        int width, height;
    } rows[] = {
        // The about window: 258 x 158 with a sizeable frame (4, and a caption of 19).
        { "1x, the window manager's frame", 96, false, 250, 131 },
        { "2x, the window manager's frame", 192, false, 500, 262 },
        { "1x, the program's own frame", 96, true, 258, 158 },
        { "2x, the program's own frame", 192, true, 516, 316 },
    };
    for (const auto& row : rows) {
        ProgramWindows program(Density(row.dpi, row.ownFrames));
        CHECK_EQ(Form2->Width(), row.width, row.row);
        CHECK_EQ(Form2->Height(), row.height, row.row);
    }
}

TEST_CASE("aligned controls have their size from the start, before the window is first shown")
{
    ProgramWindows program;
    // Makes sure that the sizes checked next cannot come from showing the window.
    CHECK(!program.Set->PartOf(*Form3).Visible);
    CHECK_EQ(Form3->Panel1->Width(), 403);
    CHECK_EQ(Form3->Panel1->Height(), 229);
    CHECK_EQ(program.Set->PartOf(*Form3->Panel1).Bounds.Width, 403);
    CHECK_EQ(Form1->Panel1->Width(), 427);
    CHECK_EQ(Form1->Label1->Width(), 427);
    CHECK_EQ(program.Set->PartOf(*Form1->Label1).Bounds.Width, 427);
    // The window maximised: the aligned controls follow its width.
    program.Set->Post([] { Form1->Close(); });
    // Returns only because the close was posted beforehand; with no event waiting, the fake's loop
    // throws.
    Form1->ShowModal();
    CHECK_EQ(Form1->Panel1->Width(), program.Set->Work.Width);
    CHECK_EQ(Form1->Label1->Width(), program.Set->Work.Width);
}

TEST_CASE("a menu bar comes on top of a designed client area, and takes its room from a designed outer size")
{
    // Sets either the client size or the outer size to 300 x 200 and leaves the other pair at its
    // defaults, since that choice decides where the bar's room comes from.
    const auto design = [](bool clientSize, bool menu) {
        TFormDesign form { .Name = "Menu", .Caption = "Menü", .BorderStyle = bsSingle, .Components = {} };
        (clientSize ? form.ClientWidth : form.Width) = 300;
        (clientSize ? form.ClientHeight : form.Height) = 200;
        if (menu) {
            // The form names its menu, and the item names that menu as its parent; the names must
            // match.
            form.Menu = "Menu1";
            form.Components
                = { { .Name = "Menu1", .Kind = TKind::MainMenu },
                    { .Name = "Info1", .Kind = TKind::MenuItem, .Parent = "Menu1", .Caption = "&Info" } };
        }
        return form;
    };
    const struct {
        const char* row;
        bool clientSize;
        int grows; // by the fake's bar of 20
    } rows[] = {
        { "client area designed: the window grows by the bar", true, 20 },
        { "outer size designed: the bar takes room inside it", false, 0 },
    };
    for (const auto& row : rows) {
        int heights[2] {};
        for (const bool menu : { false, true }) {
            // A fresh program for each form, so that the window with a menu and the one without
            // start alike.
            fake::FakeProgram program;
            const TFormDesign menuDesign = design(row.clientSize, menu);
            TDesignedForm form(menuDesign);
            form.HandleNeeded();
            form.Show();
            // The bool is the index: 0 without the menu, 1 with it.
            heights[menu] = form.Height();
            CHECK_EQ(program.Set->PartOf(form).Bounds.Height, form.Height(), row.row);
        }
        // Only the difference counts, so the case does not depend on the frame or the caption.
        CHECK_EQ(heights[1] - heights[0], row.grows, row.row);
    }
}

TEST_CASE("the start window is centred on the screen with its frame, its corner never off the screen")
{
    const struct {
        const char* row;
        int dpi;
        bool ownFrames;
        TRect screen;
        // The outer corner, half of what the screen leaves over, rounded down: (1024 - 409) / 2
        // gives 307 and (768 - 254) / 2 gives 257. At 2x the program's own frame doubles too, so
        // the outer size is 818 x 508 and the corner 103, 130. On the 800 wide screen the left
        // would be -6 and is held at 0.
        int left, top;
    } rows[] = {
        // 403 x 229 and a single frame of 3 and 19: outer 409 x 254 on 1024 x 768.
        { "1x, the window manager's frame", 96, false, { 0, 0, 1024, 768 }, 307, 257 },
        { "1x, the program's own frame", 96, true, { 0, 0, 1024, 768 }, 307, 257 },
        // The window manager draws its frame at its own size, whatever the design's scale.
        { "2x, the window manager's frame", 192, false, { 0, 0, 1024, 768 }, 106, 142 },
        { "2x, the program's own frame", 192, true, { 0, 0, 1024, 768 }, 103, 130 },
        // 806 x 458, outer 812 x 483: wider than an 800 x 600 screen, so its left edge stays on it.
        { "2x, wider than the screen", 192, false, { 0, 0, 800, 600 }, 0, 58 },
    };
    for (const auto& row : rows) {
        ProgramWindows program([&row](FakeWidgetset& set) {
            Density(row.dpi, row.ownFrames)(set);
            set.Screen = row.screen;
            // The work area is 28 lower than the screen so that the two can be told apart: centred
            // in it, the first row's top would be 243 and not 257.
            set.Work = { row.screen.Left, row.screen.Top, row.screen.Width, row.screen.Height - 28 };
        });
        Form3->Show();
        CHECK_EQ(Form3->Left(), row.left, row.row);
        CHECK_EQ(Form3->Top(), row.top, row.row);
        CHECK_EQ(program.Set->PartOf(*Form3).Bounds.Left, row.left, row.row);
    }
}

NEUTRAL_TEST_MAIN
