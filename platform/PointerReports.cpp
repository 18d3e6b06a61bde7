#include "PointerReports.h"

#include "Modality.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QWindow>

namespace ui::pointer {

namespace {

// The rule in one object. It hears the pointer through the input of the layer's windows, and
// the changes of place through the watched controls and windows. A change posts one check
// (several changes before it runs make one); the check finds the control under the resting
// pointer the way the toolkit does for its own enter and leave reports, and tells it of a
// movement unless it heard of one already with the same control, place and pointer.
class Reporter final : public QObject {
public:
    static Reporter& Instance()
    {
        static QPointer<Reporter> reporter;
        if (!reporter)
            reporter = new Reporter(qApp);
        return *reporter;
    }

    void WatchWindow(QWidget& window)
    {
        window.installEventFilter(this);
        WatchInput(window);
    }

    void WatchControl(QWidget& control)
    {
        m_controls.insert(&control);
        control.installEventFilter(this);
        connect(&control, &QObject::destroyed, this, [this, &control] { m_controls.remove(&control); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched->isWindowType())
            return WindowInput(static_cast<QWindow&>(*watched), *event);
        auto& widget = static_cast<QWidget&>(*watched);
        switch (event->type()) {
        case QEvent::MouseMove:
            if (m_controls.contains(&widget)) {
                const auto& move = static_cast<QMouseEvent&>(*event);
                m_lastReport = { &widget, GlobalRect(widget), move.globalPosition().toPoint() };
            }
            break;
        case QEvent::Show:
            if (widget.isWindow())
                WatchInput(widget);
            Schedule();
            break;
        case QEvent::Hide:
            // What the pointer lay over is gone; when it comes back, that is news again.
            m_lastReport = {};
            Schedule();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            Schedule();
            break;
        default:
            break;
        }
        return false;
    }

    bool event(QEvent* event) override
    {
        if (event->type() != CheckEvent())
            return QObject::event(event);
        m_scheduled = false;
        ReportResting();
        return true;
    }

private:
    struct Report {
        QPointer<QWidget> control;
        QRect place;
        QPoint pointer;
        bool operator==(const Report&) const = default;
    };

    explicit Reporter(QObject* parent)
        : QObject(parent)
    {
    }

    static QEvent::Type CheckEvent()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    static QRect GlobalRect(const QWidget& widget)
    {
        return { widget.mapToGlobal(QPoint(0, 0)), widget.size() };
    }

    // The window's input passes here before the toolkit hands it to a control.
    void WatchInput(QWidget& window)
    {
        QWindow* handle = window.windowHandle();
        if (!handle || m_windows.contains(handle))
            return;
        m_windows.insert(handle, &window);
        handle->installEventFilter(this);
        connect(handle, &QObject::destroyed, this, [this, handle] { m_windows.remove(handle); });
    }

    bool WindowInput(QWindow& window, QEvent& event)
    {
        switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto& press = static_cast<QMouseEvent&>(event);
            const QPoint at = press.globalPosition().toPoint();
            if (!m_pointerKnown || at != m_pointer) {
                // Nothing was reported at this point yet: first the movement to it, so that
                // the press goes to whatever lies there afterwards.
                QMouseEvent move(QEvent::MouseMove, press.position(), press.scenePosition(),
                                 press.globalPosition(), Qt::NoButton, press.buttons() & ~press.button(),
                                 press.modifiers(), press.pointingDevice());
                QCoreApplication::sendEvent(&window, &move);
            }
            Track(window, at);
            break;
        }
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            Track(window, static_cast<QMouseEvent&>(event).globalPosition().toPoint());
            break;
        case QEvent::Enter:
            Track(window, static_cast<QEnterEvent&>(event).globalPosition().toPoint());
            Schedule();
            break;
        case QEvent::Leave:
            m_pointerKnown = false;
            m_lastReport = {};
            break;
        default:
            break;
        }
        return false;
    }

    void Track(const QWindow& window, QPoint at)
    {
        m_window = m_windows.value(&window);
        m_pointer = at;
        m_pointerKnown = true;
    }

    void Schedule()
    {
        if (!m_pointerKnown || m_scheduled)
            return;
        m_scheduled = true;
        QCoreApplication::postEvent(this, new QEvent(CheckEvent()));
    }

    void ReportResting()
    {
        // While a button is held, movements belong to the control that took the press, and
        // the toolkit reports them there as the pointer moves.
        if (!m_pointerKnown || QGuiApplication::mouseButtons() != Qt::NoButton)
            return;
        // Usually the window that last had the pointer; asking the window system is dearer.
        QWidget* window = m_window;
        if (!window || !window->isVisible() || !window->geometry().contains(m_pointer))
            window = QApplication::topLevelAt(m_pointer);
        if (!window)
            return;
        // A window that a modal run blocks hears nothing (the layer, not the toolkit, blocks).
        if (const ModalRuns* runs = ModalRuns::Current(); runs && runs->Blocked(*window))
            return;
        QWidget* control = window->childAt(window->mapFromGlobal(m_pointer));
        if (!control || !m_controls.contains(control) || !control->isEnabled())
            return;
        const Report report { control, GlobalRect(*control), m_pointer };
        if (report == m_lastReport)
            return;
        const QPoint local = control->mapFromGlobal(m_pointer);
        QMouseEvent move(QEvent::MouseMove, local, window->mapFromGlobal(m_pointer), m_pointer, Qt::NoButton,
                         Qt::NoButton, QGuiApplication::keyboardModifiers());
        QCoreApplication::sendEvent(control, &move);
    }

    QSet<const QWidget*> m_controls;
    QHash<const QWindow*, QWidget*> m_windows;
    QPointer<QWidget> m_window;
    QPoint m_pointer;
    bool m_pointerKnown { false };
    bool m_scheduled { false };
    Report m_lastReport;
};

} // namespace

void WatchWindow(QWidget& window)
{
    Reporter::Instance().WatchWindow(window);
}

void WatchControl(QWidget& control)
{
    Reporter::Instance().WatchControl(control);
}

} // namespace ui::pointer
