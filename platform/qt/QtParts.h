#pragma once

// The Qt realisation of the layer's native parts (Widgetset.h): each part a Qt widget or object
// that follows its component's properties and hands its events to the component. This header
// is the realisation's own; the layer's headers name no Qt type.

#include "Look.h"

#include "platform/Widgetset.h"

#include <QPointer>
#include <QWidget>

#include <string_view>

class QObject;

namespace ui {
class TComponent;
class TControl;
class TForm;
class TTimer;
} // namespace ui

namespace ui::qt {

// The widget of a component's part, once made; nullptr before. For this realisation's own use
// and its tests.
QWidget* WidgetOf(const TComponent* component);
// The widget of a modal window of the layer (a form's window or a message box).
QWidget* WidgetOf(const IModalWindow* window);
// The modal window of the layer that this widget is, or lies in.
IModalWindow* ModalWindowOf(const QWidget* widget);

// Records which widget is which component's part; the parts call these.
void Register(const TComponent& component, QWidget* widget);
void Unregister(const TComponent& component);
void RegisterModal(IModalWindow& window, QWidget* widget);
void UnregisterModal(const IModalWindow& window);

// A message box's window (IFormPart::MakeAlert): assistive technology sees an alert with the
// window's title as its name and the text as its description.
void MakeAlert(QWidget& window, std::string_view text);
bool IsAlert(const QWidget* window);

// The form window's own part: every key typed into one of its controls goes to the form first.
void WatchKeys(QWidget& control);
// A control that takes pointer movements hears of them as the layer's pointer reports decide.
void WatchPointer(const TComponent& owner, QWidget& widget);

// Every part of this realisation that has a widget.
class QtWidgetPart {
public:
    virtual ~QtWidgetPart() = default;
    QWidget* Widget() const { return m_widget; }

protected:
    explicit QtWidgetPart(QWidget* widget)
        : m_widget(widget)
    {
    }

private:
    QPointer<QWidget> m_widget;
};

// The part of a visible control: a widget under its parent's, which owns it. The widget's keys
// pass through its form first.
template <class Interface> class QtControlPart : public Interface, public QtWidgetPart {
public:
    QtControlPart(const TComponent& owner, QWidget* widget, IControlPart* parent)
        : QtWidgetPart(widget)
        , m_owner(owner)
    {
        if (auto* parentPart = dynamic_cast<QtWidgetPart*>(parent)) {
            widget->setParent(parentPart->Widget());
            WatchKeys(*widget);
        }
        Register(owner, widget);
        WatchPointer(owner, *widget);
    }
    ~QtControlPart() override
    {
        Unregister(m_owner);
        delete Widget();
    }

    void SetBounds(const TRect& bounds) override
    {
        Widget()->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    }
    void SetEnabled(bool enabled) override { Widget()->setEnabled(enabled); }
    void SetVisible(bool visible) override { Widget()->setVisible(visible); }
    void SetFont(const TFont& font, int pixelHeight) override
    {
        look::ApplyFont(*Widget(), font, pixelHeight);
    }
    void Repaint() override { Widget()->repaint(); }
    void Invalidate() override { Widget()->update(); }
    // The control that has its window's focus: where a key typed into the window goes, even
    // while the window system has not activated the window yet (a key typed ahead of a box).
    bool Focused() const override { return Widget()->window()->focusWidget() == Widget(); }
    void SetFocus() override { Widget()->setFocus(Qt::OtherFocusReason); }

private:
    const TComponent& m_owner;
};

} // namespace ui::qt
