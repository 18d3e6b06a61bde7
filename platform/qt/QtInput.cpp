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

TInput* Input()
{
    return QtWidgetset::Instance().Input();
}

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers)
{
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    return shift;
}

TKeyDown KeyDownOf(const QKeyEvent& event)
{
    TShiftState shift = ShiftOf(event.modifiers());
    switch (event.key()) {
    case Qt::Key_Tab:
        return { vkTab, shift };
    case Qt::Key_Backtab:
        return { vkTab, shift | ssShift };
    case Qt::Key_Left:
        return { vkLeft, shift };
    case Qt::Key_Up:
        return { vkUp, shift };
    case Qt::Key_Right:
        return { vkRight, shift };
    case Qt::Key_Down:
        return { vkDown, shift };
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return { vkReturn, shift };
    case Qt::Key_Escape:
        return { vkEscape, shift };
    case Qt::Key_Space:
        return { vkSpace, shift };
    case Qt::Key_Alt:
        return { vkMenu, shift };
    default:
        if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
            return { event.key(), shift };
        return { vkOther, shift };
    }
}

// The character Qt says the key types. Alt with a letter types the letter, also where the
// system gives no text for it.
char32_t CharOf(const QKeyEvent& event)
{
    const QList<uint> text = event.text().toUcs4();
    if (!text.isEmpty())
        return char32_t(text.front());
    const int key = event.key();
    if ((event.modifiers() & Qt::AltModifier) && key > 0x20 && key < 0x10000)
        return char32_t(QChar(char16_t(key)).toLower().unicode());
    return 0;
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

bool InputGuard::eventFilter(QObject* receiver, QEvent* event)
{
    TInput* input = Input();
    if (!input || !receiver->isWidgetType())
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::Shortcut && !IsPointerInput(type))
        return false;
    if (input->PointerOther(ModalWindowOf(static_cast<QWidget*>(receiver))))
        return false;
    event->ignore();
    return true;
}

bool HandKeyToLayer(const IModalWindow* window, QKeyEvent& event)
{
    if (event.type() == QEvent::ShortcutOverride) {
        // Keys come to the layer as key presses; no toolkit shortcut takes them first.
        event.accept();
        return true;
    }
    TInput* input = Input();
    if (!input)
        return false;
    event.accept();
    TKey key { window, KeyDownOf(event) };
    if (event.type() == QEvent::KeyRelease) {
        // Qt repeats a held key as presses and releases; the classic desktop repeats only the
        // press.
        if (event.isAutoRepeat())
            return true;
        key.Up = true;
    } else {
        // A dead key and the key after it compose the character (Composed).
        const std::optional<char32_t> composed = Composed(event);
        key.Char = composed ? *composed : CharOf(event);
        key.Dead = composed && *composed == 0;
    }
    QtWidgetset::Instance().Deliver([&] { input->Key(key); });
    return true;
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
