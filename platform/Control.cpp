/*
 * Holds position, size, font and state for controls, and mirrors them into native parts once these
 * exist. Setters work before and after HandleNeeded, which makes the part and applies everything
 * stored so far. A resize runs through SetBounds to AlignControls, which lays out aligned children
 * and descends into containers whose size changed. Positions are kept relative to the parent's
 * client area, and PartBounds adds the insets.
 */
#include "Control.h"

#include "Design.h"
#include "Widgetset.h"

#include <algorithm>

namespace ui {

TControl::TControl(std::string_view name, TWinControl* parent)
    : TComponent(name)
    , m_parent(parent)
{
    // The parent's list holds plain pointers in order of creation; the destructor takes the
    // control out again, so the parent must outlive it.
    if (m_parent)
        m_parent->m_controls.push_back(this);
}

TControl::~TControl()
{
    if (m_parent)
        std::erase(m_parent->m_controls, this);
}

void TControl::HandleNeeded()
{
    if (m_part)
        return;
    // The parent's part is passed on as it is now, so a parent has to be given its part before its
    // children.
    m_part = CreatePart(CurrentWidgetset(), m_parent ? m_parent->Part() : nullptr);
    ApplyProperties();
}

void TControl::ApplyProperties()
{
    // Height 0 means that no font was set, and the part then keeps the one it was made with.
    if (m_fontHeight > 0)
        m_part->SetFont(m_font, m_fontHeight);
    m_part->SetEnabled(m_enabled);
    ApplyBounds();
    if (!m_visible)
        ApplyVisible();
}

void TControl::ReadDesign(const TComponentDesign& row, TDesignContext& form)
{
    form.Place(*this, row);
    SetEnabled(row.Enabled);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Compared before StoreBounds overwrites the old size; a mere move needs no new layout.
    const bool resized = width != m_width || height != m_height;
    StoreBounds(left, top, width, height);
    ApplyBounds();
    if (!resized)
        return;
    if (auto* container = dynamic_cast<TWinControl*>(this))
        container->AlignControls();
    if (m_align != alNone && m_parent)
        m_parent->AlignControls();
}

// Only stores the numbers. AlignControls uses it instead of SetBounds, which would call the
// parent's AlignControls again from within its own loop.
void TControl::StoreBounds(int left, int top, int width, int height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}

TRect TControl::PartBounds() const
{
    // With a left inset of 2, a control at 10 has its part placed at 12; without a parent nothing
    // is added.
    const TInsets insets = m_parent ? m_parent->ClientInsets() : TInsets {};
    return { insets.Left + m_left, insets.Top + m_top, m_width, m_height };
}

void TControl::ApplyBounds()
{
    if (m_part)
        m_part->SetBounds(PartBounds());
}

void TControl::SetAlign(TAlign align)
{
    m_align = align;
    if (m_parent)
        m_parent->AlignControls();
}

void TControl::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_part)
        m_part->SetEnabled(enabled);
}

void TControl::SetVisible(bool visible)
{
    m_visible = visible;
    ApplyVisible();
}

void TControl::ApplyVisible()
{
    if (m_part)
        m_part->SetVisible(m_visible);
}

void TControl::SetFont(const TFont& font, int pixelHeight)
{
    m_font = font;
    m_fontHeight = pixelHeight;
    if (m_part)
        m_part->SetFont(font, pixelHeight);
}

void TControl::Repaint()
{
    if (m_part)
        m_part->Repaint();
}

void TWinControl::ReadDesign(const TComponentDesign& row, TDesignContext& form)
{
    TControl::ReadDesign(row, form);
    SetTabOrder(row.TabOrder);
}

int TWinControl::ClientWidth() const
{
    const TInsets insets = ClientInsets();
    return Width() - insets.Left - insets.Right;
}

int TWinControl::ClientHeight() const
{
    const TInsets insets = ClientInsets();
    return Height() - insets.Top - insets.Bottom;
}

bool TWinControl::CanFocus() const
{
    // The walk starts at the control itself, and one disabled or hidden ancestor is enough to
    // refuse the focus.
    for (const TControl* control = this; control; control = control->Parent()) {
        if (!control->Enabled() || !control->Visible())
            return false;
    }
    return true;
}

bool TWinControl::Focused() const
{
    return Part() && Part()->Focused();
}

void TWinControl::SetFocus()
{
    if (Part())
        Part()->SetFocus();
}

// One aligned control in a container, as the program's designs have it: at the top, the
// container's width, or filling it.
void TWinControl::AlignControls()
{
    for (TControl* control : m_controls) {
        // The old size is kept to tell below whether the children need a new layout. In a client
        // area 400 wide, an alTop control 300 by 41 becomes 400 by 41 at 0, 0.
        const int width = control->m_width;
        const int height = control->m_height;
        switch (control->m_align) {
        case alTop:
            control->StoreBounds(0, 0, ClientWidth(), height);
            break;
        case alClient:
            control->StoreBounds(0, 0, ClientWidth(), ClientHeight());
            break;
        case alNone:
            break;
        }
        // Done for unaligned controls too, since their part's place depends on this container's
        // insets.
        control->ApplyBounds();
        auto* container = dynamic_cast<TWinControl*>(control);
        if (container && (control->m_width != width || control->m_height != height))
            container->AlignControls();
    }
}

} // namespace ui
