// Building a form from its design: the form's own settings, one component per row in declared
// order, each scaled once by the design scale and bound to its handlers by name. A name that
// does not resolve, and a handler that nothing names, throw std::logic_error.

#include "Form.h"

#include "Button.h"
#include "Frame.h"
#include "Label.h"
#include "Look.h"
#include "Menu.h"
#include "Panel.h"
#include "Timer.h"

#include <QMenuBar>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

template <class Event>
Event Bound(const THandlers& handlers, std::string_view name, std::vector<std::string_view>& used)
{
    if (name.empty())
        return {};
    const auto found = handlers.find(name);
    if (found == handlers.end() || !std::holds_alternative<Event>(found->second))
        throw std::logic_error("no handler " + std::string(name) + " of that kind");
    used.push_back(name);
    return std::get<Event>(found->second);
}

} // namespace

int TForm::Scaled(int value) const
{
    return m_scale(value);
}

void TForm::Build(const TFormDesign& design, const THandlers& handlers)
{
    QWidget& window = *Widget();
    std::vector<std::string_view> used;
    m_scale = scaling::DesignScale();

    m_borderStyle = design.BorderStyle;
    m_borderIcons = design.BorderIcons;
    m_position = design.Position;
    m_windowState = design.WindowState;
    m_keyPreview = design.KeyPreview;
    SetCaption(design.Caption);
    look::ApplyFont(window, design.Font, Scaled(design.Font.Height));
    OnClose = Bound<TCloseEvent>(handlers, design.OnClose, used);
    OnKeyPress = Bound<TKeyPressEvent>(handlers, design.OnKeyPress, used);
    OnClick = Bound<TNotifyEvent>(handlers, design.OnClick, used);

    Qt::WindowFlags flags = Qt::Window;
    if (m_borderIcons == 0)
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (ProgramDrawsFrames()) {
        m_frame
            = std::make_unique<TFrame>(m_borderStyle, m_borderIcons, m_windowState == wsMaximized, m_scale);
        flags |= Qt::FramelessWindowHint;
        window.setMouseTracking(m_borderStyle == bsSizeable);
    }
    window.setWindowFlags(flags);

    for (const TComponentDesign& row : design.Components) {
        TWinControl* parent = this;
        if (!row.Parent.empty() && row.Kind != TKind::MenuItem)
            Field(parent, row.Parent);
        const TFont font = row.Font.Name ? row.Font : design.Font;
        const int fontHeight = Scaled(row.Font.Name ? row.Font.Height : design.Font.Height);

        auto placeControl = [&](TControl& control) {
            control.SetBounds(Scaled(row.Left), Scaled(row.Top), Scaled(row.Width), Scaled(row.Height));
            control.SetAlign(row.Align);
            look::ApplyFont(*control.Widget(), font, fontHeight);
            WatchKeys(*control.Widget());
        };

        switch (row.Kind) {
        case TKind::Button: {
            auto button = std::make_unique<TButton>(row.Name, parent);
            placeControl(*button);
            button->SetCaption(row.Caption);
            button->SetEnabled(row.Enabled);
            button->SetTabOrder(row.TabOrder);
            button->SetTabStop(row.TabStop);
            button->OnClick = Bound<TNotifyEvent>(handlers, row.OnClick, used);
            button->OnMouseMove = Bound<TNotifyEvent>(handlers, row.OnMouseMove, used);
            m_components.push_back(std::move(button));
            break;
        }
        case TKind::Label: {
            auto label = std::make_unique<TLabel>(row.Name, parent);
            placeControl(*label);
            label->SetCaption(row.Caption);
            label->SetAlignment(row.Alignment);
            label->SetWordWrap(row.WordWrap);
            m_components.push_back(std::move(label));
            break;
        }
        case TKind::Panel: {
            auto panel = std::make_unique<TPanel>(row.Name, parent);
            placeControl(*panel);
            panel->SetBevelOuter(row.BevelOuter);
            panel->SetBorderStyle(row.BorderStyle);
            panel->SetTabOrder(row.TabOrder);
            m_components.push_back(std::move(panel));
            break;
        }
        case TKind::Bevel: {
            auto bevel = std::make_unique<TBevel>(row.Name, parent);
            placeControl(*bevel);
            bevel->SetShape(row.Shape);
            m_components.push_back(std::move(bevel));
            break;
        }
        case TKind::MainMenu:
            m_components.push_back(std::make_unique<TMainMenu>(row.Name));
            break;
        case TKind::MenuItem: {
            TMainMenu* menu = nullptr;
            Field(menu, row.Parent);
            auto item = std::make_unique<TMenuItem>(row.Name, *menu);
            item->SetCaption(row.Caption);
            item->OnClick = Bound<TNotifyEvent>(handlers, row.OnClick, used);
            m_components.push_back(std::move(item));
            break;
        }
        case TKind::Timer: {
            auto timer = std::make_unique<TTimer>(row.Name);
            timer->OnTimer = Bound<TNotifyEvent>(handlers, row.OnTimer, used);
            timer->SetInterval(row.Interval);
            TTimer& armed = *timer;
            m_components.push_back(std::move(timer));
            armed.SetEnabled(row.Enabled);
            break;
        }
        }
    }

    for (const auto& [name, handler] : handlers) {
        if (std::find(used.begin(), used.end(), name) == used.end())
            throw std::logic_error("handler " + std::string(name) + " is bound to nothing");
    }

    if (!design.Menu.empty()) {
        Field(m_menu, design.Menu);
        m_menu->Bar()->setParent(&window);
    }

    int clientWidth = Scaled(design.ClientWidth);
    int clientHeight = Scaled(design.ClientHeight);
    m_menuAddsHeight = clientWidth != 0;
    if (clientWidth == 0) {
        const TInsets frame = ClassicFrame(m_borderStyle);
        clientWidth = Scaled(design.Width - frame.Left - frame.Right);
        clientHeight = Scaled(design.Height - frame.Top - frame.Bottom);
    }
    const TInsets frame = FrameInsets();
    SetBounds(design.Left, design.Top, clientWidth + frame.Left + frame.Right,
              clientHeight + frame.Top + frame.Bottom);
    KeepFixedSize();
    SetVisible(false);
}

} // namespace ui
