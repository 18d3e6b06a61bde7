#pragma once

#include "Types.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class TForm;

// The application object: title, the windows it owns, the event loop and termination.
//
// The rules the windows rely on:
//  - The first window created is the main window. Closing it, by whatever path, terminates.
//  - Terminate() queues a termination request behind the events already waiting; the main
//    loop ends when it reaches it.
//  - Termination also ends every modal run at once (see Modality.h); a message box opened
//    afterwards closes at once, without waiting for the user.
//  - The end of the session (SIGTERM, SIGHUP, SIGINT) terminates as closing the main window
//    does, and the program ends with exit code 0.
class TApplication {
public:
    // Opens the display. Throws EDisplayUnavailable when there is none.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The classic start-up's second step. The constructor has done all of it (the display, the
    // look, the session's end), so nothing is left here; the program's entry calls it anyway,
    // in its place between the application object and its title.
    void Initialize() {}

    const std::string& Title() const { return m_title; }
    void SetTitle(std::string_view title) { m_title = title; }

    // Creates a window and sets the reference to it; the first becomes the main window.
    // The application owns every window until it is destroyed.
    template <class T> void CreateForm(T*& reference)
    {
        auto form = std::make_unique<T>();
        reference = form.get();
        Adopt(std::move(form));
    }

    TForm* MainForm() const { return m_mainForm; }

    // Shows the main window and processes events until the application is terminated.
    void Run();
    void Terminate();
    bool Terminated() const { return m_terminated; }

    // A message box with the title as caption (see MessageBox.h).
    TModalResult MessageBox(std::string_view text, TMsgButtons buttons);

private:
    struct Toolkit; // the toolkit's objects behind the application

    friend int RunProgram(int& argc, char** argv, const std::function<void(TApplication&)>& program);

    void Adopt(std::unique_ptr<TForm> form);

    // The end of the program. The windows and everything else of ours go first, newest first.
    // Where the toolkit cannot be torn down safely, the process then ends with `status` and the
    // display is left to the end of the process, which the display server cleans up after.
    // Qt's Wayland client (6.4) is such a case: the main thread prepares each read of the
    // display for an event thread, and when that thread is told to stop before it polls, the
    // read is neither done nor cancelled; its second event thread then waits for that reader
    // for ever in wl_display_read_events, and the teardown waits for that thread.
    void DestroyOwn();
    bool EndsWithTheProcess() const;
    [[noreturn]] void EndProcess(int status);

    std::unique_ptr<Toolkit> m_toolkit;
    std::vector<std::unique_ptr<TForm>> m_forms;
    TForm* m_mainForm { nullptr };
    std::string m_title;
    bool m_terminated { false };
};

// The one application object, while it exists.
extern TApplication* Application;

// Opens the display, runs `program` and returns the exit code: 0 when it ran to its end.
// A start-up failure (no display, no timer) is said in one line on stderr, shown in a message
// box where a display exists, and gives a non-zero exit code.
int RunProgram(int& argc, char** argv, const std::function<void(TApplication&)>& program);

} // namespace ui
