/*
 * Filters pointer events at two levels: on the native windows, where a press or movement can still
 * be swallowed before Qt picks a widget, and on the widgets, where it only observes. What it sees
 * goes to the layer's input and to the pointer reports. In the other direction, TargetAt says what
 * lies under a point and ReportMovement sends a movement to the control so found. Both directions
 * share the sets of watched controls and windows and the window that last had the pointer.
 */
#include "QtPointer.h"

#include "QtParts.h"
#include "QtWidgetset.h"

#include "platform/Control.h"
#include "platform/Input.h"
#include "platform/PointerReports.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace ui::qt {

namespace {

TPointerReports* Reports()
{
    return QtWidgetset::Instance().Reports();
}

TPoint ToPoint(QPoint point)
{
    return { point.x(), point.y() };
}

TRect GlobalRect(const QWidget& widget)
{
    const QPoint origin = widget.mapToGlobal(QPoint(0, 0));
    return { origin.x(), origin.y(), widget.width(), widget.height() };
}

} // namespace

// Asked once, when the control's part is built; a component that is no TControl, or takes no
// movements, stays unwatched.
void WatchPointer(const TComponent& owner, QWidget& widget)
{
    const auto* control = dynamic_cast<const TControl*>(&owner);
    if (control && control->TakesPointerMovements())
        QtWidgetset::Instance().Pointer().WatchControl(widget);
}

void PointerWatch::WatchWindow(QWidget& window)
{
    window.installEventFilter(this);
    WatchInput(window);
}

void PointerWatch::WatchControl(QWidget& control)
{
    m_controls.insert(&control);
    control.installEventFilter(this);
    // By the time this runs the widget part of the object is gone, so the pointer serves only as a
    // key.
    connect(&control, &QObject::destroyed, this, [this, &control] { m_controls.remove(&control); });
}

bool PointerWatch::eventFilter(QObject* watched, QEvent* event)
{
    TPointerReports* reports = Reports();
    if (!reports)
        return false;
    // The same filter sits on native windows and on widgets, so the kind is settled before the
    // cast.
    if (watched->isWindowType())
        return WindowInput(static_cast<QWindow&>(*watched), *event);
    auto& widget = static_cast<QWidget&>(*watched);
    switch (event->type()) {
    case QEvent::MouseMove:
        // Top-level windows carry this filter too; movements over their bare surface are not
        // reported here.
        if (m_controls.contains(&widget)) {
            const auto& move = static_cast<QMouseEvent&>(*event);
            reports->Reported(&widget, GlobalRect(widget), ToPoint(move.globalPosition().toPoint()));
        }
        break;
    case QEvent::Show:
        // A window may have had no native handle when WatchWindow ran; by the time it is shown it
        // has one.
        if (widget.isWindow())
            WatchInput(widget);
        reports->Changed();
        break;
    case QEvent::Hide:
        reports->Hidden();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        reports->Changed();
        break;
    default:
        break;
    }
    return false;
}

void PointerWatch::WatchInput(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    // The second test keeps a window shown again from being connected twice.
    if (!handle || m_windows.contains(handle))
        return;
    m_windows.insert(handle, &window);
    handle->installEventFilter(this);
    connect(handle, &QObject::destroyed, this, [this, handle] { m_windows.remove(handle); });
}

// Returning true swallows the event before any widget gets it. Presses and movements can be
// refused by the layer; releases, enters and leaves always go on to Qt.
bool PointerWatch::WindowInput(QWindow& window, QEvent& event)
{
    TPointerReports& reports = *Reports();
    TInput& input = *QtWidgetset::Instance().Input();
    const IModalWindow* modal = ModalWindowOf(m_windows.value(&window));
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // Dropped in a window that a modal run blocks. Else, where a movement to the press had
        // to come first, Qt finds anew what lies under the pointer when it delivers the press.
        const QPoint at = static_cast<QMouseEvent&>(event).globalPosition().toPoint();
        // Noted first, so that a TargetAt call made while the press is handled starts from this
        // window.
        Track(window, at);
        const TPressOutcome outcome
            = QtWidgetset::Instance().Deliver([&] { return input.PointerPressed(modal, ToPoint(at)); });
        return outcome == TPressOutcome::Dropped;
    }
    case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent&>(event).globalPosition().toPoint();
        Track(window, at);
        return !input.PointerMoved(modal, ToPoint(at));
    }
    case QEvent::MouseButtonRelease: {
        const QPoint at = static_cast<QMouseEvent&>(event).globalPosition().toPoint();
        Track(window, at);
        input.PointerReleased(ToPoint(at));
        return false;
    }
    case QEvent::Enter:
        Track(window, static_cast<QEnterEvent&>(event).globalPosition().toPoint());
        reports.PointerAt(ToPoint(static_cast<QEnterEvent&>(event).globalPosition().toPoint()));
        reports.Changed();
        break;
    case QEvent::Leave:
        input.PointerLeft();
        break;
    default:
        break;
    }
    return false;
}

void PointerWatch::Track(const QWindow& window, QPoint)
{
    m_window = m_windows.value(&window);
}

// Gives an empty target outside the application's windows, the window alone over bare surface or
// an unwatched or disabled control, and otherwise the control with its place on screen. With a
// window at (100, 100), the pointer at (150, 120) is looked up at (50, 20).
TPointerTarget PointerWatch::TargetAt(TPoint pointer) const
{
    const QPoint at(pointer.X, pointer.Y);
    // Usually the window that last had the pointer; asking the window system is dearer.
    QWidget* window = m_window;
    if (!window || !window->isVisible() || !window->geometry().contains(at))
        window = QApplication::topLevelAt(at);
    if (!window)
        return {};
    TPointerTarget target;
    target.Window = ModalWindowOf(window);
    QWidget* control = window->childAt(window->mapFromGlobal(at));
    if (!control || !m_controls.contains(control) || !control->isEnabled())
        return target;
    target.Control = control;
    target.Place = GlobalRect(*control);
    return target;
}

// Needs a target whose Control is set and still alive. The event goes straight to the control,
// past the native window's filter, but eventFilter sees it there and reports it like one of Qt's
// own.
void PointerWatch::ReportMovement(const TPointerTarget& target, TPoint pointer)
{
    auto* control = static_cast<QWidget*>(const_cast<void*>(target.Control));
    const QPoint at(pointer.X, pointer.Y);
    QWidget* window = control->window();
    QMouseEvent move(QEvent::MouseMove, control->mapFromGlobal(at), window->mapFromGlobal(at), at,
                     Qt::NoButton, Qt::NoButton, QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(control, &move);
}

} // namespace ui::qt
