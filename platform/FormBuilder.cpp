// Building a form from its design: the form's own settings, then one component per row in
// declared order. The form makes each component under the parent its row names; the component
// reads its own properties from the row, and asks the form for what the form decides: where a
// control goes, scaled once by the design scale, with the row's font or the form's and its keys
// routed by the form, and which handler a name binds. The native parts come later, when the
// window is whole (TForm::HandleNeeded). A name that does not resolve, and a
// handler that nothing names, throw std::logic_error.

#include "Form.h"

#include "Button.h"
#include "Frame.h"
#include "Label.h"
#include "Menu.h"
#include "Panel.h"
#include "Timer.h"

#include <algorithm>

namespace ui {

class TForm::Builder final : public TDesignContext {
public:
    Builder(TForm& form, const TFormDesign& design, const THandlers& handlers)
        : m_form(form)
        , m_design(design)
        , m_handlers(handlers)
    {
    }

    // A component of the row's kind and name, under its parent; it reads the rest itself.
    std::unique_ptr<TComponent> Make(const TComponentDesign& row) const
    {
        switch (row.Kind) {
        case TKind::Button:
            return std::make_unique<TButton>(row.Name, Parent(row));
        case TKind::Label:
            return std::make_unique<TLabel>(row.Name, Parent(row));
        case TKind::Panel:
            return std::make_unique<TPanel>(row.Name, Parent(row));
        case TKind::Bevel:
            return std::make_unique<TBevel>(row.Name, Parent(row));
        case TKind::MainMenu:
            return std::make_unique<TMainMenu>(row.Name);
        case TKind::MenuItem:
            return std::make_unique<TMenuItem>(row.Name, Menu(row.Parent));
        case TKind::Timer:
            return std::make_unique<TTimer>(row.Name);
        }
        throw std::logic_error("design row of no known kind");
    }

    void Place(TControl& control, const TComponentDesign& row) override
    {
        const scaling::TDesignScale scale = m_form.m_scale;
        control.SetBounds(scale(row.Left), scale(row.Top), scale(row.Width), scale(row.Height));
        control.SetAlign(row.Align);
        const TFont& font = row.Font.Name ? row.Font : m_design.Font;
        control.SetFont(font, scale(font.Height));
    }

    void CheckEveryHandlerBound() const
    {
        for (const auto& [name, handler] : m_handlers) {
            if (std::find(m_bound.begin(), m_bound.end(), name) == m_bound.end())
                throw std::logic_error("handler " + std::string(name) + " is bound to nothing");
        }
    }

protected:
    const THandlers::mapped_type* Take(std::string_view name) override
    {
        const auto found = m_handlers.find(name);
        if (found == m_handlers.end())
            return nullptr;
        m_bound.push_back(name);
        return &found->second;
    }

private:
    // The control the row names as its parent, or the form itself.
    TWinControl* Parent(const TComponentDesign& row) const
    {
        TWinControl* parent = &m_form;
        if (!row.Parent.empty())
            m_form.Field(parent, row.Parent);
        return parent;
    }

    // A menu item's parent is its menu.
    TMainMenu& Menu(std::string_view name) const
    {
        TMainMenu* menu = nullptr;
        m_form.Field(menu, name);
        return *menu;
    }

