/*
 * Keeps a push button's caption, accelerator and tab stop, and passes them to its native part.
 * Setters store the value first and forward it only if the part exists; ApplyProperties hands over
 * what was stored before that. Click and MouseMove run the handlers that ReadDesign took from the
 * design row.
 */
#include "Button.h"

namespace ui {

TButton::TButton(std::string_view name, TWinControl* parent)
    : TWinControl(name, parent)
{
    SetTabStop(true);
}

std::unique_ptr<IControlPart> TButton::CreatePart(TWidgetset& widgetset, IControlPart* parent)
{
    return widgetset.CreateButton(*this, *parent);
}

void TButton::ApplyProperties()
{
    TWinControl::ApplyProperties();
    ButtonPart()->SetCaption(m_caption);
    ButtonPart()->SetTabStop(TabStop());
}

void TButton::ShowPushed(bool pushed)
{
    if (Part())
        ButtonPart()->ShowPushed(pushed);
}

void TButton::SetCaption(std::string_view caption)
{
    m_caption = caption;
    // Worked out from the text alone, so the accelerator is known before there is a part.
    m_accelerator = AcceleratorOf(caption);
    if (Part())
        ButtonPart()->SetCaption(caption);
}

void TButton::ReadDesign(const TComponentDesign& row, TDesignContext& form)
{
    TWinControl::ReadDesign(row, form);
    SetCaption(row.Caption);
    SetTabStop(row.TabStop);
    OnClick = form.Handler<TNotifyEvent>(row.OnClick);
    OnMouseMove = form.Handler<TNotifyEvent>(row.OnMouseMove);
}

void TButton::SetTabStop(bool tabStop)
{
    TWinControl::SetTabStop(tabStop);
    if (Part())
        ButtonPart()->SetTabStop(tabStop);
}

void TButton::Click()
{
    // An unset handler is an empty function, and calling that would throw.
    if (OnClick)
        OnClick();
}

void TButton::MouseMove()
{
    if (OnMouseMove)
        OnMouseMove();
}

} // namespace ui
