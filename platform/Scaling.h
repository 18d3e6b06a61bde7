#pragma once

// The units of a design and of a handler, on each window system, and the one scaling of a
// design to the screen it appears on.
//
// A design counts pixels of a 96-dpi screen. A window is created at the design's size times
// the screen's scale, exactly once; the numbers a handler reads and writes afterwards (a
// button's Left and Top, a jump of 29 to the right) are never scaled again. What one of those
// pixels is depends on the window system:
//
//  - X11: device pixels. The desktop's scale reaches a program as the font resolution
//    (Xft.dpi: 96 at 1, 144 at 1.5, 192 at 2), and X11 places and sizes windows in device
//    pixels. A toolkit's own high-DPI scaling stays off, so a pixel the layer sets is a pixel on
//    the screen, as on the classic desktop, where coordinates count real pixels at any density;
//    the design is scaled by Xft.dpi / 96 when the window is created.
//  - Wayland: logical pixels. A program sees nothing else: the compositor places and sizes
//    surfaces in logical pixels and applies the output scale itself, as a classic program's
//    coordinates on a scaled screen count 96-dpi pixels. The design scale here is the font
//    resolution, 96 unless set otherwise, so a design is not scaled a second time; the toolkit
//    renders the window at the output's scale (its device pixel ratio), so text stays sharp.
//  - Windows: device pixels, as on X11; the density is the monitor's (96 at 100 %, 144 at
//    150 %). A window is scaled by the density of the monitor it is on, and again when Windows
//    moves it to a monitor of another density (WM_DPICHANGED, TForm::DensityChanged): the
//    design's share is scaled anew, what handlers added stays.
//  - Any other platform (offscreen in tests): as X11, by its font resolution.
//
// The toolkit reports the screen's density (TWidgetset::ScreenDensity); the arithmetic is here.

#include "Types.h"

namespace ui {
struct TScreenDensity;
}

namespace ui::scaling {

// Designs are laid out for a window-font text height of 13 pixels.
inline constexpr int DesignTextHeight = 13;

// Scales a design's numbers by Numerator / Denominator, rounded to the nearest pixel.
struct TDesignScale {
    int Numerator = 96;
    int Denominator = 96;

    int operator()(int designValue) const { return MulDiv(designValue, Numerator, Denominator); }
};

// The scale of a design on a screen of this density: the font resolution against the design's
// 96. The device pixel ratio is the window system's (Wayland's output scale), which draws the
// window at it itself: counting it here would scale a design twice.
TDesignScale DesignScale(const TScreenDensity& density);

// The scale for a window created now, on the application's screen.
TDesignScale DesignScale();

} // namespace ui::scaling
