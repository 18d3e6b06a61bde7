#pragma once

#include "Types.h"

#include <string_view>

namespace ui {

class TApplication;

// The message box: modal, centred on the screen, no icon, the application's title as caption,
// German button captions. OK is pressed also by Enter and Escape; for Yes/No, Enter chooses
// Yes, Escape No. Runs through the application's modal run.
TModalResult RunMessageBox(TApplication& application, std::string_view text, TMsgButtons buttons);

} // namespace ui
