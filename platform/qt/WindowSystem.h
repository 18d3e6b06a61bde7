#pragma once

// Which window system the program runs on, asked in one place. Wayland differs from X11 in
// what a program may do with its windows:
//  - no program places its own windows, so a window run modally is attached to the window
//    that opened it, and the compositor places it over that one (QtInput.cpp);
//  - a compositor's frame cannot be told to leave out buttons, so the program draws its own
//    frames (QtFrame.h);
//  - a program counts logical pixels, and the compositor applies the output's scale
//    (platform/Scaling.h).

namespace ui::qt {

bool OnWayland();

} // namespace ui::qt
