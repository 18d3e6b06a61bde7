#pragma once

#include "Types.h"

#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace ui {

class TDesignContext;
class TWinControl;
struct TComponentDesign;

// The accelerator of a caption: the character after a single '&', in upper case; 0 if none.
char32_t AcceleratorOf(std::string_view caption);

// Anything a design names: controls, menus, timers.
class TComponent {
public:
    virtual ~TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return m_name; }

    // Takes the properties its design row gives it; the form calls this once, right after
    // making the component. Each kind reads its own properties after its base's.
    virtual void ReadDesign(const TComponentDesign& /*row*/, TDesignContext& /*form*/) {}

protected:
    explicit TComponent(std::string_view name)
        : m_name(name)
    {
    }

private:
    std::string m_name;
};

// A visible control. Left and Top are pixels relative to the parent's client area; the values
// a handler reads and writes are never scaled. Which pixels they are: see Scaling.h.
class TControl : public TComponent {
public:
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetLeft(int left) { SetBounds(left, m_top, m_width, m_height); }
    void SetTop(int top) { SetBounds(m_left, top, m_width, m_height); }
    void SetBounds(int left, int top, int width, int height);

    TAlign Align() const { return m_align; }
    void SetAlign(TAlign align);

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);

    // Paints the control now rather than when the event loop comes round to it.
    void Repaint();

    TWinControl* Parent() const { return m_parent; }

    // Its place, font and Enabled.
    void ReadDesign(const TComponentDesign& row, TDesignContext& form) override;

    // The toolkit's widget. Only the layer itself and its tests use it.
    QWidget* Widget() const { return m_widget; }

protected:
    // The widget becomes a child of the parent's widget, which owns it from then on.
    TControl(std::string_view name, TWinControl* parent, QWidget* widget);

    // Where the widget goes, given the bounds; the form overrides this for the screen.
    virtual void ApplyBounds();
    // Shows or hides the widget as Visible() says; the form overrides this for the screen.
    virtual void ApplyVisible();

private:
    friend class TWinControl;

    TWinControl* m_parent;
    QWidget* m_widget;
    int m_left { 0 };
    int m_top { 0 };
    int m_width { 0 };
    int m_height { 0 };
    TAlign m_align { alNone };
    bool m_enabled { true };
    bool m_visible { true };
};

// A control that can hold other controls and take the keyboard focus.
class TWinControl : public TControl {
public:
    int ClientWidth() const;
    int ClientHeight() const;

    int TabOrder() const { return m_tabOrder; }
    void SetTabOrder(int tabOrder) { m_tabOrder = tabOrder; }
    bool TabStop() const { return m_tabStop; }
    virtual void SetTabStop(bool tabStop) { m_tabStop = tabStop; }

    // Enabled and shown, up to the form: only then can it take the focus.
    bool CanFocus() const;
    bool Focused() const;
    void SetFocus();

    const std::vector<TControl*>& Controls() const { return m_controls; }

    // Lays out the children whose Align is set, in creation order, and repositions the rest.
    void AlignControls();

    // TControl's, and TabOrder.
    void ReadDesign(const TComponentDesign& row, TDesignContext& form) override;

protected:
    using TControl::TControl;

    // What the widget keeps around the client area that children are placed in.
    virtual TInsets ClientInsets() const { return {}; }

private:
    friend class TControl;

    std::vector<TControl*> m_controls;
    int m_tabOrder { 0 };
    bool m_tabStop { false };
};

} // namespace ui
