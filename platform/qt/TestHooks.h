#pragma once

// What the Qt suites ask of this realisation beyond the layer's own interface: a timer's tick
// on demand, and whether it runs. The program itself never calls these.

namespace ui {
class TTimer;
}

namespace ui::qt {

// One tick of a timer, delivered as the event loop delivers it; a stopped timer gives none.
bool DeliverTick(const TTimer& timer);
// Whether the timer has a Qt timer running.
bool TimerRunning(const TTimer& timer);

} // namespace ui::qt
