#pragma once

// Two windows for the window rules: the first created is the main window, the other is shown
// modally over it. The Qt suite and the neutral one use the same.

#include "platform/Design.h"

namespace designs {

inline const ui::TFormDesign MainDesign {
    .Name = "Main",
    .Caption = "Haupt",
    .ClientWidth = 240,
    .ClientHeight = 80,
    .BorderStyle = ui::bsSingle,
    .Components = {
        { .Name = "Open", .Kind = ui::TKind::Button, .Left = 8, .Top = 8, .Width = 100, .Height = 25, .Caption = "Ö&ffnen" },
    },
};

inline const ui::TFormDesign OtherDesign {
    .Name = "Other",
    .Caption = "Neben",
    .Left = 300,
    .Top = 200,
    .ClientWidth = 200,
    .ClientHeight = 60,
    .Components = {
        { .Name = "Done", .Kind = ui::TKind::Button, .Left = 8, .Top = 8, .Width = 80, .Height = 25, .Caption = "&Fertig" },
    },
};

} // namespace designs
