#pragma once

// The classic frame: a raised border and a title bar. The window system draws it under X11 and
// on Windows; on Wayland the program draws it itself (its realisation does). Its sizes are
// reckoned here alone, at the scale the caller names: the design's for the window's outer size
// and for the frame the program draws; 96 dpi for the window manager's, when a window is
// centred with it.

#include "Scaling.h"
#include "Types.h"

namespace ui {

// Border and caption of a classic frame of that style, scaled. A maximised window keeps its
// title bar; its border lies beyond the screen's edges.
TInsets ClassicFrame(TBorderStyle style, scaling::TDesignScale scale, bool maximized = false);

} // namespace ui
