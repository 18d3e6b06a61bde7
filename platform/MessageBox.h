#pragma once

#include "Keys.h"
#include "Types.h"
#include "Widgetset.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace ui {

class TInput;
class TModalRuns;

// The message box: modal, no icon, the application's title as caption, the buttons that
// MessageButtons gives, with their keys.
// It is centred on the screen, except on Wayland, where no program places its windows and the
// compositor puts the box over the window that opened it. It is a modal run like any other
// (see Modality.h): opened after the application has terminated, it closes at once with
// mrCancel, never shown.
// Its keys and close requests come through the input funnel (Input.h) where the box's part is
// an IMessageBoxButtons.
TModalResult RunMessageBox(TWidgetset& widgetset, TModalRuns& runs, TInput* input, std::string_view title,
                           std::string_view text, TMsgButtons buttons);

// A message box's buttons, left to right, with their captions, German whatever the system's
// language. The first has the focus at the start, so that Enter chooses it; Escape and the close
// box answer as the last; a button's letter (after the '&') chooses it.
struct TMessageButton {
    TModalResult Result;
    std::string_view Caption;
};
std::span<const TMessageButton> MessageButtons(TMsgButtons buttons);

// The classic box's measures at 96 dpi, scaled as a design is, for a realisation that lays the
// box out itself.
namespace boxmeasure {
inline constexpr int Margin = 12;
inline constexpr int ButtonWidth = 75;
inline constexpr int ButtonHeight = 23;
inline constexpr int ButtonGap = 6;
// Room beside the caption in the title bar: a window icon and three buttons with their margins.
inline constexpr int CaptionRoom = 128;
} // namespace boxmeasure

// A message box as its keys see it, where the layer routes them (see MessageBoxKeyDown).
class IMessageBoxButtons {
public:
    virtual ~IMessageBoxButtons() = default;
    // The button that has the focus, as its place in MessageButtons.
    virtual std::size_t FocusedButton() const = 0;
    virtual void FocusButton(std::size_t place) = 0;
    // The user chose this button.
    virtual void Choose(TModalResult result) = 0;
    // The button at this place drawn pushed in, as while Space holds it.
    virtual void ShowPushed(std::size_t /*place*/, bool /*pushed*/) {}
};

// The keys of a message box, routed as a window's are, before the focused button sees them:
//  - Enter chooses the focused button, Escape the last; Tab and the arrow keys move the focus
//    from button to button, round. With Ctrl or Alt they go on.
//  - A button's letter chooses it, Alt held or not; nothing else typed with Alt goes on, but
//    Alt+Space, with which the window system opens the box's window menu.
// True when the box took the key.
bool MessageBoxKeyDown(TMsgButtons buttons, IMessageBoxButtons& box, const TKeyDown& key);
bool MessageBoxKeyChar(TMsgButtons buttons, IMessageBoxButtons& box, const TKeyChar& key);

// The text area of a message box, as the classic box has it.
struct TMessageTextLayout {
    int Width = 0;
    bool Wraps = false;
};

// The classic box is as wide as its longest line. It wraps only a line wider than five eighths
// of the screen's working area, or three quarters, or seven eighths, the first at which the box
// still fits in height; a line break in the text is kept.
TMessageTextLayout LayOutMessageText(std::string_view text, const IMessageBoxPart& box);

} // namespace ui
