#pragma once

#include "Types.h"

#include <string_view>

namespace ui {

// The message box: modal, no icon, the application's title as caption, German button
// captions. OK is pressed also by Enter and Escape; for Yes/No, Enter chooses Yes, Escape No.
// It is centred on the screen, except on Wayland, where no program places its windows and the
// compositor puts the box over the window that opened it. It is a modal run like any other
// (see Modality.h): opened after the application has terminated, it closes at once with
// mrCancel, never shown.
TModalResult RunMessageBox(std::string_view title, std::string_view text, TMsgButtons buttons);

} // namespace ui
