#pragma once

// The frame the program draws around its own windows where the window system leaves frames to
// the programs (Wayland: client-side decorations, which GNOME and weston always want, and KDE
// and sway accept). A classic frame: a raised border, and a title bar with the caption exactly
// as given and only the buttons that the window's BorderIcons ask for. Dragging the title bar
// moves the window; the border resizes only a sizeable window. Its sizes are the layer's
// (platform/Frame.h). Under X11 the window manager draws the frame, and this is not used.

#include "platform/Types.h"

class QPainter;
class QPoint;
class QWidget;

namespace ui::qt {

class TFrame {
public:
    // `insets`: the frame's share of the window, around the client area and menu bar.
    TFrame(TBorderStyle style, TBorderIcons icons, TInsets insets);

    // Draws the frame and title bar, active or not as the window is.
    void Paint(QPainter& painter, const QWidget& window) const;

    // A press of the left button at this point: the title bar moves the window, the border
    // resizes a sizeable one, a button does its work. False where the frame has nothing there.
    bool Press(QWidget& window, const QPoint& at) const;

    // The pointer's shape over this point: a resize arrow on a sizeable border.
    void ShowCursor(QWidget& window, const QPoint& at) const;

private:
    TBorderStyle m_style;
    TBorderIcons m_icons;
    TInsets m_insets;
    int m_caption { 0 };
};

} // namespace ui::qt
