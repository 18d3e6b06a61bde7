// The Qt realisation's start-up and shutdown, its event loop, and the map from the layer's
// components and modal windows to their widgets.

#include "QtWidgetset.h"

#include "Look.h"
#include "QtInput.h"
#include "QtParts.h"
#include "QtPointer.h"
#include "Signals.h"
#include "WindowSystem.h"

#include "platform/Failure.h"
#include "platform/Scaling.h"
#include "platform/WindowMap.h"

#include <QApplication>
#include <QEventLoop>
#include <QHash>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

// The leak check of a sanitizer build; absent (null) in every other build.
extern "C" void __lsan_do_leak_check() __attribute__((weak));

namespace ui {

std::unique_ptr<TWidgetset> CreateWidgetset(int& argc, char** argv)
{
    return std::make_unique<qt::QtWidgetset>(argc, argv);
}

} // namespace ui

namespace ui::qt {

namespace {

// The name of the program's desktop entry, gruebelcheck.desktop.
constexpr const char* DesktopName = "gruebelcheck";

QtWidgetset* g_instance = nullptr;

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
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return; // a platform chosen on purpose, such as offscreen
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        throw EDisplayUnavailable("Keine Anzeige gefunden: weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt.");
}

QHash<const TComponent*, QWidget*>& Widgets()
{
    static QHash<const TComponent*, QWidget*> widgets;
    return widgets;
}

TWindowMap<const QWidget*>& ModalWindows()
{
    static TWindowMap<const QWidget*> windows;
    return windows;
}

// Qt's application, through which every event passes: what a handler throws stops here, never
// in Qt's dispatch.
class Application final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!g_instance)
            return QApplication::notify(receiver, event);
        return g_instance->Deliver([&] { return QApplication::notify(receiver, event); });
    }
};

} // namespace

QtWidgetset::QtWidgetset(int& argc, char** argv)
{
    CheckDisplay();
    // Off, Qt would turn Xft.dpi 192 into a device pixel ratio of 2 and handlers' pixels into
    // logical ones (see platform/Scaling.h). On Wayland the output scale stays the windows'
    // device pixel ratio anyway; Qt 6.4 knows integral buffer scales only: at 1.25 or 1.5 it
    // renders at 2 and the compositor scales the picture down.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Compositors and window managers find the desktop entry and its icon by this name,
    // whatever the binary is called: the Wayland app id and both parts of X11's WM_CLASS.
    qputenv("RESOURCE_NAME", DesktopName);
    QCoreApplication::setApplicationName(QString::fromLatin1(DesktopName));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopName));
    g_previousHandler = qInstallMessageHandler(HandleToolkitMessage);
    g_openingDisplay = true;
    m_qt = std::make_unique<Application>(argc, argv);
    g_openingDisplay = false;
    QApplication::setQuitOnLastWindowClosed(false);
    look::Install(*m_qt, scaling::DesignScale(ScreenDensity())(scaling::DesignTextHeight));
    m_posted = std::make_unique<QObject>();
    m_inputGuard = std::make_unique<InputGuard>();
    m_pointer = std::make_unique<PointerWatch>();
    m_sessionEnd = std::make_unique<SessionEnd>([] {
        if (g_instance)
            g_instance->SessionEnds();
    });
    g_instance = this;
}

QtWidgetset::~QtWidgetset()
{
    DestroyOwn();
    g_instance = nullptr;
    m_qt.reset();
}

// Ours, newest first; the toolkit itself stays.
void QtWidgetset::DestroyOwn()
{
    m_sessionEnd.reset();
    m_pointer.reset();
    m_inputGuard.reset();
    m_posted.reset();
}

QtWidgetset& QtWidgetset::Instance()
{
    return *g_instance;
}

// Qt's Wayland client (6.4) cannot be torn down safely: the main thread prepares each read of
// the display for an event thread, and when that thread is told to stop before it polls, the
// read is neither done nor cancelled; its second event thread then waits for that reader for
// ever in wl_display_read_events, and the teardown waits for that thread. So on Wayland the
// process ends here, and the display server cleans up after it.
void QtWidgetset::ProgramEnding(int status)
{
    if (!OnWayland())
        return;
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

void QtWidgetset::RunMainLoop()
{
    QApplication::exec();
}

void QtWidgetset::QuitMainLoop()
{
    // Qt's exit ends the main loop and every nested loop, Qt's own as well (a menu's).
    QCoreApplication::exit(0);
}

void QtWidgetset::RunNestedLoop(const std::function<bool()>& done)
{
    QEventLoop loop;
    m_loops.push_back(&loop);
    struct Unwind {
        std::vector<QEventLoop*>& loops;
        ~Unwind() { loops.pop_back(); }
    } unwind { m_loops };
    while (!done())
        loop.exec();
}

void QtWidgetset::WakeNestedLoops()
{
    // Each loop asks its condition again; one that is not done runs on.
    for (QEventLoop* loop : m_loops)
        loop->exit();
}

void QtWidgetset::Post(std::function<void()> call)
{
    QMetaObject::invokeMethod(m_posted.get(), std::move(call), Qt::QueuedConnection);
}

TScreenDensity QtWidgetset::ScreenDensity() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return { qRound(screen->logicalDotsPerInchY()) };
}

bool QtWidgetset::DrawsOwnFrames() const
{
    // On Wayland no protocol asks a compositor's frame to leave out buttons.
    return OnWayland();
}

bool QtWidgetset::ButtonsHeld() const
{
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

TPointerTarget QtWidgetset::TargetAt(TPoint pointer) const
{
    return m_pointer->TargetAt(pointer);
}

void QtWidgetset::ReportMovement(const TPointerTarget& target, TPoint pointer)
{
    m_pointer->ReportMovement(target, pointer);
}

void Register(const TComponent& component, QWidget* widget)
{
    Widgets().insert(&component, widget);
}

void Unregister(const TComponent& component)
{
    Widgets().remove(&component);
}

void RegisterModal(IModalWindow& window, QWidget* widget)
{
    ModalWindows().Add(window, widget);
}

void UnregisterModal(const IModalWindow& window)
{
    ModalWindows().Remove(window);
}

QWidget* WidgetOf(const TComponent* component)
{
    return Widgets().value(component);
}

QWidget* WidgetOf(const IModalWindow* window)
{
    return const_cast<QWidget*>(ModalWindows().NativeOf(window));
}

IModalWindow* ModalWindowOf(const QWidget* widget)
{
    // A modal window's own pop-ups (menus) belong to it.
    for (const QWidget* inside = widget; inside; inside = inside->parentWidget()) {
        if (IModalWindow* window = ModalWindows().WindowOf(inside))
            return window;
    }
    return nullptr;
}

IModalWindow* QtWidgetset::ActiveWindow() const
{
    return ModalWindowOf(QApplication::activeWindow());
}

} // namespace ui::qt
