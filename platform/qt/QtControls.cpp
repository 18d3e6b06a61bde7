// Buttons, labels, panels and bevels in Qt.

#include "QtParts.h"
#include "QtPointer.h"
#include "QtWidgetset.h"

#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/Panel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <qdrawutil.h>

#include <algorithm>

namespace ui::qt {

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

class ButtonWidget final : public QPushButton {
public:
    explicit ButtonWidget(TButton& owner)
        : m_owner(owner)
    {
        setMouseTracking(true);
        setAutoDefault(false);
        // A click of Qt's own: the mouse's (a press that the layer let through), or assistive
        // technology's press action, which the layer refuses in a blocked window. The layer's
        // keys click the button themselves.
        connect(this, &QPushButton::clicked, this, [this] {
            if (TInput* input = QtWidgetset::Instance().Input())
                input->Activation(ModalWindowOf(window()), [this] { m_owner.Click(); });
        });
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        QPushButton::mouseMoveEvent(event);
        m_owner.MouseMove();
    }

private:
    TButton& m_owner;
};

class QtButtonPart final : public QtControlPart<IButtonPart> {
public:
    QtButtonPart(TButton& owner, IControlPart& parent)
        : QtControlPart(owner, new ButtonWidget(owner), &parent)
    {
    }

    void SetCaption(std::string_view caption) override
    {
        auto& button = static_cast<QPushButton&>(*Widget());
        button.setText(FromUtf8(caption));
        // Qt would make the accelerator an Alt shortcut of its own; the form routes keys.
        button.setShortcut(QKeySequence());
    }

    void ShowPushed(bool pushed) override { static_cast<QPushButton&>(*Widget()).setDown(pushed); }

    void SetTabStop(bool tabStop) override
    {
        // A button takes the focus when clicked; Tab reaches it only as a tab stop.
        Widget()->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
};

class LabelWidget final : public QLabel {
public:
    LabelWidget() { setTextFormat(Qt::PlainText); }

    // From one line to the next: a line's height at least, where the font's leading is negative.
    int LineSpacing() const
    {
        const QFontMetrics metrics(font());
        return std::max(metrics.lineSpacing(), metrics.height());
    }

protected:
    // Lines broken at '\n' are drawn LineSpacing apart, where the layer measured them.
    void paintEvent(QPaintEvent* event) override
    {
        if (wordWrap() || !text().contains(u'\n'))
            return QLabel::paintEvent(event);
        QPainter painter(this);
        const QStringList lines = text().split(u'\n');
        const int spacing = LineSpacing();
        const int horizontal = int(alignment() & Qt::AlignHorizontal_Mask);
        for (int line = 0; line < lines.size(); ++line)
            style()->drawItemText(&painter, QRect(0, line * spacing, width(), spacing),
                                  horizontal | Qt::AlignTop, palette(), isEnabled(), lines[line],
                                  foregroundRole());
    }

    // A label takes mouse clicks itself, so they never reach the window beneath.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

class QtLabelPart final : public QtControlPart<ILabelPart> {
public:
    QtLabelPart(TLabel& owner, IControlPart& parent)
        : QtControlPart(owner, new LabelWidget, &parent)
    {
    }

    void SetCaption(std::string_view caption) override { Label().setText(FromUtf8(caption)); }
    void SetAlignment(TAlignment alignment) override
    {
        const Qt::Alignment horizontal = alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
        Label().setAlignment(horizontal | Qt::AlignTop);
    }
    void SetWordWrap(bool wordWrap) override { Label().setWordWrap(wordWrap); }
    int TextWidth(std::string_view text) const override
    {
        // As the label measures its own text (QLabel::sizeHint), so that none is cut off.
        return QFontMetrics(Label().font()).size(0, FromUtf8(text)).width();
    }
    int LineSpacing() const override { return Label().LineSpacing(); }

private:
    LabelWidget& Label() const { return static_cast<LabelWidget&>(*Widget()); }
};

class PanelWidget final : public QWidget {
public:
    explicit PanelWidget(const TPanel& owner)
        : m_owner(owner)
    {
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QRect frame = rect();
        if (m_owner.BorderStyle() == bsSingle) {
            qDrawWinPanel(&painter, frame, palette(), true);
            const int border = TPanel::SunkenBorderWidth;
            frame.adjust(border, border, -border, -border);
        }
        if (m_owner.BevelOuter() != bvNone)
            qDrawShadePanel(&painter, frame, palette(), m_owner.BevelOuter() == bvLowered, 1);
    }

private:
    const TPanel& m_owner;
};

class BevelWidget final : public QWidget {
public:
    explicit BevelWidget(const TBevel& owner)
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
    const TBevel& m_owner;
};

} // namespace

std::unique_ptr<IButtonPart> QtWidgetset::CreateButton(TButton& button, IControlPart& parent)
{
    return std::make_unique<QtButtonPart>(button, parent);
}

std::unique_ptr<ILabelPart> QtWidgetset::CreateLabel(TLabel& label, IControlPart& parent)
{
    return std::make_unique<QtLabelPart>(label, parent);
}

std::unique_ptr<IControlPart> QtWidgetset::CreatePanel(TPanel& panel, IControlPart& parent)
{
    return std::make_unique<QtControlPart<IControlPart>>(panel, new PanelWidget(panel), &parent);
}

std::unique_ptr<IControlPart> QtWidgetset::CreateBevel(TBevel& bevel, IControlPart& parent)
{
    return std::make_unique<QtControlPart<IControlPart>>(bevel, new BevelWidget(bevel), &parent);
}

} // namespace ui::qt
