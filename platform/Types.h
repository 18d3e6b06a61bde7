#pragma once

// The vocabulary of window designs: the values a design table and a handler may name.

namespace ui {

enum TAlign { alNone, alTop, alClient };
enum TAlignment { taLeftJustify, taCenter };
enum TBevelCut { bvNone, bvLowered, bvRaised };
enum TBevelShape { bsBox, bsTopLine };
enum TBorderStyle { bsNone, bsSingle, bsSizeable };
enum TPosition { poDesigned, poScreenCenter };
enum TWindowState { wsNormal, wsMaximized };
enum TCloseAction { caNone, caHide };
enum TModalResult { mrNone, mrOk, mrCancel, mrYes, mrNo };
enum TMsgButtons { mbOK, mbYesNo };

enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
using TBorderIcons = unsigned;
inline constexpr TBorderIcons AllBorderIcons = biSystemMenu | biMinimize | biMaximize;

// Named colours. The system colours follow the classic palette of the look.
enum TColor { clDefault, clBlack, clWindowText, clBtnFace };

// A font as a design gives it: face, character height in pixels at 96 dpi, weight and colour.
// An empty face means "the parent's font".
struct TFont {
    const char* Name = nullptr;
    int Height = 0;
    bool Bold = false;
    TColor Color = clWindowText;
};

// A point and a rectangle in pixels, Top growing downwards.
struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TRect&) const = default;
    bool Contains(TPoint point) const
    {
        return point.X >= Left && point.X < Left + Width && point.Y >= Top && point.Y < Top + Height;
    }
};

// Space a container keeps around its client area: a menu bar, a border.
struct TInsets {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// Scales a design value by Numerator / Denominator, rounded to the nearest pixel.
constexpr int MulDiv(int Value, int Numerator, int Denominator)
{
    const long long product = static_cast<long long>(Value) * Numerator;
    const long long half = Denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / Denominator : (product - half) / Denominator);
}

} // namespace ui
