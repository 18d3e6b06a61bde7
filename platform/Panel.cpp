/*
 * Two controls that keep their look in fields, while the widgetset makes the part that stands for
 * them on screen. ReadDesign feeds the design row through the public setters, which may run before
 * a part exists and then only store the value.
 */
#include "Panel.h"

namespace ui {

TPanel::TPanel(std::string_view name, TWinControl* parent)
    : TWinControl(name, parent)
{
}

std::unique_ptr<IControlPart> TPanel::CreatePart(TWidgetset& widgetset, IControlPart* parent)
{
    return widgetset.CreatePanel(*this, *parent);
}

void TPanel::ReadDesign(const TComponentDesign& row, TDesignContext& form)
{
    TWinControl::ReadDesign(row, form);
    SetBevelOuter(row.BevelOuter);
    SetBorderStyle(row.BorderStyle);
}

void TPanel::SetBevelOuter(TBevelCut bevel)
{
    m_bevelOuter = bevel;
    if (Part())
        Part()->Invalidate();
}

void TPanel::SetBorderStyle(TBorderStyle style)
{
    m_borderStyle = style;
    // The border changes ClientInsets, so the children are aligned again; the bevel does not enter
    // the insets.
    AlignControls();
    if (Part())
        Part()->Invalidate();
}

TInsets TPanel::ClientInsets() const
{
    // With bsSingle each side loses 2, so width and height shrink by 4 in all.
    const int border = m_borderStyle == bsSingle ? SunkenBorderWidth : 0;
    return { border, border, border, border };
}

TBevel::TBevel(std::string_view name, TWinControl* parent)
    : TControl(name, parent)
{
}

std::unique_ptr<IControlPart> TBevel::CreatePart(TWidgetset& widgetset, IControlPart* parent)
{
    return widgetset.CreateBevel(*this, *parent);
}

void TBevel::ReadDesign(const TComponentDesign& row, TDesignContext& form)
{
    TControl::ReadDesign(row, form);
    SetShape(row.Shape);
}

void TBevel::SetShape(TBevelShape shape)
{
    m_shape = shape;
    if (Part())
        Part()->Invalidate();
}

} // namespace ui
