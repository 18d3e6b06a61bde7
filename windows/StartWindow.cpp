/*
 * Builds the start window, which keeps its button to the test disabled for a countdown of ten
 * timer ticks. The design names its handlers by strings, which the constructor maps to methods.
 * The timer then drives the button's caption and state through one file-wide counter. A click on
 * the enabled button hides this window and runs Form1 modally; the other button closes this one.
 */
#include "StartWindow.h"

#include "TestWindow.h"

#include "platform/Application.h"

#include <string>

using namespace ui;

TForm3* Form3 = nullptr;

namespace {

// Ticks of the countdown so far; it runs once per program run.
int CountdownTicks = 0;

constexpr TFont Tahoma11 { .Name = "Tahoma", .Height = 11, .Color = clBlack };

// Button1 starts disabled with the caption for zero ticks, "10 Sekunden"; a different length of
// countdown needs this caption and both limits in Timer1Timer changed together.
const TFormDesign Design {
    .Name = "Form3",
    .Caption = "Grübelcheck",
    .Left = 176,
    .Top = 108,
    .ClientWidth = 403,
    .ClientHeight = 229,
    .Position = poScreenCenter,
    .BorderStyle = bsSingle,
    .BorderIcons = {},
    .Font = { .Name = "MS Sans Serif", .Height = 11, .Color = clWindowText },
    .Components = {
        { .Name = "Panel1", .Kind = TKind::Panel, .Align = alClient, .TabOrder = 0,
          .BevelOuter = bvLowered, .BorderStyle = bsSingle },
        { .Name = "Label1", .Kind = TKind::Label, .Parent = "Panel1", .Left = 8, .Top = 8, .Width = 87, .Height = 13,
          .Caption = "Grübelcheck 1.0", .Font = Tahoma11 },
        { .Name = "Label2", .Kind = TKind::Label, .Parent = "Panel1", .Left = 8, .Top = 24, .Width = 299, .Height = 13,
          .Caption = "Ein Test Ihrer Intelligenz, gemacht vom Grübelcheck-Team.", .Font = Tahoma11 },
        { .Name = "Label3", .Kind = TKind::Label, .Parent = "Panel1", .Left = 8, .Top = 56, .Width = 361, .Height = 26,
          .Caption = "Sie sollen und dürfen dieses Programm an Freunde/Bekannte weitergeben, solange Sie kein "
                     "Geld dafür verlangen.",
          .Font = Tahoma11, .WordWrap = true },
        { .Name = "Label4", .Kind = TKind::Label, .Parent = "Panel1", .Left = 8, .Top = 96, .Width = 385, .Height = 26,
          .Caption = "Wenn Sie Kritik, Anregungen, Lob oder Ideen für die nächste Version haben, schreiben Sie "
                     "bitte eine eMail an:",
          .Font = Tahoma11, .WordWrap = true },
        { .Name = "Label5", .Kind = TKind::Label, .Parent = "Panel1", .Left = 8, .Top = 128, .Width = 385, .Height = 14,
          .Caption = GRUEBELCHECK_CONTACT, .Font = { .Name = "Tahoma", .Height = 12, .Bold = true, .Color = clBlack },
          .Alignment = taCenter },
        { .Name = "Label6", .Kind = TKind::Label, .Parent = "Panel1", .Left = 8, .Top = 160, .Width = 385, .Height = 19,
          .Caption = "Grübelcheck ist freeware!", .Font = { .Name = "Tahoma", .Height = 16, .Bold = true, .Color = clBlack },
          .Alignment = taCenter },
        { .Name = "Button1", .Kind = TKind::Button, .Parent = "Panel1", .Left = 112, .Top = 192, .Width = 83, .Height = 25,
          .Caption = "10 Sekunden", .Font = Tahoma11, .Enabled = false, .TabOrder = 0, .OnClick = "Button1Click" },
        { .Name = "Button2", .Kind = TKind::Button, .Parent = "Panel1", .Left = 208, .Top = 192, .Width = 81, .Height = 25,
          .Caption = "&Beenden", .Font = Tahoma11, .TabOrder = 1, .OnClick = "Button2Click" },
        { .Name = "Timer1", .Kind = TKind::Timer, .Interval = 1000, .OnTimer = "Timer1Timer" },
        { .Name = "Bevel1", .Kind = TKind::Bevel, .Parent = "Panel1", .Left = 8, .Top = 152, .Width = 385, .Height = 9,
          .Shape = bsTopLine },
    },
};

} // namespace

// The keys must be spelled exactly as in the design's .OnTimer and .OnClick, since the strings are
// the link between the two.
TForm3::TForm3()
    : TForm(Design,
            {
                { "Timer1Timer", [this] { Timer1Timer(); } },
                { "Button1Click", [this] { Button1Click(); } },
                { "Button2Click", [this] { Button2Click(); } },
            })
{
    Field(Panel1, "Panel1");
    Field(Label1, "Label1");
    Field(Label2, "Label2");
    Field(Label3, "Label3");
    Field(Label4, "Label4");
    Field(Label5, "Label5");
    Field(Label6, "Label6");
    Field(Button1, "Button1");
    Field(Button2, "Button2");
    Field(Timer1, "Timer1");
    Field(Bevel1, "Bevel1");
}

// Runs once per tick. Tick 1 gives 10 - 1, "9 Sekunden"; tick 9 gives "1 Sekunden", turned into "1
// Sekunde"; tick 10 skips the number and opens the button.
void TForm3::Timer1Timer()
{
    CountdownTicks = CountdownTicks + 1;
    Button1->Repaint();
    // Stopping the timer keeps the count at 10. The button is enabled before SetFocus, because
    // Windows gives a disabled control no keyboard input.
    if (CountdownTicks == 10) {
        Button1->SetEnabled(true);
        Timer1->SetEnabled(false);
        Button1->SetCaption("&OK");
        Button1->SetFocus();
    }
    if (CountdownTicks < 10)
        Button1->SetCaption(std::to_string(10 - CountdownTicks) + " Sekunden");
    // Reads back the caption set just above and compares the whole text, so a new wording there
    // has to be repeated here.
    if (Button1->Caption() == "1 Sekunden")
        Button1->SetCaption("1 Sekunde");
}

void TForm3::Button1Click()
{
    // Hidden first, because ShowModal returns only when Form1's modal run has ended; nothing here
    // shows this window again afterwards.
    Form3->Hide();
    Form1->ShowModal();
}

void TForm3::Button2Click()
{
    Close();
}
