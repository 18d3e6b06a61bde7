#include "Application.h"

#include "Form.h"
#include "Look.h"
#include "MessageBox.h"
#include "Modality.h"
#include "Scaling.h"
#include "Signals.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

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

// Wayland lets no program place its own windows (centred on the screen, or where a design puts
// them): there a window run modally is attached to the window that opened it, and the
// compositor places it over that one. Elsewhere the window keeps the place the layer gives it.
void AttachToOpener(QWidget& window, QWidget* opener)
{
    if (!opener || opener == &window || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    window.winId();
    window.windowHandle()->setTransientParent(opener->window()->windowHandle());
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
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
    m_qt = std::make_unique<QApplication>(argc, argv);
    g_openingDisplay = false;
    QApplication::setQuitOnLastWindowClosed(false);
    look::Install(*m_qt, scaling::DesignScale()(look::DesignTextHeight));
    m_terminationTarget = std::make_unique<TerminationTarget>();
    m_modalInput = std::make_unique<ModalInput>();
    m_sessionEnd = std::make_unique<SessionEnd>([] { Application->Terminate(); });
    Application = this;
}

TApplication::~TApplication()
{
    while (!m_forms.empty())
        m_forms.pop_back();
    m_sessionEnd.reset();
    m_modalInput.reset();
    m_terminationTarget.reset();
    Application = nullptr;
    m_qt.reset();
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
    for (QEventLoop* loop : m_modalLoops)
        loop->exit();
    QCoreApplication::postEvent(m_terminationTarget.get(), new QEvent(TerminationTarget::EventType()));
}

void TApplication::RunModal(
    QWidget& window, QEventLoop& loop, const std::function<void()>& show, const std::function<bool()>& done)
{
    if (m_terminated)
        return;
    const QPointer<QWidget> previous = QApplication::activeWindow();
    const QPointer<QWidget> previousFocus = previous ? previous->focusWidget() : nullptr;

    AttachToOpener(window, previous ? previous.data() : ModalWindow());
    // The layer blocks the other windows itself (see ModalInput). Window modality only tells
    // the window system that this window is modal and keeps it in the toolkit's account of
    // modal windows: without a parent it blocks nothing in the toolkit. A window attached to
    // another (a parent, a transient parent) would have the toolkit block that one and drop
    // the keys typed ahead into it, so it goes without the hint.
    const QWindow* handle = window.windowHandle();
    const bool attached = window.parentWidget() || (handle && handle->transientParent());
    window.setWindowModality(attached ? Qt::NonModal : Qt::WindowModal);
    m_modalInput->Enter(window);
    show();
    m_modalLoops.push_back(&loop);
    while (!done() && !m_terminated)
        loop.exec();
    m_modalLoops.pop_back();
    m_modalInput->Leave(window);
    window.hide();
    window.setWindowModality(Qt::NonModal);

    if (m_terminated)
        return;
    // Back to the window that was active, or, where that one has gone meanwhile (a box that
    // closed just before this one opened), to the modal window underneath.
    const bool previousStays = previous && previous->isVisible();
    QWidget* target = previousStays ? previous.data() : ModalWindow();
    if (!target)
        return;
    target->activateWindow();
    if (target != previous)
        return; // it keeps its own focus
    if (previousFocus)
        previousFocus->setFocus(Qt::ActiveWindowFocusReason);
    else if (QWidget* focus = target->focusWidget())
        focus->clearFocus();
}

QWidget* TApplication::ModalWindow() const
{
    return m_modalInput->Innermost();
}

TModalResult TApplication::MessageBox(std::string_view text, TMsgButtons buttons)
{
    if (m_terminated)
        return mrCancel;
    return RunMessageBox(*this, text, buttons);
}

int RunProgram(int& argc, char** argv, const std::function<void(TApplication&)>& program)
{
    if (argc > 0 && argv[0])
        g_programName = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toStdString();
    std::unique_ptr<TApplication> application;
    try {
        application = std::make_unique<TApplication>(argc, argv);
        program(*application);
        return 0;
    } catch (const std::exception& error) {
        Complain(error.what());
        if (application && !application->Terminated())
            application->MessageBox(error.what(), mbOK);
        return 1;
    }
}

} // namespace ui