    TForm& m_form;
    const TFormDesign& m_design;
    const THandlers& m_handlers;
    std::vector<std::string_view> m_bound;
};

void TForm::Build(const TFormDesign& design, const THandlers& handlers)
{
    m_scale = scaling::DesignScale();
    m_design = &design;
    Builder builder(*this, design, handlers);

    m_borderStyle = design.BorderStyle;
    m_borderIcons = design.BorderIcons;
    m_position = design.Position;
    m_windowState = design.WindowState;
    m_keyPreview = design.KeyPreview;
    SetCaption(design.Caption);
    SetFont(design.Font, m_scale(design.Font.Height));
    OnClose = builder.Handler<TCloseEvent>(design.OnClose);
    OnKeyPress = builder.Handler<TKeyPressEvent>(design.OnKeyPress);
    OnClick = builder.Handler<TNotifyEvent>(design.OnClick);

    for (const TComponentDesign& row : design.Components) {
        TComponent& component = *m_components.emplace_back(builder.Make(row));
        component.ReadDesign(row, builder);
    }
    builder.CheckEveryHandlerBound();

    if (!design.Menu.empty())
        Field(m_menu, design.Menu);

    m_menuAddsHeight = design.ClientWidth != 0;
    const TPoint size = DesignedSize(m_scale);
    SetBounds(design.Left, design.Top, size.X, size.Y);
    SetVisible(false);
}

// The window's size inside any frame the window system adds, at a scale. Where the design gives
// the outer size, the frame's scaled share is taken from the scaled outer size. The program's
// own frame, where it draws one, lies inside the window.
TPoint TForm::DesignedSize(const scaling::TDesignScale& scale)
{
    if (CurrentWidgetset().DrawsOwnFrames())
        m_ownFrame = ClassicFrame(m_borderStyle, scale, m_windowState == wsMaximized);
    return DesignedSizeAt(scale);
}

TPoint TForm::DesignedSizeAt(const scaling::TDesignScale& scale) const
{
    const TFormDesign& design = *m_design;
    int clientWidth = scale(design.ClientWidth);
    int clientHeight = scale(design.ClientHeight);
    if (design.ClientWidth == 0) {
        const TInsets frame = ClassicFrame(m_borderStyle, scale);
        clientWidth = scale(design.Width) - frame.Left - frame.Right;
        clientHeight = scale(design.Height) - frame.Top - frame.Bottom;
    }
    const TInsets ownFrame = CurrentWidgetset().DrawsOwnFrames()
        ? ClassicFrame(m_borderStyle, scale, m_windowState == wsMaximized)
        : TInsets {};
    // A window whose size comes later (a message box, laid out once its parts can measure) has
    // none yet.
    return { std::max(0, clientWidth) + ownFrame.Left + ownFrame.Right,
             std::max(0, clientHeight) + ownFrame.Top + ownFrame.Bottom };
}

TPoint TForm::SizeAtDensity(const TScreenDensity& density) const
{
    if (m_windowState == wsMaximized)
        return { Width(), Height() };
    // The design's share is scaled anew; what was added to the size (a menu bar) stays.
    const TPoint before = DesignedSizeAt(m_scale);
    const TPoint after = DesignedSizeAt(scaling::DesignScale(density));
    return { Width() - before.X + after.X, Height() - before.Y + after.Y };
}

void TForm::DensityChanged(const TScreenDensity& density)
{
    const scaling::TDesignScale previous = m_scale;
    const scaling::TDesignScale next = scaling::DesignScale(density);
    if (next.Numerator * previous.Denominator == previous.Numerator * next.Denominator)
        return;
    const TPoint size = SizeAtDensity(density);
    m_scale = next;
    // A number is the design's, scaled, plus what handlers added: only the design's share changes.
    const auto rescale
        = [&](int now, int designValue) { return now - previous(designValue) + next(designValue); };
    for (const TComponentDesign& row : m_design->Components) {
        auto* control = dynamic_cast<TControl*>(FindComponent(row.Name));
        if (!control)
            continue;
        control->SetBounds(rescale(control->Left(), row.Left), rescale(control->Top(), row.Top),
                           rescale(control->Width(), row.Width), rescale(control->Height(), row.Height));
        const TFont& font = row.Font.Name ? row.Font : m_design->Font;
        control->SetFont(font, next(font.Height));
    }
    SetFont(m_design->Font, next(m_design->Font.Height));
    if (m_windowState != wsMaximized) {
        DesignedSize(next); // the program's own frame, at the new scale
        SetBounds(Left(), Top(), size.X, size.Y);
        KeepFixedSize();
    }
    AlignControls();
    if (m_placed)
        FirstExposed(); // labels fit their text in its new size
    Rescaled();
}

} // namespace ui
