/*
 * Takes the program from opening the display to its exit code, owning the windows and the objects
 * that route input meanwhile. RunProgram builds the application, hands it to the caller's function
 * and ends it. In between, Run shows the main window and enters the loop, and Terminate leads out
 * of it. Exceptions from handlers arrive in HandlerFailed, which keeps the first one for
 * CheckStartUp to rethrow until the loop starts, and shows them in a box after that.
 */
#include "Application.h"

#include "Form.h"
#include "Input.h"
#include "MessageBox.h"
#include "Modality.h"
#include "PointerReports.h"
#include "Widgetset.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace ui {

TApplication* Application = nullptr;

namespace {

// The name the program was started by, for its messages on stderr.
std::string g_programName = "program";

} // namespace

void SetProgramName(std::string_view commandName)
{
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name stays;
    // "bin/demo" becomes "demo".
    g_programName = commandName.substr(commandName.find_last_of('/') + 1);
}

std::string MessageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "Unbekannter Fehler";
    }
}

void Complain(std::string_view message)
{
    // A string_view need not end in a null character, so the precision bounds what is printed.
    std::fprintf(stderr, "%s: %.*s\n", g_programName.c_str(), int(message.size()), message.data());
    std::fflush(stderr);
}

TApplication::TApplication(std::unique_ptr<TWidgetset> widgetset)
    : m_widgetset(std::move(widgetset))
{
    if (Application)
        throw std::logic_error("there is one application object");
    // Each of these takes references to the ones made before it, which fixes the order here and
    // its reverse in DestroyOwn.
    m_modalRuns = std::make_unique<TModalRuns>(*m_widgetset, *m_widgetset);
    m_pointerReports = std::make_unique<TPointerReports>(*m_widgetset, *m_widgetset, *m_modalRuns);
    m_input = std::make_unique<TInput>(*m_modalRuns, *m_pointerReports, *m_widgetset,
                                       !m_widgetset->HasCloseKey());
    m_widgetset->Link({ m_modalRuns.get(), m_pointerReports.get(), m_input.get(), [this] { Terminate(); },
                        [this](std::exception_ptr error) { HandlerFailed(error); } });
    Application = this;
}

TApplication::~TApplication()
{
    DestroyOwn();
    m_widgetset.reset();
}

void TApplication::DestroyOwn()
{
    // Popping from the back destroys the newest window first, an order that clear() would not
    // promise.
    while (!m_forms.empty())
        m_forms.pop_back();
    // The links hold raw pointers to the three objects below, so they are emptied before those go.
    m_widgetset->Link({});
    m_input.reset();
    m_pointerReports.reset();
    m_modalRuns.reset();
    if (Application == this)
        Application = nullptr;
}

void TApplication::End(int status)
{
    DestroyOwn();
    m_widgetset->ProgramEnding(status);
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    TForm& created = *form;
    if (!m_mainForm)
        m_mainForm = form.get();
    m_forms.push_back(std::move(form));
    created.HandleNeeded();
}

void TApplication::Run()
{
    // HandlerFailed sets both the stored failure and m_terminated; testing the flag first would
    // make Run return without throwing.
    CheckStartUp();
    if (!m_mainForm || m_terminated)
        return;
    m_mainForm->Show();
    CheckStartUp();
    if (m_terminated)
        return;
    m_running = true;
    m_widgetset->RunMainLoop();
}

void TApplication::CheckStartUp()
{
    // The exchange empties the slot, so one failure is thrown only once.
    if (m_startUpFailure)
        std::rethrow_exception(std::exchange(m_startUpFailure, nullptr));
}

void TApplication::HandlerFailed(std::exception_ptr error)
{
    const std::string message = MessageOf(error);
    if (!m_running) {
        // Start-up stops: every run ends, and the program's start hears of it as soon as the
        // toolkit's call has returned.
        if (!m_startUpFailure)
            m_startUpFailure = error;
        Terminate();
        return;
    }
    Complain(message);
    // The open box still processes events, so another handler can fail meanwhile; that message
    // goes to stderr alone.
    if (m_showingFailure)
        return; // the box that says the first failure is open
    m_showingFailure = true;
    MessageBox(message, mbOK);
    m_showingFailure = false;
}

void TApplication::Terminate()
{
    if (m_terminated)
        return;
    m_terminated = true;
    m_modalRuns->EndAll();
    m_widgetset->Post([this] { m_widgetset->QuitMainLoop(); });
}

TModalResult TApplication::MessageBox(std::string_view text, TMsgButtons buttons)
{
    return RunMessageBox(*this, text, buttons);
}

int RunProgram(const std::function<std::unique_ptr<TWidgetset>()>& openDisplay,
               const std::function<void(TApplication&)>& program)
{
    std::unique_ptr<TApplication> application;
    int status = 0;
    try {
        application = std::make_unique<TApplication>(openDisplay());
        program(*application);
        // Catches a handler's failure even when the program's function returned without calling
        // Run.
        application->CheckStartUp();
    } catch (...) {
        const std::string message = MessageOf(std::current_exception());
        Complain(message);
        if (application && !application->Terminated())
            application->MessageBox(message, mbOK);
        status = 1;
    }
    if (application)
        application->End(status);
    return status;
}

TWidgetset& CurrentWidgetset()
{
    if (!Application)
        throw std::logic_error("no application object: no widget set to make a part with");
    return Application->Widgetset();
}

} // namespace ui
