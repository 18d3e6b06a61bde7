#pragma once

#include "Component.h"
#include "Types.h"

#include <memory>
#include <string_view>
#include <vector>

namespace ui {

class IControlPart;
class TWidgetset;
class TWinControl;

// A visible control. Left and Top are pixels relative to the parent's client area; the values
// a handler reads and writes are never scaled. Which pixels they are: see Scaling.h.
class TControl : public TComponent {
public:
    ~TControl() override;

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

    // The font of the design, and its height scaled to the screen.
    void SetFont(const TFont& font, int pixelHeight);

    // Paints the control now rather than when the event loop comes round to it.
    void Repaint();

    TWinControl* Parent() const { return m_parent; }

    // Whether it hears of the pointer's movements, as the pointer reports decide them
    // (PointerReports.h): a toolkit's pointer delivery asks this, and only this.
    virtual bool TakesPointerMovements() const { return false; }

    // Where its part goes, as the part's SetBounds takes it: in the parent part, past the
    // parent's insets; a form overrides this for the screen.
    virtual TRect PartBounds() const;

    // Its place, font and Enabled.
    void ReadDesign(const TComponentDesign& row, TDesignContext& form) override;

    void HandleNeeded() override;

protected:
    // Joins the parent's controls, and leaves them when destroyed; its form owns it.
    TControl(std::string_view name, TWinControl* parent);

    // The kind's native part, under the parent's.
    virtual std::unique_ptr<IControlPart> CreatePart(TWidgetset& widgetset, IControlPart* parent) = 0;
    // Gives a new part the kind's own properties; each kind after its base's.
    virtual void ApplyProperties();
    // The native part, once made; nullptr before.
    IControlPart* Part() const { return m_part.get(); }

    // Gives the part its bounds (PartBounds).
    void ApplyBounds();
    // Shows or hides the part as Visible() says; the form overrides this for the screen.
    virtual void ApplyVisible();
    // Sets the bounds without telling the part (it has them already: the window system
    // resized the window).
    void StoreBounds(int left, int top, int width, int height);

private:
    friend class TWinControl;

    TWinControl* m_parent;
    std::unique_ptr<IControlPart> m_part;
    int m_left { 0 };
    int m_top { 0 };
    int m_width { 0 };
    int m_height { 0 };
    TAlign m_align { alNone };
    bool m_enabled { true };
    bool m_visible { true };
    TFont m_font {};
    int m_fontHeight { 0 };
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

    // Lays out the children whose Align is set, in creation order, and repositions the rest;
    // a child whose size changes lays out its own children in turn. Runs whenever the client
    // area's size changes, so an aligned control has its size from the start.
    void AlignControls();

    // TControl's, and TabOrder.
    void ReadDesign(const TComponentDesign& row, TDesignContext& form) override;

protected:
    using TControl::TControl;

    // What the control keeps around the client area that children are placed in.
    virtual TInsets ClientInsets() const { return {}; }

private:
    friend class TControl;

    std::vector<TControl*> m_controls;
    int m_tabOrder { 0 };
    bool m_tabStop { false };
};

} // namespace ui
