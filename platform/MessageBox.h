#pragma once

#include "Types.h"
#include "Widgetset.h"

#include <span>
#include <string_view>

namespace ui {

// The message box: modal, no icon, the application's title as caption, the buttons that
// MessageButtons gives, with their keys.
// It is centred on the screen, except on Wayland, where no program places its windows and the
// compositor puts the box over the window that opened it. It is a modal run like any other
// (see Modality.h): opened after the application has terminated, it closes at once with
// mrCancel, never shown.
TModalResult RunMessageBox(std::string_view title, std::string_view text, TMsgButtons buttons);

// A message box's buttons, left to right, with their captions, German whatever the system's
// language. The first has the focus at the start, so that Enter chooses it; Escape and the close
// box answer as the last; a button's letter (after the '&') chooses it.
struct TMessageButton {
    TModalResult Result;
    std::string_view Caption;
};
std::span<const TMessageButton> MessageButtons(TMsgButtons buttons);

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
