#pragma once

// What the in-process Win32 suites share: the application object over the real Win32 widget
// set, and a pump that runs its message loop until something has happened. A suite sends its
// windows exactly what Windows sends (SendMessage, PostMessage, SetKeyboardState), where Wine's
// own drivers would send something else.

#include "Check.h"

#include "platform/Application.h"
#include "platform/win32/Win32Widgetset.h"

#include <functional>
#include <memory>

namespace win32suite {

struct Win32Program {
    Win32Program();
    ~Win32Program();

    std::unique_ptr<ui::TApplication> Application;
};

// Handles messages until `done` holds or `milliseconds` have passed; true if it held. Waits on
// the message queue, not on a clock: a busy machine only makes it slower.
bool PumpUntil(const std::function<bool()>& done, int milliseconds = 10000);

// Handles every message that is waiting now, and those they post in turn.
void PumpPending();

// The program's entry in its import table for a function of a system DLL (user32 unless named),
// answered by `answer` from now on, where Windows' own answer cannot be had under Wine; returns
// what it called before.
void* AnswerImport(const char* function, const void* answer, const char* libraryName = "user32.dll");

} // namespace win32suite
