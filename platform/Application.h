#pragma once

#include "Types.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QApplication;
class QEventLoop;
class QObject;
class QWidget;

namespace ui {

class ModalInput;
class SessionEnd;
class TForm;

// The application object: title, the windows it owns, the event loop and termination.
//
// The rules the windows rely on:
//  - The first window created is the main window. Closing it, by whatever path, terminates.
//  - Terminate() queues a termination request behind the events already waiting; the main
//    loop ends when it reaches it.
//  - A modal run (a window or a message box) takes all input until it is ended, or until the
//    application terminates, which ends it at once. A modal run started after termination
//    ends at once, without waiting for the user.
//  - The end of the session (SIGTERM, SIGHUP, SIGINT) terminates as closing the main window
//    does, and the program ends with exit code 0.
class TApplication {
public:
    // Opens the display. Throws EDisplayUnavailable when there is none.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Nothing to prepare beyond the constructor; kept so that start-up reads in its order.
    void Initialize() { }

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

    // The message box: modal, centred on the screen, no icon, the title as caption.
    // OK is pressed also by Enter and Escape; for Yes/No, Enter chooses Yes, Escape No.
    TModalResult MessageBox(std::string_view text, TMsgButtons buttons);

    // The layer's modal run: `show` shows the window, then events are processed until `done`
    // says so or the application terminates. Then the window hides, and the window that was
    // active before gets the activation and its keyboard focus back. `loop` is exited by
    // whoever changes what `done` reads.
    void RunModal(QWidget& window, QEventLoop& loop, const std::function<void()>& show,
        const std::function<bool()>& done);

    // The window of the innermost modal run, if any.
    QWidget* ModalWindow() const;

private:
    void Adopt(std::unique_ptr<TForm> form);

    std::unique_ptr<QApplication> m_qt;
    std::unique_ptr<QObject> m_terminationTarget;
    std::unique_ptr<ModalInput> m_modalInput;
    std::unique_ptr<SessionEnd> m_sessionEnd;
    std::vector<std::unique_ptr<TForm>> m_forms;
    std::vector<QEventLoop*> m_modalLoops;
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
