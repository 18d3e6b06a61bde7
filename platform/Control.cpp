#include "Control.h"

#include "Design.h"

#include <QString>
#include <QWidget>

#include <algorithm>

namespace ui {

char32_t AcceleratorOf(std::string_view caption)
{
    const QString text = QString::fromUtf8(caption.data(), qsizetype(caption.size()));
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i; // "&&" is a literal ampersand
            continue;
        }
        return text[i + 1].toUpper().unicode();
    }
    return 0;
}

TControl::TControl(std::string_view name, TWinControl* parent, QWidget* widget)
    : TComponent(name)
    , m_parent(parent)
    , m_widget(widget)
{
    if (m_parent) {
        m_widget->setParent(m_parent->m_widget);
        m_parent->m_controls.push_back(this);
    }
}

void TControl::ReadDesign(const TComponentDesign& row, TDesignContext& form)
{
    form.Place(*this, row);
    SetEnabled(row.Enabled);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    const bool resized = width != m_width || height != m_height;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    ApplyBounds();
    if (resized && m_align != alNone && m_parent)
        m_parent->AlignControls();
}

void TControl::ApplyBounds()
{
    const TInsets insets = m_parent ? m_parent->ClientInsets() : TInsets {};
    m_widget->setGeometry(insets.Left + m_left, insets.Top + m_top, m_width, m_height);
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
    m_widget->setEnabled(enabled);
}

void TControl::SetVisible(bool visible)
{
    m_visible = visible;
    ApplyVisible();
}

void TControl::ApplyVisible()
{
    m_widget->setVisible(m_visible);
}

void TControl::Repaint()
{
    m_widget->repaint();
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
    for (const TControl* control = this; control; control = control->Parent()) {
        if (!control->Enabled() || !control->Visible())
            return false;
    }
    return true;
}

bool TWinControl::Focused() const
{
    return Widget()->hasFocus();
}

void TWinControl::SetFocus()
{
    Widget()->setFocus(Qt::OtherFocusReason);
}

void TWinControl::AlignControls()
{
    int top = 0;
    int bottom = ClientHeight();
    for (TControl* control : m_controls) {
        switch (control->m_align) {
        case alTop:
            control->m_left = 0;
            control->m_top = top;
            control->m_width = ClientWidth();
            top += control->m_height;
            break;
        case alClient:
            control->m_left = 0;
            control->m_top = top;
            control->m_width = ClientWidth();
            control->m_height = std::max(0, bottom - top);
            break;
        case alNone:
            break;
        }
        control->ApplyBounds();
    }
}

} // namespace ui
