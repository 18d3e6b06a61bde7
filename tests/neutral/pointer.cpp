// The pointer reports, over the fake realisation: what a control hears of a pointer that rests
// while the control or its window changes.

#include "Check.h"

#include "fake/FakeProgram.h"

#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/PointerReports.h"

using namespace ui;
using fake::FakeProgram;

namespace {

const TFormDesign MainDesign {
    .Name = "Main",
    .Caption = "Haupt",
    .Left = 100,
    .Top = 100,
    .ClientWidth = 300,
    .ClientHeight = 200,
    .Components = {
        { .Name = "Jumper", .Kind = TKind::Button, .Left = 10, .Top = 10, .Width = 40, .Height = 40, .Caption = "Ja" },
    },
};

const TFormDesign OtherDesign {
    .Name = "Other",
    .Caption = "Neben",
    .Left = 600,
    .Top = 100,
    .ClientWidth = 100,
    .ClientHeight = 100,
    .Components = {},
};

struct TMain : TForm {
    TMain()
        : TForm(MainDesign, {})
    {
        Field(Jumper, "Jumper");
        Jumper->OnMouseMove = [this] { ++moves; };
    }
    TButton* Jumper;
    int moves { 0 };
};

struct TOther : TForm {
    TOther()
        : TForm(OtherDesign, {})
    {
    }
};

// The main window shown at 100,100, its button at 110,110 on the screen, 40 square.
struct Pointer : FakeProgram {
    Pointer()
    {
        Application->CreateForm(Main);
        Application->CreateForm(Other);
        Main->Show();
        Set->Drain();
    }
    TPointerReports& Reports() const { return Application->PointerReports(); }

    TMain* Main { nullptr };
    TOther* Other { nullptr };
};

constexpr TPoint OverTheButton { 130, 130 };
constexpr TPoint BesideTheButton { 200, 130 };

} // namespace

TEST_CASE("a movement over the control is reported, the same control, place and pointer never twice")
{
    Pointer program;
    program.Set->PostPointerMove(OverTheButton);
    program.Set->Drain();
    CHECK_EQ(program.Main->moves, 1);
    // Something else changes; the pointer and the control are where they were.
    program.Reports().Changed();
    program.Set->Drain();
    CHECK_EQ(program.Main->moves, 1);
}

TEST_CASE("a control that comes under a resting pointer hears of it once per change, through the loop")
{
    Pointer program;
    program.Set->PostPointerMove(BesideTheButton);
    program.Set->Drain();
    CHECK_EQ(program.Main->moves, 0);
    // Two changes before the loop comes round: one report, and none from inside the change.
    program.Main->Jumper->SetLeft(80);
    program.Main->Jumper->SetLeft(90);
    CHECK_EQ(program.Main->moves, 0);
    program.Set->Drain();
    CHECK_EQ(program.Main->moves, 1);
    // Moved again, still under the pointer: a new place is news.
    program.Main->Jumper->SetTop(15);
    program.Set->Drain();
    CHECK_EQ(program.Main->moves, 2);
}

TEST_CASE("nothing while a mouse button is held")
{
    Pointer program;
    program.Set->PostPointerMove(BesideTheButton);
    program.Set->Drain();
    program.Set->ButtonHeld = true;
    program.Main->Jumper->SetLeft(90);
    program.Set->Drain();
    CHECK_EQ(program.Main->moves, 0);
}

TEST_CASE("nothing for a window that a modal run blocks")
{
    Pointer program;
    program.Set->PostPointerMove(BesideTheButton);
    program.Set->Post([&] {
        program.Main->Jumper->SetLeft(90);
        // Behind the check that the move posted.
        program.Set->Post([&] {
            CHECK_EQ(program.Main->moves, 0);
            program.Other->Close();
        });
    });
    program.Other->ShowModal();
    CHECK_EQ(program.Main->moves, 0);
    // Once the run is over, the next change is reported.
    program.Main->Jumper->SetLeft(91);
    program.Set->Drain();
    CHECK_EQ(program.Main->moves, 1);
}

TEST_CASE("what hid and shows again under the resting pointer is news again")
{
    Pointer program;
    program.Set->PostPointerMove(OverTheButton);
    program.Set->Drain();
    program.Main->Jumper->SetVisible(false);
    program.Set->Drain();
    program.Main->Jumper->SetVisible(true);
    program.Set->Drain();
    CHECK_EQ(program.Main->moves, 2);
}

TEST_CASE("a pointer that left the windows is not resting over anything")
{
    Pointer program;
    program.Set->PostPointerMove(BesideTheButton);
    program.Set->Drain();
    program.Reports().PointerLeft();
    program.Main->Jumper->SetLeft(90);
    program.Set->Drain();
    CHECK_EQ(program.Main->moves, 0);
}

TEST_CASE("a press where the pointer was not known to be comes after a movement to it")
{
    const struct {
        const char* row;
        bool known;
        TPoint before;
        TPoint press;
        bool moveFirst;
    } rows[] = {
        { "nothing known yet", false, {}, { 5, 5 }, true },
        { "known elsewhere", true, { 1, 2 }, { 5, 5 }, true },
        { "known there", true, { 5, 5 }, { 5, 5 }, false },
    };
    for (const auto& row : rows) {
        Pointer program;
        if (row.known)
            program.Reports().PointerAt(row.before);
        CHECK_EQ(program.Reports().Pressed(row.press), row.moveFirst, row.row);
        // Pressed there, it is known there now.
        CHECK(!program.Reports().Pressed(row.press), row.row);
    }
}

NEUTRAL_TEST_MAIN
