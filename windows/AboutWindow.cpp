/*
 * Builds the small information window from a constant design and closes it on a click. The design
 * names its click handler by a string, the constructor ties that string to FormClick, and
 * FormClick closes the form. Only the form names a handler; the four labels have none.
 */
#include "AboutWindow.h"

using namespace ui;

TForm2* Form2 = nullptr;

namespace {

constexpr TFont Tahoma11 { .Name = "Tahoma", .Height = 11, .Color = clBlack };

const TFormDesign Design {
    .Name = "Form2",
    .Caption = "Über Grübelcheck...",
    .Left = 203,
    .Top = 150,
    .Width = 258,
    .Height = 158,
    .Position = poDesigned,
    .BorderStyle = bsSizeable,
    .BorderIcons = {},
    .Font = { .Name = "MS Sans Serif", .Height = 11, .Color = clWindowText },
    .OnClick = "FormClick",
    .Components = {
        { .Name = "Label1", .Kind = TKind::Label, .Left = 8, .Top = 8, .Width = 87, .Height = 13,
          .Caption = "Grübelcheck 1.0", .Font = Tahoma11 },
        { .Name = "Label2", .Kind = TKind::Label, .Left = 8, .Top = 32, .Width = 96, .Height = 13,
          .Caption = "Grübelcheck-Team", .Font = Tahoma11 },
        { .Name = "Label3", .Kind = TKind::Label, .Left = 8, .Top = 56, .Width = 181, .Height = 13,
          .Caption = "Gemacht 2026 in Deutschland", .Font = Tahoma11 },
        { .Name = "Label4", .Kind = TKind::Label, .Left = 8, .Top = 96, .Width = 229, .Height = 19,
          .Caption = "Grübelcheck ist freeware!", .Font = { .Name = "Tahoma", .Height = 16, .Bold = true, .Color = clBlack } },
    },
};

} // namespace

TForm2::TForm2()
    : TForm(Design, { { "FormClick", [this] { FormClick(); } } })
{
    // Each string must match a component's .Name in Design. The class gives these pointers no
    // initial value, so they are unusable before these calls.
    Field(Label1, "Label1");
    Field(Label2, "Label2");
    Field(Label3, "Label3");
    Field(Label4, "Label4");
}

void TForm2::FormClick()
{
    Close();
}
