/*
 * Keeps a label's caption, alignment and wrapping in its own fields and passes them on to the
 * native part. A setter called before the part exists only stores its value; ApplyProperties later
 * sends all three. Measuring needs the part, so AdjustBounds does nothing until there is one.
 */
#include "Label.h"

#include <algorithm>

namespace ui {

TLabel::TLabel(std::string_view name, TWinControl* parent)
    : TControl(name, parent)
{
}

std::unique_ptr<IControlPart> TLabel::CreatePart(TWidgetset& widgetset, IControlPart* parent)
{
    return widgetset.CreateLabel(*this, *parent);
}

void TLabel::ApplyProperties()
{
    TControl::ApplyProperties();
    LabelPart()->SetAlignment(m_alignment);
    LabelPart()->SetWordWrap(m_wordWrap);
    LabelPart()->SetCaption(m_caption);
}

void TLabel::ReadDesign(const TComponentDesign& row, TDesignContext& form)
{
    TControl::ReadDesign(row, form);
    SetCaption(row.Caption);
    SetAlignment(row.Alignment);
    SetWordWrap(row.WordWrap);
}

void TLabel::SetCaption(std::string_view caption)
{
    m_caption = caption;
    if (Part())
        LabelPart()->SetCaption(caption);
}

void TLabel::SetAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    if (Part())
        LabelPart()->SetAlignment(alignment);
}

void TLabel::SetWordWrap(bool wordWrap)
{
    m_wordWrap = wordWrap;
    if (Part())
        LabelPart()->SetWordWrap(wordWrap);
}

void TLabel::AdjustBounds()
{
    if (m_wordWrap || m_alignment != taLeftJustify || Align() != alNone || !Part())
        return;
    int needed = 0;
    // With `<=`, an empty caption is still measured once, as an empty line. For "ab\ncd" start
    // goes 0, 3, 6, and 6 is past the size of 5, which ends the loop.
    for (std::size_t start = 0; start <= m_caption.size();) {
        std::size_t end = m_caption.find('\n', start);
        if (end == std::string::npos)
            end = m_caption.size();
        needed = std::max(needed, TextWidth(std::string_view(m_caption).substr(start, end - start)));
        start = end + 1;
    }
    // The label only ever grows, to the right, since Left stays put.
    if (needed > Width())
        SetBounds(Left(), Top(), needed, Height());
}

} // namespace ui
