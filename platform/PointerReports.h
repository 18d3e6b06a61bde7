#pragma once

// Pointer movements as the classic desktop reports them. There a control hears of the pointer
// not only when the pointer moves, but also when what lies under a resting pointer changes:
// the control, or the window around it, moved, resized, shown or hidden. And a press where no
// movement was reported first (a tap, a pen, a pointer placed by another program) arrives as a
// movement to that point and then the press. Qt does neither, so the layer adds both here.

class QWidget;

namespace ui::pointer {

// A top-level window of the layer: the pointer input it receives, and its own changes.
void WatchWindow(QWidget& window);

// A control that takes pointer movements: it is told of a resting pointer that comes to lie
// over it, once per change, through the event loop.
void WatchControl(QWidget& control);

} // namespace ui::pointer
