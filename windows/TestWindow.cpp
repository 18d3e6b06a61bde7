/*
 * Runs a joke quiz in a maximised window whose layout sits in one constant design table. The table
 * names its event handlers as strings, and the constructor ties those strings to member functions
 * and the component pointers to their entries. The Ja button dodges the pointer, while NEIN counts
 * clicks towards a forced end. Closing this window also closes Form3, so that object must exist
 * for as long as the test is open.
 */
#include "TestWindow.h"

#include "AboutWindow.h"
#include "StartWindow.h"

#include "platform/Application.h"

using namespace ui;

TForm1* Form1 = nullptr;

namespace {

// Clicks on "&NEIN" so far; the third ends the program.
int NoClickCount = 0;

const TFormDesign Design {
    .Name = "Form1",
    .Caption = "Grübelcheck",
    .Left = 197,
    .Top = 94,
    .ClientWidth = 427,
    .ClientHeight = 254,
    .BorderStyle = bsSingle,
    .BorderIcons = {},
    .WindowState = wsMaximized,
    .KeyPreview = true,
    .Menu = "MainMenu1",
    .Font = { .Name = "MS Sans Serif", .Height = 11, .Color = clWindowText },
    .OnClose = "FormClose",
    .OnKeyPress = "FormKeyPress",
    .Components = {
        { .Name = "MainMenu1", .Kind = TKind::MainMenu },
        { .Name = "Info1", .Kind = TKind::MenuItem, .Parent = "MainMenu1", .Caption = "&Info", .OnClick = "Info1Click" },
        { .Name = "Beenden1", .Kind = TKind::MenuItem, .Parent = "MainMenu1", .Caption = "&Beenden",
          .OnClick = "Beenden1Click" },
        // Later rows lie above earlier ones: the Ja button passes over the NEIN button.
        { .Name = "Button2", .Kind = TKind::Button, .Left = 248, .Top = 90, .Width = 233, .Height = 151,
          .Caption = "&NEIN", .Font = { .Name = "Tahoma", .Height = 80, .Bold = true, .Color = clBlack },
          .TabOrder = 0, .TabStop = false, .OnClick = "Button2Click" },
        { .Name = "Panel1", .Kind = TKind::Panel, .Left = 0, .Top = 0, .Width = 427, .Height = 41, .Align = alTop,
          .TabOrder = 2, .BevelOuter = bvNone },
        { .Name = "Label1", .Kind = TKind::Label, .Parent = "Panel1", .Left = 0, .Top = 0, .Width = 427, .Height = 33,
          .Align = alTop, .Caption = "Sind Sie intelligent?",
          .Font = { .Name = "Tahoma", .Height = 19, .Bold = true, .Color = clBlack }, .Alignment = taCenter },
        { .Name = "Button1", .Kind = TKind::Button, .Left = 24, .Top = 72, .Width = 33, .Height = 33,
          .Caption = "Ja", .Font = { .Name = "Tahoma", .Height = 11, .Color = clBlack }, .TabOrder = 1,
          .TabStop = false, .OnClick = "Button1Click", .OnMouseMove = "Button1MouseMove" },
    },
};

} // namespace

// Each key here has to match an OnClick, OnMouseMove, OnKeyPress or OnClose string in Design, so
// rename both together.
TForm1::TForm1()
    : TForm(Design,
            {
                { "Button1MouseMove", [this] { Button1MouseMove(); } },
                { "Button1Click", [this] { Button1Click(); } },
                { "Button2Click", [this] { Button2Click(); } },
                { "FormKeyPress", [this](char32_t& Key) { FormKeyPress(Key); } },
                { "Info1Click", [this] { Info1Click(); } },
                { "Beenden1Click", [this] { Beenden1Click(); } },
                { "FormClose", [this](TCloseAction& Action) { FormClose(Action); } },
            })
{
    // The strings are the .Name values from Design; the handlers below use Button1 and Panel1
    // through these pointers.
    Field(MainMenu1, "MainMenu1");
    Field(Info1, "Info1");
    Field(Beenden1, "Beenden1");
    Field(Button2, "Button2");
    Field(Button1, "Button1");
    Field(Panel1, "Panel1");
    Field(Label1, "Label1");
}

// Each move event over the button shifts it 29 right and 23 down, and the two axes wrap
// independently. From the design position 24, 72, the 15th jump gives a top of 417, which wraps to
// 0 + 41 + 10 = 51, just under the panel, while the left edge is 459 and runs on until it passes
// 600.
void TForm1::Button1MouseMove()
{
    Button1->SetLeft(Button1->Left() + 29);
    Button1->SetTop(Button1->Top() + 23);
    if (Button1->Top() > 400)
        Button1->SetTop(Panel1->Top() + Panel1->Height() + 10);
    if (Button1->Left() > 600)
        Button1->SetLeft(10);
}

void TForm1::Button1Click()
{
    // Any answer but yes leaves the test open.
    if (Application->MessageBox(
            "Herzlichen Glückwunsch! Sie haben den Grübelcheck bestanden! Wollen Sie ihn jetzt beenden?",
            mbYesNo)
        == mrYes)
        Close();
}

void TForm1::Button2Click()
{
    // The count lives outside the form, so it carries on if the window is shown again.
    NoClickCount = NoClickCount + 1;
    if (NoClickCount == 3) {
        Application->MessageBox("Es hat keinen Zweck. Geben Sie es auf! Sie sind einfach zu dumm!", mbOK);
        Form3->Close();
        // Closing the main window has terminated the application: the two boxes below close at
        // once, unseen, and the handler returns to the modal run, which has ended.
    }
    Application->MessageBox("Das dachte ich mir!", mbOK);
    Application->MessageBox("Sie haben den Grübelcheck nicht bestanden!", mbOK);
}

// KeyPreview lets the form see keys before the focused control does. Key is never changed, so each
// one still travels on to that control.
void TForm1::FormKeyPress(char32_t& Key)
{
    // Space stays silent because it presses the focused button.
    if (Key == U' ')
        return;
    // Neither button is a tab stop, so this moves the focus to Ja from the keyboard. Only the
    // lower-case letter matches; a capital M gets the message below.
    if (Key == U'm') {
        Button1->SetFocus();
        return;
    }
    Application->MessageBox("Diese Taste tut leider nicht!", mbOK);
}

void TForm1::Info1Click()
{
    Form2->ShowModal();
}

void TForm1::Beenden1Click()
{
    Close();
}

// Both Beenden and a yes after Ja arrive here through Close(). Action is left at its default.
void TForm1::FormClose(TCloseAction&)
{
    Form3->Close();
}
