/*
 * Hands RunProgram a callback that makes the windows, then runs the event loop.
 */
#include "Roster.h"

#include "platform/Application.h"

int main(int argc, char* argv[])
{
    return ui::RunProgram(argc, argv, [](ui::TApplication& Application) {
        CreateWindows(Application);
        Application.Run();
    });
}
