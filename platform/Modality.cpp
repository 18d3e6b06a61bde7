#include "Modality.h"

#include "WindowSystem.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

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

ModalRuns* g_current = nullptr;

} // namespace

ModalRuns::ModalRuns()
{
    g_current = this;
    qApp->installEventFilter(this);
}

ModalRuns::~ModalRuns()
{
    if (qApp)
        qApp->removeEventFilter(this);
    g_current = nullptr;
}

ModalRuns* ModalRuns::Current()
{
    return g_current;
}

bool ModalRuns::Run(QWidget& window, const std::function<void()>& show)
{
    if (m_allEnded)
        return false;
    const QPointer<QWidget> previous = QApplication::activeWindow();
    const QPointer<QWidget> previousFocus = previous ? previous->focusWidget() : nullptr;

    AttachToOpener(window, previous ? previous.data() : Innermost());
    // Window modality only tells the window system that this window is modal and keeps it in
    // the toolkit's account of modal windows: without a parent it blocks nothing in the
    // toolkit. A window attached to another (a parent, a transient parent) would have the
    // toolkit block that one and drop the keys typed ahead into it, so it goes without the hint.
    const QWindow* handle = window.windowHandle();
    const bool attached = window.parentWidget() || (handle && handle->transientParent());
    window.setWindowModality(attached ? Qt::NonModal : Qt::WindowModal);

    QEventLoop loop;
    Entry& entry = m_runs.emplace_back(Entry { &window, &loop });
    show();
    while (!entry.ended && !m_allEnded)
        loop.exec();
    const bool ended = entry.ended;
    m_runs.pop_back();
    if (!m_held.empty())
        QCoreApplication::postEvent(this, new QEvent(DeliverHeldKeysEvent()));
    window.hide();
    window.setWindowModality(Qt::NonModal);

    if (!m_allEnded)
        GiveBackActivation(previous, previousFocus);
    return ended;
}

void ModalRuns::End(const QWidget& window)
{
    for (Entry& entry : m_runs) {
        if (entry.window == &window) {
            entry.ended = true;
            entry.loop->exit();
        }
    }
}

void ModalRuns::EndAll()
{
    m_allEnded = true;
    for (Entry& entry : m_runs)
        entry.loop->exit();
}

// Back to the window that was active, or, where that one has gone meanwhile (a box that closed
// just before this one opened), to the modal window underneath.
void ModalRuns::GiveBackActivation(QWidget* previous, QWidget* previousFocus) const
{
    const bool previousStays = previous && previous->isVisible();
    QWidget* target = previousStays ? previous : Innermost();
    if (!target)
        return;
    // On Wayland the compositor gives the keyboard back to the window that the closed one was
    // attached to; a program cannot activate a window of its own there. Qt 6.4 would still ask
    // for an activation token through its focus window, and a window that has just closed may
    // still be that focus window without a native part any more: it crashes.
    if (!OnWayland())
        target->activateWindow();
    if (target != previous)
        return; // it keeps its own focus
    if (previousFocus)
        previousFocus->setFocus(Qt::ActiveWindowFocusReason);
    else if (QWidget* focus = target->focusWidget())
        focus->clearFocus();
}

QWidget* ModalRuns::Innermost() const
{
    // A window whose run is ending has hidden already; keys that come while its loop winds up
    // belong to the window beneath.
    for (auto run = m_runs.rbegin(); run != m_runs.rend(); ++run) {
        if (run->window && run->window->isVisible())
            return run->window.data();
    }
    return nullptr;
}

bool ModalRuns::RunWindingUp() const
{
    return !m_runs.empty() && m_runs.back().window && !m_runs.back().window->isVisible();
}

bool ModalRuns::Blocked(const QWidget& widget) const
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

bool ModalRuns::eventFilter(QObject* receiver, QEvent* event)
{
    if ((m_runs.empty() && m_held.empty()) || !receiver->isWidgetType())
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

bool ModalRuns::event(QEvent* event)
{
    if (event->type() != DeliverHeldKeysEvent())
        return QObject::event(event);
    DeliverHeldKeys();
    return true;
}

void ModalRuns::DeliverHeldKeys()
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
