#pragma once

#include "Failure.h"
#include "Types.h"

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class TForm;
class TInput;
class TModalRuns;
class TPointerReports;
class TWidgetset;

// The application object: title, the windows it owns, the event loop and termination.
//
// The rules the windows rely on:
//  - The first window created is the main window. Closing it, by whatever path, terminates.
//  - Terminate() queues a termination request behind the events already waiting; the main
//    loop ends when it reaches it.
//  - Termination also ends every modal run at once (see Modality.h); a message box opened
//    afterwards closes at once, without waiting for the user.
//  - The end of the session (SIGTERM, SIGHUP or SIGINT on Linux, WM_ENDSESSION on Windows, the
//    page being closed in a browser) terminates as closing the main window does, and the
//    program ends with exit code 0.
//  - An exception that a handler throws stops at the toolkit's seam (TWidgetset::Deliver) and
//    comes here. During start-up (until the main loop runs) start-up stops: the program says
//    the message in one line on stderr and ends with exit code 1. Once the program runs, a
//    message box with the title as caption shows the message, and the program goes on.
class TApplication {
public:
    // Opens the display through the toolkit the program is built with. Throws
    // EDisplayUnavailable when there is none.
    TApplication(int& argc, char** argv);
    // Over a realisation of the caller's choice (the tests' fake).
    explicit TApplication(std::unique_ptr<TWidgetset> widgetset);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The classic start-up's second step. The constructor has done all of it (the display, the
    // look, the session's end), so nothing is left here; the program's entry calls it anyway,
    // in its place between the application object and its title.
    void Initialize() {}

    const std::string& Title() const { return m_title; }
    void SetTitle(std::string_view title) { m_title = title; }

    // Creates a window and sets the reference to it; the first becomes the main window. Its
    // native parts are made once it is whole. The application owns every window until it is
    // destroyed.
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

    TWidgetset& Widgetset() const { return *m_widgetset; }
    TModalRuns& ModalRuns() const { return *m_modalRuns; }
    TPointerReports& PointerReports() const { return *m_pointerReports; }
    TInput& Input() const { return *m_input; }

    // A handler threw (see above).
    void HandlerFailed(std::exception_ptr error);

private:
    friend int RunProgram(const std::function<std::unique_ptr<TWidgetset>()>& openDisplay,
                          const std::function<void(TApplication&)>& program);

    void Adopt(std::unique_ptr<TForm> form);
    // Rethrows what a handler threw during start-up, if anything did.
    void CheckStartUp();

    // The end of the program. The windows and everything else of ours go first, newest first;
    // then the toolkit's realisation ends (TWidgetset::ProgramEnding), which may end the process
    // with `status` where the toolkit cannot be torn down safely.
    void End(int status);
    void DestroyOwn();

    std::unique_ptr<TWidgetset> m_widgetset;
    std::unique_ptr<TModalRuns> m_modalRuns;
    std::unique_ptr<TPointerReports> m_pointerReports;
    std::unique_ptr<TInput> m_input;
    std::vector<std::unique_ptr<TForm>> m_forms;
    TForm* m_mainForm { nullptr };
    std::string m_title;
    bool m_terminated { false };
    bool m_running { false }; // the main loop has started
    bool m_showingFailure { false };
    std::exception_ptr m_startUpFailure;
};

// The one application object, while it exists.
extern TApplication* Application;

// Opens the display, runs `program` and returns the exit code: 0 when it ran to its end.
// A start-up failure (no display, no timer, a handler that threw) is said in one line on stderr,
// shown in a message box where a display exists, and gives exit code 1.
int RunProgram(int& argc, char** argv, const std::function<void(TApplication&)>& program);
// The same over a realisation of the caller's choice (the tests' fake).
int RunProgram(const std::function<std::unique_ptr<TWidgetset>()>& openDisplay,
               const std::function<void(TApplication&)>& program);

} // namespace ui
