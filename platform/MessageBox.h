#pragma once

// The message box, made of the layer's own window, label and buttons, as the classic box is:
// modal, no icon, the application's title as caption, German buttons whatever the system's
// language. Every realisation shows this one box; what is native about it (telling assistive
// technology it is an alert, the system's sound) is the form part's (IFormPart::MakeAlert,
// SoundAlert).
//
// Its rules:
//  - Its measures are the classic box's, scaled as a design is. It is as wide as its longest
//    line; it wraps a line only where it is wider than five eighths of its screen's work area,
//    or three quarters, or seven eighths, the first at which the box still fits in height. A
//    line break in the text is kept; a word wider than the width is broken where it no longer
//    fits. The layer decides the lines, and the label shows them as given.
//  - Its keys (MessageBoxKeyDown, MessageBoxKeyChar); Space pushes the focused button and its
//    release chooses it, as in any window.
//  - The first answer wins; the close box answers as the last button.
//  - It opens with the focus on its first button, centred on the work area of the screen of
//    the window it opens over (except on Wayland, where the compositor places it over that
//    window). At a new density it is laid out anew, and when its screen's work area changes
//    (the page resized or turned) it is laid out and centred anew.
//  - It is a modal run like any other (Modality.h): opened after the application has
//    terminated, it closes at once with mrCancel, never shown.

#include "Keys.h"
#include "Scaling.h"
#include "Types.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class TApplication;

// Shows the box and waits for the answer.
TModalResult RunMessageBox(TApplication& application, std::string_view text, TMsgButtons buttons);

// A message box's buttons, left to right, with their captions. The first has the focus at the
// start, so that Enter chooses it; Escape and the close box answer as the last; a button's
// letter (after the '&') chooses it.
struct TMessageButton {
    TModalResult Result;
    std::string_view Caption;
};
std::span<const TMessageButton> MessageButtons(TMsgButtons buttons);

// The classic box's measures at 96 dpi, scaled as a design is.
namespace boxmeasure {
inline constexpr int Margin = 12;
inline constexpr int ButtonWidth = 75;
inline constexpr int ButtonHeight = 23;
inline constexpr int ButtonGap = 6;
// Room beside the caption in the title bar: a window icon and three buttons with their margins.
inline constexpr int CaptionRoom = 128;
} // namespace boxmeasure

// A message box as its keys see it.
class IMessageBoxButtons {
public:
    virtual ~IMessageBoxButtons() = default;
    // The button that has the focus, as its place in MessageButtons.
    virtual std::size_t FocusedButton() const = 0;
    virtual void FocusButton(std::size_t place) = 0;
    // The user chose this button.
    virtual void Choose(TModalResult result) = 0;
};

// The keys of a message box, before the focused button sees them:
//  - Enter chooses the focused button, Escape the last; Tab and the arrow keys move the focus
//    from button to button, round. With Ctrl or Alt they go on.
//  - A button's letter chooses it, Alt held or not; nothing else typed with Alt goes on, but
//    Alt+Space, with which the window system opens the box's window menu.
// True when the box took the key.
bool MessageBoxKeyDown(TMsgButtons buttons, IMessageBoxButtons& box, const TKeyDown& key);
bool MessageBoxKeyChar(TMsgButtons buttons, IMessageBoxButtons& box, const TKeyChar& key);

// What the layout needs of the box's font and screen, in pixels.
struct TMessageMeasure {
    std::function<int(std::string_view)> TextWidth; // one line of text in the box's font
    int LineSpacing = 0;
    TRect WorkArea;
    // The classic frame's height: its title bar and borders.
    int FrameHeight = 0;
};

// Where the box's text and buttons go, in its inside, and how big the inside is.
struct TMessageLayout {
    std::vector<std::string> Lines;
    TRect Text;
    std::vector<TRect> Buttons;
    int Width = 0;
    int Height = 0;
};

// The box laid out at a scale (see the rules above).
TMessageLayout LayOutMessage(std::string_view title, std::string_view text, TMsgButtons buttons,
                             const TMessageMeasure& measure, scaling::TDesignScale scale);

// One paragraph wrapped at a width, greedily at spaces; a word wider than the width is broken
// where it no longer fits.
std::vector<std::string> WrapParagraph(std::string_view paragraph, int width,
                                       const std::function<int(std::string_view)>& textWidth);

} // namespace ui
