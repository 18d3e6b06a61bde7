#include "Application.h"

#include "Form.h"
#include "MessageBox.h"
#include "Modality.h"
#include "PointerReports.h"
#include "Widgetset.h"

#include <cstdio>
#include <stdexcept>

namespace ui {

TApplication* Application = nullptr;

namespace {

// The name the program was started by, for its messages on stderr.
std::string g_programName = "program";

} // namespace

void SetProgramName(std::string_view commandName)
{
    g_programName = commandName.substr(commandName.find_last_of('/') + 1);
}

void Complain(std::string_view message)
{
    std::fprintf(stderr, "%s: %.*s\n", g_programName.c_str(), int(message.size()), message.data());
    std::fflush(stderr);
}

TApplication::TApplication(std::unique_ptr<TWidgetset> widgetset)
    : m_widgetset(std::move(widgetset))
{
    if (Application)
        throw std::logic_error("there is one application object");
    m_modalRuns = std::make_unique<TModalRuns>(*m_widgetset);
    m_pointerReports = std::make_unique<TPointerReports>(*m_widgetset, *m_widgetset, *m_modalRuns);
    Application = this;
}

TApplication::~TApplication()
{
    DestroyOwn();
    m_widgetset.reset();
}

void TApplication::DestroyOwn()
{
    while (!m_forms.empty())
        m_forms.pop_back();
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
    if (!m_mainForm || m_terminated)
        return;
    m_mainForm->Show();
    if (!m_terminated)
        m_widgetset->RunMainLoop();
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
    return RunMessageBox(m_title, text, buttons);
}

} // namespace ui
