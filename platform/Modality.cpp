#include "Modality.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace ui {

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

} // namespace

ModalInput::ModalInput()
{
    qApp->installEventFilter(this);
}

ModalInput::~ModalInput()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void ModalInput::Enter(QWidget& window)
{
    m_windows.emplace_back(&window);
}

void ModalInput::Leave(QWidget& window)
{
    const auto found = std::find(m_windows.rbegin(), m_windows.rend(), &window);
    if (found != m_windows.rend())
        m_windows.erase(std::next(found).base());
    if (!m_held.empty())
        QCoreApplication::postEvent(this, new QEvent(DeliverHeldKeysEvent()));
}

QWidget* ModalInput::Innermost() const
{
    // A window whose run is ending has hidden already; keys that come while its loop winds up
    // belong to the window beneath.
    for (auto window = m_windows.rbegin(); window != m_windows.rend(); ++window) {
        if (*window && (*window)->isVisible())
            return window->data();
    }
    return nullptr;
}

bool ModalInput::RunWindingUp() const
{
    return !m_windows.empty() && m_windows.back() && !m_windows.back()->isVisible();
}

bool ModalInput::Blocked(const QWidget& widget) const
{
    const QWidget* modal = Innermost();
    if (!modal)
        return false;
    // The modal window's own pop-ups (menus) belong to it.
    for (const QWidget* inside = &widget; inside; inside = inside->parentWidget()) {
        if (inside == modal)
            return false;
    }
    return true;
}

bool ModalInput::eventFilter(QObject* receiver, QEvent* event)
{
    if ((m_windows.empty() && m_held.empty()) || !receiver->isWidgetType())
        return false;
    const QEvent::Type type = event->type();
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;

    if (key && event != m_replaying && (RunWindingUp() || !m_held.empty())) {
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

bool ModalInput::event(QEvent* event)
{
    if (event->type() != DeliverHeldKeysEvent())
        return QObject::event(event);
    DeliverHeldKeys();
    return true;
}

void ModalInput::DeliverHeldKeys()
{
    if (m_held.empty() || RunWindingUp())
        return; // the run's end asks again
    HeldKey next = std::move(m_held.front());
    m_held.pop_front();
    // The key's handler may open a modal run; the next key is delivered inside it.
    if (!m_held.empty())
        QCoreApplication::postEvent(this, new QEvent(DeliverHeldKeysEvent()));
    if (!next.receiver)
        return;
    const QEvent* outer = m_replaying;
    m_replaying = next.event.get();
    QCoreApplication::sendEvent(next.receiver, next.event.get());
    m_replaying = outer;
}

} // namespace ui
