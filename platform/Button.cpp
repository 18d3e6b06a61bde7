#include "Button.h"

#include "PointerReports.h"

#include <QMouseEvent>
#include <QPushButton>

namespace ui {

namespace {

class ButtonWidget final : public QPushButton {
public:
    explicit ButtonWidget(TButton& owner)
        : m_owner(owner)
    {
        setMouseTracking(true);
        setAutoDefault(false);
        pointer::WatchControl(*this);
        connect(this, &QPushButton::clicked, this, [this] { m_owner.Click(); });
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        QPushButton::mouseMoveEvent(event);
        if (m_owner.OnMouseMove)
            m_owner.OnMouseMove();
    }

private:
    TButton& m_owner;
};

} // namespace

TButton::TButton(std::string_view name, TWinControl* parent)
    : TWinControl(name, parent, new ButtonWidget(*this))
{
    SetTabStop(true);
}

void TButton::SetCaption(std::string_view caption)
{
    m_caption = caption;
    m_accelerator = AcceleratorOf(caption);
    auto* button = static_cast<QPushButton*>(Widget());
    button->setText(QString::fromUtf8(caption.data(), qsizetype(caption.size())));
    // The toolkit would make the accelerator an Alt shortcut of its own; the form routes keys.
    button->setShortcut(QKeySequence());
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
    // A button takes the focus when clicked; Tab reaches it only as a tab stop.
    Widget()->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TButton::Click()
{
    if (OnClick)
        OnClick();
}

} // namespace ui
