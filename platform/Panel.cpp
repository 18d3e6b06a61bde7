#include "Panel.h"

#include <QPainter>
#include <QWidget>
#include <qdrawutil.h>

namespace ui {

namespace {

constexpr int SunkenBorderWidth = 2;

class PanelWidget final : public QWidget {
public:
    explicit PanelWidget(TPanel& owner)
        : m_owner(owner)
    {
        setAutoFillBackground(true);
    }

protected:
    void resizeEvent(QResizeEvent*) override { m_owner.AlignControls(); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QRect frame = rect();
        if (m_owner.BorderStyle() == bsSingle) {
            qDrawWinPanel(&painter, frame, palette(), true);
            frame.adjust(SunkenBorderWidth, SunkenBorderWidth, -SunkenBorderWidth, -SunkenBorderWidth);
        }
        if (m_owner.BevelOuter() != bvNone)
            qDrawShadePanel(&painter, frame, palette(), m_owner.BevelOuter() == bvLowered, 1);
    }

private:
    TPanel& m_owner;
};

class BevelWidget final : public QWidget {
public:
    explicit BevelWidget(TBevel& owner)
        : m_owner(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (m_owner.Shape() == bsTopLine) {
            // A lowered rule: shadow above, highlight below.
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawLine(0, 0, width() - 1, 0);
            painter.setPen(palette().color(QPalette::Light));
            painter.drawLine(0, 1, width() - 1, 1);
        } else {
            qDrawShadeRect(&painter, rect(), palette(), true, 1);
        }
    }

private:
    TBevel& m_owner;
};

} // namespace

TPanel::TPanel(std::string_view name, TWinControl* parent)
    : TWinControl(name, parent, new PanelWidget(*this))
{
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
    Widget()->update();
}

void TPanel::SetBorderStyle(TBorderStyle style)
{
    m_borderStyle = style;
    AlignControls();
    Widget()->update();
}

TInsets TPanel::ClientInsets() const
{
    const int border = m_borderStyle == bsSingle ? SunkenBorderWidth : 0;
    return { border, border, border, border };
}

TBevel::TBevel(std::string_view name, TWinControl* parent)
    : TControl(name, parent, new BevelWidget(*this))
{
}

void TBevel::ReadDesign(const TComponentDesign& row, TDesignContext& form)
{
    TControl::ReadDesign(row, form);
    SetShape(row.Shape);
}

void TBevel::SetShape(TBevelShape shape)
{
    m_shape = shape;
    Widget()->update();
}

} // namespace ui
