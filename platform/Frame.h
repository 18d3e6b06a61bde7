#pragma once

// The frame the program draws around its own windows where the window system leaves frames to
// the programs (Wayland: client-side decorations, which GNOME and weston always want, and KDE
// and sway accept). A classic frame: a raised border, and a title bar with the caption exactly
// as given and only the buttons that the window's BorderIcons ask for. Dragging the title bar
// moves the window; the border resizes only a sizeable window. Under X11 the window manager
// draws the frame, and none of this is used.

#include "Scaling.h"
#include "Types.h"

class QPainter;
class QPoint;
class QWidget;

namespace ui {

// Whether windows get the program's own frame: on Wayland, where no protocol asks a
// compositor's frame to leave out buttons.
bool ProgramDrawsFrames();

// Border and caption of a classic frame of that style, in pixels at 96 dpi.
TInsets ClassicFrame(TBorderStyle style);

class TFrame {
public:
    TFrame(TBorderStyle style, TBorderIcons icons, bool maximized, scaling::TDesignScale scale);

    // The frame's share of the window, around the client area and menu bar.
    TInsets Insets() const { return m_insets; }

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

} // namespace ui
