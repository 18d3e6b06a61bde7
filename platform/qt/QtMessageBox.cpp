// The message box in Qt: a QMessageBox kept to the text area the layer's width rule gives it
// (platform/MessageBox.h), centred on the screen as Qt centres it.

#include "QtInput.h"
#include "QtParts.h"
#include "QtWidgetset.h"

#include "platform/Input.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextLayout>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace ui::qt {

namespace {

// The part a button plays in Qt's box, for its place among the buttons and for the platform's
// accessibility.
QMessageBox::ButtonRole RoleOf(TModalResult result)
{
    switch (result) {
    case mrYes:
        return QMessageBox::YesRole;
    case mrNo:
        return QMessageBox::NoRole;
    default:
        return QMessageBox::AcceptRole;
    }
}

// Qt's box wraps at a fixed width of its own; this one keeps its text area where the layer
// says.
class ClassicBox final : public QMessageBox {
public:
    // Where its keys and close requests go: the layer's input funnel.
    std::function<void(QKeyEvent&)> OnKey;
    std::function<void()> OnCloseRequest;

    QLabel* TextLabel() const { return findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); }

    void KeepTextWidth(int width, bool wraps)
    {
        m_label = TextLabel();
        if (!m_label)
            return;
        m_wraps = wraps;
        m_label->setFixedWidth(width);
    }

    // Every key typed into the box or one of its buttons.
    void WatchKeys()
    {
        installEventFilter(this);
        for (QWidget* child : findChildren<QWidget*>())
            child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return false;
        if (OnKey)
            OnKey(static_cast<QKeyEvent&>(*event));
        return true;
    }

    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        if (OnCloseRequest)
            OnCloseRequest();
    }

    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event); // Qt's own size, then centred on that
        if (Impose()) {
            adjustPosition(parentWidget());
            setAttribute(Qt::WA_Moved, false);
        }
    }

    bool event(QEvent* event) override
    {
        const bool result = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest && isVisible() && Impose()) {
            adjustPosition(parentWidget());
            setAttribute(Qt::WA_Moved, false);
        }
        return result;
    }

private:
    // Keeps the box to the text area; says whether the size changed.
    bool Impose()
    {
        if (!m_label || !layout())
            return false;
        if (m_label->wordWrap() != m_wraps)
            m_label->setWordWrap(m_wraps);
        layout()->activate();
        const int width = layout()->totalMinimumSize().width();
        const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                         : layout()->totalMinimumSize().height();
        if (size() == QSize(width, height))
            return false;
        setFixedSize(width, height);
        return true;
    }

    QLabel* m_label { nullptr };
    bool m_wraps { false };
};

class QtMessageBoxPart final : public IMessageBoxPart, public IMessageBoxButtons {
public:
    QtMessageBoxPart(std::string_view title, std::string_view text, TMsgButtons buttons,
                     std::function<void()> answered)
    {
        m_box.setWindowTitle(QString::fromUtf8(title.data(), qsizetype(title.size())));
        m_box.setIcon(QMessageBox::NoIcon);
        m_box.setTextFormat(Qt::PlainText);
        m_box.setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
        for (const TMessageButton& button : MessageButtons(buttons)) {
            const QString caption
                = QString::fromUtf8(button.Caption.data(), qsizetype(button.Caption.size()));
            m_buttons.push_back({ m_box.addButton(caption, RoleOf(button.Result)), button.Result });
        }
        m_box.setDefaultButton(m_buttons.front().first);
        m_box.setEscapeButton(m_buttons.back().first);
        // Wide enough that the window manager can show the whole caption beside what else its
        // title bar holds: 128 pixels leave room for a window icon and three buttons with their
        // margins.
        if (auto* buttonRow = m_box.findChild<QWidget*>(QStringLiteral("qt_msgbox_buttonbox"))) {
            const int caption = QFontMetrics(QApplication::font()).horizontalAdvance(m_box.windowTitle());
            buttonRow->setMinimumWidth(caption + 128);
        }
        QObject::connect(&m_box, &QDialog::finished, &m_box, [this, answered = std::move(answered)] {
            if (!std::exchange(m_answered, true))
                answered();
        });
        m_box.OnKey = [this](QKeyEvent& event) { HandKeyToLayer(this, event); };
        m_box.OnCloseRequest = [this] {
            if (TInput* input = QtWidgetset::Instance().Input())
                QtWidgetset::Instance().Deliver([&] { input->CloseRequest(this, TCloseSource::User); });
        };
        m_box.WatchKeys();
        RegisterModal(*this, &m_box);
    }

