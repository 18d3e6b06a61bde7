#include "QtInput.h"

#include "QtParts.h"
#include "WindowSystem.h"

#include "platform/Application.h"
#include "platform/Modality.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <xkbcommon/xkbcommon-compose.h>

#include <cstdlib>
#include <vector>

namespace ui::qt {

namespace {

bool IsPointerInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return true;
    default:
        return false;
    }
}

QEvent::Type DeliverHeldKeysEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// Wayland lets no program place its own windows (centred on the screen, or where a design puts
// them): there a window run modally is attached to the window that opened it, and the
// compositor places it over that one. Elsewhere the window keeps the place the layer gives it.
void AttachToOpener(QWidget& window, QWidget* opener)
{
    if (!opener || opener == &window || !OnWayland())
        return;
    window.winId();
    window.windowHandle()->setTransientParent(opener->window()->windowHandle());
}

InputGuard* g_guard = nullptr;

const TModalRuns* Runs()
{
    return Application ? &Application->ModalRuns() : nullptr;
}

} // namespace

InputGuard::InputGuard()
{
    g_guard = this;
    qApp->installEventFilter(this);
}

InputGuard::~InputGuard()
{
    if (qApp)
        qApp->removeEventFilter(this);
    g_guard = nullptr;
}

InputGuard& InputGuard::Instance()
{
    return *g_guard;
}

QWidget* InputGuard::Innermost()
{
    const TModalRuns* runs = Runs();
    return runs ? WidgetOf(runs->Innermost()) : nullptr;
}

bool InputGuard::Blocked(const QWidget& widget)
{
    const TModalRuns* runs = Runs();
    return runs && runs->Blocked(ModalWindowOf(&widget));
}

void InputGuard::RunEnded()
{
    if (!m_held.empty())
        QCoreApplication::postEvent(this, new QEvent(DeliverHeldKeysEvent()));
}

bool InputGuard::eventFilter(QObject* receiver, QEvent* event)
{
    const TModalRuns* runs = Runs();
    if (!runs || (!runs->Running() && m_held.empty()) || !receiver->isWidgetType())
        return false;
    const QEvent::Type type = event->type();
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;

    if (key && event != m_replaying && (runs->WindingUp() || !m_held.empty())) {
        m_held.push_back({ receiver, std::unique_ptr<QEvent>(event->clone()) });
        event->accept();
        return true;
    }

    const bool closeRequest = type == QEvent::Close && event->spontaneous();
    if (!key && !closeRequest && type != QEvent::ShortcutOverride && type != QEvent::Shortcut
        && !IsPointerInput(type))
        return false;
    if (!Blocked(*static_cast<QWidget*>(receiver)))
        return false;

    if (key) {
        QWidget* modal = Innermost();
        QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
        QCoreApplication::sendEvent(target, event);
        event->accept();
        return true;
    }
    if (type == QEvent::ShortcutOverride) {
        // No shortcut of a blocked window may take the key: it goes on as a key press,
        // which the modal window then gets.
        event->accept();
        return true;
    }
    event->ignore();
    return true;
}

bool InputGuard::event(QEvent* event)
{
    if (event->type() != DeliverHeldKeysEvent())
        return QObject::event(event);
    DeliverHeldKeys();
    return true;
}

QWidget* InputGuard::KeyTargetNow() const
{
    QWidget* window = Innermost();
    if (!window)
        window = QApplication::activeWindow();
    if (!window)
        return nullptr;
    return window->focusWidget() ? window->focusWidget() : window;
}

void InputGuard::DeliverHeldKeys()
{
    const TModalRuns* runs = Runs();
    if (m_held.empty() || (runs && runs->WindingUp()))
        return; // the run's end asks again
    HeldKey next = std::move(m_held.front());
    m_held.pop_front();
    // The key's handler may open a modal run; the next key is delivered inside it.
    if (!m_held.empty())
        QCoreApplication::postEvent(this, new QEvent(DeliverHeldKeysEvent()));
    // A key held for a window that has closed since (a message box) goes where a key typed now
    // would go: to the focus of the innermost modal window, or of the active one.
    QObject* receiver = next.receiver ? next.receiver.data() : KeyTargetNow();
    if (!receiver)
        return;
    const QEvent* outer = m_replaying;
    m_replaying = next.event.get();
    QCoreApplication::sendEvent(receiver, next.event.get());
    m_replaying = outer;
}

