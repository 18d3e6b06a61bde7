#include "Application.h"

#include "Form.h"
#include "Look.h"
#include "MessageBox.h"
#include "Modality.h"
#include "Scaling.h"
#include "Signals.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

// The leak check of a sanitizer build; absent (null) in every other build.
extern "C" void __lsan_do_leak_check() __attribute__((weak));

namespace ui {

TApplication* Application = nullptr;

namespace {

// The name of the program's desktop entry, gruebelcheck.desktop.
constexpr const char* DesktopName = "gruebelcheck";

// The name the program was started by, for its messages on stderr.
std::string g_programName = "program";

class EDisplayUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void Complain(const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", g_programName.c_str(), message.c_str());
    std::fflush(stderr);
}

// While the toolkit opens the display, its own complaints are held back and a fatal error
// becomes one clear line and exit code 1, never an abort with a core dump. A display that goes
// away later ends the program the same way: the toolkit says so in its own words and would
// then exit from deep inside the event loop.
QtMessageHandler g_previousHandler = nullptr;
bool g_openingDisplay = false;

bool SaysTheDisplayIsLost(const QString& message)
{
    static const char* const lost[] = {
        "The X11 connection broke",
        "The Wayland connection broke",
        "The Wayland connection experienced a fatal error",
    };
    for (const char* words : lost) {
        if (message.startsWith(QLatin1String(words)))
            return true;
    }
    return false;
}

void HandleToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (SaysTheDisplayIsLost(message)) {
        Complain("Die Verbindung zur Anzeige ist abgebrochen.");
        std::_Exit(1);
    }
    if (type == QtFatalMsg) {
        Complain(g_openingDisplay ? "Die Anzeige lässt sich nicht öffnen; ist eine grafische Sitzung da?"
                                  : message.toStdString());
        std::_Exit(1);
    }
    if (g_openingDisplay)
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

void CheckDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return; // a platform chosen on purpose, such as offscreen
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        throw EDisplayUnavailable("Keine Anzeige gefunden: weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt.");
#endif
}

// Receives the queued termination request.
class TerminationTarget final : public QObject {
public:
    static QEvent::Type EventType()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != EventType())
            return QObject::event(event);
        QCoreApplication::exit(0);
        return true;
    }
};

} // namespace

struct TApplication::Toolkit {
    std::unique_ptr<QApplication> qt;
    std::unique_ptr<TerminationTarget> terminationTarget;
    std::unique_ptr<ModalRuns> modalRuns;
    std::unique_ptr<SessionEnd> sessionEnd;
};

TApplication::TApplication(int& argc, char** argv)
    : m_toolkit(std::make_unique<Toolkit>())
{
    if (Application)
        throw std::logic_error("there is one application object");
    CheckDisplay();
    scaling::Prepare();
    // Compositors and window managers find the desktop entry and its icon by this name,
    // whatever the binary is called: the Wayland app id and both parts of X11's WM_CLASS.
    qputenv("RESOURCE_NAME", DesktopName);
    QCoreApplication::setApplicationName(QString::fromLatin1(DesktopName));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopName));
    g_previousHandler = qInstallMessageHandler(HandleToolkitMessage);
    g_openingDisplay = true;
    m_toolkit->qt = std::make_unique<QApplication>(argc, argv);
    g_openingDisplay = false;
    QApplication::setQuitOnLastWindowClosed(false);
    look::Install(*m_toolkit->qt, scaling::DesignScale()(look::DesignTextHeight));
    m_toolkit->terminationTarget = std::make_unique<TerminationTarget>();
    m_toolkit->modalRuns = std::make_unique<ModalRuns>();
    m_toolkit->sessionEnd = std::make_unique<SessionEnd>([] { Application->Terminate(); });
    Application = this;
}

TApplication::~TApplication()
{
    DestroyOwn();
    m_toolkit->qt.reset();
}

void TApplication::DestroyOwn()
{
    while (!m_forms.empty())
        m_forms.pop_back();
    m_toolkit->sessionEnd.reset();
    m_toolkit->modalRuns.reset();
    m_toolkit->terminationTarget.reset();
    Application = nullptr;
}

bool TApplication::EndsWithTheProcess() const
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void TApplication::EndProcess(int status)
{
    DestroyOwn();
    // What the windows' end asked of the display goes out before the process ends.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    std::fflush(nullptr);
    // A sanitizer build still looks for our leaks, which a plain _Exit would skip. The toolkit
    // is still there, and so still reachable: only what we lost is reported.
    if (__lsan_do_leak_check)
        __lsan_do_leak_check();
    std::_Exit(status);
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    if (!m_mainForm)
        m_mainForm = form.get();
    m_forms.push_back(std::move(form));
}

void TApplication::Run()
{
    if (!m_mainForm || m_terminated)
        return;
    m_mainForm->Show();
    if (!m_terminated)
        QApplication::exec();
}

void TApplication::Terminate()
{
    if (m_terminated)
        return;
    m_terminated = true;
    m_toolkit->modalRuns->EndAll();
    QCoreApplication::postEvent(m_toolkit->terminationTarget.get(),
                                new QEvent(TerminationTarget::EventType()));
}

TModalResult TApplication::MessageBox(std::string_view text, TMsgButtons buttons)
{
    return RunMessageBox(m_title, text, buttons);
}

int RunProgram(int& argc, char** argv, const std::function<void(TApplication&)>& program)
{
    if (argc > 0 && argv[0])
        g_programName = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toStdString();
    std::unique_ptr<TApplication> application;
    int status = 0;
    try {
        application = std::make_unique<TApplication>(argc, argv);
        program(*application);
    } catch (const std::exception& error) {
        Complain(error.what());
        if (application && !application->Terminated())
            application->MessageBox(error.what(), mbOK);
        status = 1;
    }
    if (application && application->EndsWithTheProcess())
        application->EndProcess(status);
    return status;
}

} // namespace ui
