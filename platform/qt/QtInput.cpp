#include "QtInput.h"

#include "QtParts.h"
#include "QtWidgetset.h"
#include "WindowSystem.h"

#include "platform/Modality.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <xkbcommon/xkbcommon-compose.h>

#include <cstdlib>
#include <memory>
#include <utility>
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

TModalRuns* Runs()
{
    return QtWidgetset::Instance().Runs();
}

// Where a key typed now goes: the focus of the window the layer names for the active one.
QWidget* KeyTargetNow()
{
    const TModalRuns* runs = Runs();
    QWidget* active = QApplication::activeWindow();
    QWidget* window = runs ? WidgetOf(runs->KeyTarget(ModalWindowOf(active))) : nullptr;
    if (!window)
        window = active;
    if (!window)
        return nullptr;
    return window->focusWidget() ? window->focusWidget() : window;
}

} // namespace

InputGuard::InputGuard()
{
    qApp->installEventFilter(this);
}

InputGuard::~InputGuard()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool InputGuard::Blocked(const QWidget& widget)
{
    const TModalRuns* runs = Runs();
    return runs && runs->Blocked(ModalWindowOf(&widget));
}

bool InputGuard::eventFilter(QObject* receiver, QEvent* event)
{
    TModalRuns* runs = Runs();
    if (!runs || !receiver->isWidgetType() || event == m_redirected)
        return false;
    const QEvent::Type type = event->type();
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;

    if (key && runs->HoldsKeys(event == m_handedBack)) {
        Hold(receiver, *event);
        event->accept();
        return true;
    }
    if (!runs->Running())
        return false;

    const bool closeRequest = type == QEvent::Close && event->spontaneous();
    if (!key && !closeRequest && type != QEvent::ShortcutOverride && type != QEvent::Shortcut
        && !IsPointerInput(type))
        return false;
    if (!Blocked(*static_cast<QWidget*>(receiver)))
        return false;

    if (key) {
        QWidget* modal = WidgetOf(runs->KeyTarget(ModalWindowOf(static_cast<QWidget*>(receiver))));
        if (!modal)
            return false;
        QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
        const QEvent* outer = std::exchange(m_redirected, event);
        QCoreApplication::sendEvent(target, event);
        m_redirected = outer;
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

// The layer keeps the key; when its turn comes it goes to the widget it was typed into, or,
// where that one has closed since (a message box), where a key typed then would go.
void InputGuard::Hold(QObject* receiver, const QEvent& event)
{
    std::shared_ptr<QEvent> held(event.clone());
    Runs()->HoldKey([this, receiver = QPointer<QObject>(receiver), held] {
        QObject* target = receiver ? receiver.data() : KeyTargetNow();
        if (!target)
            return;
        const QEvent* outer = std::exchange(m_handedBack, held.get());
        QCoreApplication::sendEvent(target, held.get());
        m_handedBack = outer;
    });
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

void ModalWindowState::Begin(QWidget& window, QWidget* opener)
{
    AttachToOpener(window, opener);
    // Window modality only tells the window system that this window is modal and keeps it in
    // the toolkit's account of modal windows: without a parent it blocks nothing in the
    // toolkit. A window attached to another (a parent, a transient parent) would have the
    // toolkit block that one and drop the keys typed ahead into it, so it goes without the hint.
    const QWindow* handle = window.windowHandle();
    const bool attached = window.parentWidget() || (handle && handle->transientParent());
    window.setWindowModality(attached ? Qt::NonModal : Qt::WindowModal);
}

void ModalWindowState::End(QWidget& window)
{
    window.hide();
    window.setWindowModality(Qt::NonModal);
}

void Activate(QWidget& window)
{
    // On Wayland the compositor gives the keyboard back to the window that the closed one was
    // attached to; a program cannot activate a window of its own there. Qt 6.4 would still ask
    // for an activation token through its focus window, and a window that has just closed may
    // still be that focus window without a native part any more: it crashes.
    if (!OnWayland())
        window.activateWindow();
    if (QWidget* focus = window.focusWidget())
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace ui::qt