namespace {

// The compose table of the user's locale, as Qt's own compose input method finds it.
class Composition {
public:
    Composition()
    {
        m_context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        const char* locale = nullptr;
        for (const char* variable : { "LC_ALL", "LC_CTYPE", "LANG" }) {
            locale = std::getenv(variable);
            if (locale && *locale)
                break;
        }
        if (!locale || !*locale)
            locale = "C";
        if (m_context)
            m_table = xkb_compose_table_new_from_locale(m_context, locale, XKB_COMPOSE_COMPILE_NO_FLAGS);
        if (m_table)
            m_state = xkb_compose_state_new(m_table, XKB_COMPOSE_STATE_NO_FLAGS);
    }
    ~Composition()
    {
        xkb_compose_state_unref(m_state);
        xkb_compose_table_unref(m_table);
        xkb_context_unref(m_context);
    }
    Composition(const Composition&) = delete;
    Composition& operator=(const Composition&) = delete;

    std::optional<char32_t> Feed(xkb_keysym_t keysym)
    {
        if (!m_state || keysym == XKB_KEY_NoSymbol
            || xkb_compose_state_feed(m_state, keysym) == XKB_COMPOSE_FEED_IGNORED) // a modifier
            return std::nullopt;
        switch (xkb_compose_state_get_status(m_state)) {
        case XKB_COMPOSE_COMPOSING:
            return 0;
        case XKB_COMPOSE_COMPOSED: {
            std::vector<char> text(std::size_t(xkb_compose_state_get_utf8(m_state, nullptr, 0)) + 1);
            xkb_compose_state_get_utf8(m_state, text.data(), text.size());
            xkb_compose_state_reset(m_state);
            const QList<uint> characters = QString::fromUtf8(text.data()).toUcs4();
            return characters.isEmpty() ? 0 : char32_t(characters.front());
        }
        case XKB_COMPOSE_CANCELLED:
            // A key that does not go with the dead key types itself; the dead key is lost.
            xkb_compose_state_reset(m_state);
            return std::nullopt;
        default:
            return std::nullopt;
        }
    }

private:
    xkb_context* m_context { nullptr };
    xkb_compose_table* m_table { nullptr };
    xkb_compose_state* m_state { nullptr };
};

} // namespace

std::optional<char32_t> Composed(const QKeyEvent& press)
{
    static Composition composition;
    return composition.Feed(press.nativeVirtualKey());
}

void ModalWindowState::Begin(QWidget& window)
{
    m_previous = QApplication::activeWindow();
    m_previousFocus = m_previous ? m_previous->focusWidget() : nullptr;

    AttachToOpener(window, m_previous ? m_previous.data() : InputGuard::Innermost());
    // Window modality only tells the window system that this window is modal and keeps it in
    // the toolkit's account of modal windows: without a parent it blocks nothing in the
    // toolkit. A window attached to another (a parent, a transient parent) would have the
    // toolkit block that one and drop the keys typed ahead into it, so it goes without the hint.
    const QWindow* handle = window.windowHandle();
    const bool attached = window.parentWidget() || (handle && handle->transientParent());
    window.setWindowModality(attached ? Qt::NonModal : Qt::WindowModal);
}

void ModalWindowState::End(QWidget& window, bool terminated)
{
    InputGuard::Instance().RunEnded();
    window.hide();
    window.setWindowModality(Qt::NonModal);
    if (!terminated)
        GiveBackActivation();
}

// Back to the window that was active, or, where that one has gone meanwhile (a box that closed
// just before this one opened), to the modal window underneath.
void ModalWindowState::GiveBackActivation() const
{
    const bool previousStays = m_previous && m_previous->isVisible();
    QWidget* target = previousStays ? m_previous.data() : InputGuard::Innermost();
    if (!target)
        return;
    // On Wayland the compositor gives the keyboard back to the window that the closed one was
    // attached to; a program cannot activate a window of its own there. Qt 6.4 would still ask
    // for an activation token through its focus window, and a window that has just closed may
    // still be that focus window without a native part any more: it crashes.
    if (!OnWayland())
        target->activateWindow();
    if (target != m_previous)
        return; // it keeps its own focus
    if (m_previousFocus)
        m_previousFocus->setFocus(Qt::ActiveWindowFocusReason);
    else if (QWidget* focus = target->focusWidget())
        focus->clearFocus();
}

} // namespace ui::qt
