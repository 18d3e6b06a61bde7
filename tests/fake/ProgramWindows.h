#pragma once

// The program's own three windows over the fake realisation, started as main() starts them,
// and the steps a person takes in them.

#include "FakeProgram.h"

#include "app/Roster.h"
#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/Timer.h"
#include "windows/AboutWindow.h"
#include "windows/StartWindow.h"
#include "windows/TestWindow.h"

#include <string>

namespace fake {

inline const std::string Refusal = "Diese Taste tut leider nicht!";
inline const std::string FirstNo = "Das dachte ich mir!";
inline const std::string SecondNo = "Sie haben den Grübelcheck nicht bestanden!";
inline const std::string LastNo = "Es hat keinen Zweck. Geben Sie es auf! Sie sind einfach zu dumm!";
inline const std::string Congratulation
    = "Herzlichen Glückwunsch! Sie haben den Grübelcheck bestanden! Wollen Sie ihn jetzt beenden?";

struct ProgramWindows : FakeProgram {
    explicit ProgramWindows(const std::function<void(FakeWidgetset&)>& configure = {})
        : FakeProgram(configure)
    {
        CreateWindows(*Application);
    }

    // The ten ticks of the countdown, then Enter on "&OK": the test window runs from here.
    void PostStartTheTest()
    {
        for (int tick = 0; tick < 10; ++tick)
            Set->PostTick(*Form3->Timer1);
        Set->PostKey(*Form3, { ui::vkReturn, 0 }, { U'\r', 0 });
    }

    // The pointer comes to rest on the middle of the button, wherever it is by then.
    void PostPointerOnto(const ui::TButton& button)
    {
        Set->Post([this, &button] {
            const ui::TRect place = Set->PartOf(button).ScreenRect();
            Set->MovePointer({ place.Left + place.Width / 2, place.Top + place.Height / 2 });
        });
    }

    // Runs the program to its end, as main() does.
    void Run() { Application->Run(); }

    bool Ended() const { return Application->Terminated() && Set->MainLoopQuit; }
};

} // namespace fake
