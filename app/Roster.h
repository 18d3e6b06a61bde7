#pragma once

namespace ui {
class TApplication;
}

// Start-up up to the event loop: the application title, then the three windows in their
// order. The start window, created first, becomes the main window and arms its countdown.
void CreateWindows(ui::TApplication& Application);