    ~QtMessageBoxPart() override { UnregisterModal(*this); }

    TMessageBoxMetrics Metrics() const override
    {
        const QRect area
            = (m_box.screen() ? m_box.screen() : QGuiApplication::primaryScreen())->availableGeometry();
        const QLabel* label = m_box.TextLabel();
        if (!label)
            return { { area.x(), area.y(), area.width(), area.height() }, 0, 0 };
        // Everything but the text: margins and the button row from the box's own size, and 40
        // pixels for what the window manager adds, a title bar and a frame, which that size
        // leaves out (a classic caption of 19 and borders of 3 fit well within them).
        const int rest = m_box.sizeHint().height() - label->sizeHint().height() + 40;
        return { { area.x(), area.y(), area.width(), area.height() },
                 rest,
                 QFontMetrics(label->font()).lineSpacing() };
    }

    TTextExtent Wrap(std::string_view paragraph, double width) const override
    {
        const QLabel* label = m_box.TextLabel();
        if (!label)
            return {};
        QTextLayout layout(QString::fromUtf8(paragraph.data(), qsizetype(paragraph.size())), label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal widest = 0;
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            widest = std::max(widest, line.naturalTextWidth());
            ++lines;
        }
        layout.endLayout();
        return { lines, int(std::ceil(widest)) };
    }

    void SetTextWidth(int width, bool wraps) override { m_box.KeepTextWidth(width, wraps); }
    void Show() override { m_box.show(); }

    // The first answer wins.
    TModalResult Result() const override
    {
        if (m_chosen != mrNone)
            return m_chosen;
        const QAbstractButton* chosen = m_box.clickedButton();
        for (const auto& [button, result] : m_buttons) {
            if (button == chosen)
                return result;
        }
        return mrNone;
    }

    void BeginModal(const IModalWindow* opener) override { ModalWindowState::Begin(m_box, WidgetOf(opener)); }
    void EndModal() override { ModalWindowState::End(m_box); }
    void Activate() override { qt::Activate(m_box); }
    bool Shown() const override { return m_box.isVisible(); }

    // The layer's keys.
    std::size_t FocusedButton() const override
    {
        for (std::size_t place = 0; place < m_buttons.size(); ++place) {
            if (m_buttons[place].first == m_box.focusWidget())
                return place;
        }
        return 0;
    }
    void FocusButton(std::size_t place) override { m_buttons[place].first->setFocus(Qt::TabFocusReason); }
    void Choose(TModalResult result) override
    {
        if (m_answered || m_chosen != mrNone)
            return;
        m_chosen = result;
        m_box.done(0);
    }
    void ShowPushed(std::size_t place, bool pushed) override { m_buttons[place].first->setDown(pushed); }

private:
    ClassicBox m_box;
    std::vector<std::pair<QPushButton*, TModalResult>> m_buttons;
    TModalResult m_chosen { mrNone };
    bool m_answered { false };
};

} // namespace

std::unique_ptr<IMessageBoxPart> QtWidgetset::CreateMessageBox(std::string_view title, std::string_view text,
                                                               TMsgButtons buttons,
                                                               std::function<void()> answered)
{
    return std::make_unique<QtMessageBoxPart>(title, text, buttons, std::move(answered));
}

} // namespace ui::qt
