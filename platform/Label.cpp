#include "Label.h"

#include <QLabel>
#include <QMouseEvent>

namespace ui {

namespace {

class LabelWidget final : public QLabel {
public:
    LabelWidget() { setTextFormat(Qt::PlainText); }

protected:
    // A label takes mouse clicks itself, so they never reach the window beneath.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

} // namespace

TLabel::TLabel(std::string_view name, TWinControl* parent)
    : TControl(name, parent, new LabelWidget)
{
    SetAlignment(taLeftJustify);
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
    static_cast<QLabel*>(Widget())->setText(QString::fromUtf8(caption.data(), qsizetype(caption.size())));
}

void TLabel::SetAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    const Qt::Alignment horizontal = alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    static_cast<QLabel*>(Widget())->setAlignment(horizontal | Qt::AlignTop);
}

void TLabel::SetWordWrap(bool wordWrap)
{
    m_wordWrap = wordWrap;
    static_cast<QLabel*>(Widget())->setWordWrap(wordWrap);
}

void TLabel::AdjustBounds()
{
    if (m_wordWrap || m_alignment != taLeftJustify || Align() != alNone)
        return;
    const int needed = Widget()->sizeHint().width();
    if (needed > Width())
        SetBounds(Left(), Top(), needed, Height());
}

} // namespace ui
