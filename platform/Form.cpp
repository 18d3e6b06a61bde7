#include "Form.h"

#include "Application.h"
#include "Button.h"
#include "Frame.h"
#include "Label.h"
#include "Look.h"
#include "Menu.h"
#include "Modality.h"
#include "Panel.h"
#include "PointerReports.h"
#include "Scaling.h"
#include "Timer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace ui {

// The window of a form: hands its events to the form, and every key typed into the window or
// any of its controls to TForm::RouteKey first.
class FormWidget final : public QWidget {
public:
    explicit FormWidget(TForm& form)
        : m_form(form)
    {
        setAutoFillBackground(true);
        setFocusPolicy(Qt::NoFocus);
        pointer::WatchWindow(*this);
    }

    void Watch(QWidget& control) { control.installEventFilter(this); }

    // Tells the form when the window is first exposed, before anything of it is painted.
    void WatchFirstExposure()
    {
        create();
        windowHandle()->installEventFilter(this);
    }

protected:
    bool event(QEvent* event) override
    {
        if (IsKey(*event) && Route(static_cast<QKeyEvent&>(*event)))
            return true;
        return QWidget::event(event);
    }

    bool eventFilter(QObject* control, QEvent* event) override
    {
        if (control == windowHandle()) {
            if (event->type() == QEvent::Expose) {
                control->removeEventFilter(this);
                m_form.WindowFirstExposed();
            }
            return false; // keys reach the window itself, and are routed there
        }
        if (!IsKey(*event))
            return false;
        if (!Route(static_cast<QKeyEvent&>(*event))) {
            // The focused control's turn. Whether it uses the key or not, the key climbs no
            // further: the window has seen it already.
            control->event(event);
            event->accept();
        }
        return true;
    }

    void closeEvent(QCloseEvent* event) override
    {
        // The window system asks; the form decides, as for any other close request.
        event->ignore();
        m_form.Close();
    }

    void resizeEvent(QResizeEvent*) override { m_form.WidgetResized(width(), height()); }

    void paintEvent(QPaintEvent*) override
    {
        if (m_form.m_frame) {
            QPainter painter(this);
            m_form.m_frame->Paint(painter, *this);
        }
    }

    void changeEvent(QEvent* event) override
    {
        // The title bar shows whether the window is active, and its caption.
        if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowTitleChange)
            update();
        QWidget::changeEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (m_form.m_frame)
            m_form.m_frame->ShowCursor(*this, event->position().toPoint());
    }

    void showEvent(QShowEvent*) override { m_form.WidgetShown(); }

    void mousePressEvent(QMouseEvent* event) override
    {
        m_pressed = false;
        if (event->button() != Qt::LeftButton)
            return;
        if (m_form.m_frame && m_form.m_frame->Press(*this, event->position().toPoint()))
            return;
        m_pressed = true;
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const bool click
            = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        m_pressed = false;
        if (click && m_form.OnClick)
            m_form.OnClick();
    }

private:
    static bool IsKey(const QEvent& event)
    {
        return event.type() == QEvent::KeyPress || event.type() == QEvent::ShortcutOverride;
    }

    bool Route(QKeyEvent& event)
    {
        if (event.type() == QEvent::ShortcutOverride) {
            // Keys come to the form as key presses; no toolkit shortcut takes them first.
            event.accept();
            return true;
        }
        return m_form.RouteKey(event);
    }

    TForm& m_form;
    bool m_pressed { false };
};

namespace {

char32_t TypedCharacter(const QKeyEvent& event)
{
    if (event.modifiers() & Qt::ControlModifier) {
        if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
            return char32_t(event.key() - Qt::Key_A + 1);
    }
    const QList<uint> text = event.text().toUcs4();
    if (text.isEmpty() || text.front() == 0x7f) // Delete types nothing
        return 0;
    return text.front();
}

// The letter a key stands for, in upper case, for comparing with accelerators.
char32_t KeyLetter(const QKeyEvent& event)
{
    const int key = event.key();
    if (key <= 0x20 || key >= 0x10000)
        return 0;
    return QChar(char16_t(key)).toUpper().unicode();
}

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

TForm::TForm(const TFormDesign& design, const THandlers& handlers)
    : TWinControl(design.Name, nullptr, new FormWidget(*this))
{
    Build(design, handlers);
}

TForm::~TForm()
{
    m_components.clear();
    delete Widget();
}

int TForm::Scaled(int value) const
{
    return m_scale(value);
}

void TForm::Build(const TFormDesign& design, const THandlers& handlers)
{
    auto& window = static_cast<FormWidget&>(*Widget());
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
            window.Watch(*control.Widget());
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
    // The window holds the program's own frame where it draws one; else the window manager's
    // frame lies outside it.
    const TInsets frame = m_frame ? m_frame->Insets() : TInsets {};
    SetBounds(design.Left, design.Top, clientWidth + frame.Left + frame.Right,
        clientHeight + frame.Top + frame.Bottom);
    if (m_borderStyle == bsSingle && m_windowState != wsMaximized)
        window.setFixedSize(Width(), Height());
    SetVisible(false);
}

void TForm::SetCaption(std::string_view caption)
{
    m_caption = caption;
    Widget()->setWindowTitle(QString::fromUtf8(caption.data(), qsizetype(caption.size())));
}

TComponent* TForm::FindComponent(std::string_view name) const
{
    for (const auto& component : m_components) {
        if (component->Name() == name)
            return component.get();
    }
    return nullptr;
}

TButton* TForm::FocusedButton() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    for (const auto& component : m_components) {
        auto* button = dynamic_cast<TButton*>(component.get());
        if (button && button->Widget() == focus)
            return button;
    }
    return nullptr;
}

TInsets TForm::ClientInsets() const
{
    TInsets insets = m_frame ? m_frame->Insets() : TInsets {};
    insets.Top += m_menuHeight;
    return insets;
}

// The menu bar takes its height when the window is first shown: measuring it loads the menu
// font, which a window that stays hidden does not need. Where the design gives the client
// area, the bar comes on top of it; where it gives the outer size, the bar takes its room.
void TForm::FitMenuBar()
{
    if (!m_menu)
        return;
    m_menuHeight = m_menu->Bar()->sizeHint().height();
    PlaceMenuBar();
    m_menu->Bar()->show();
    if (m_menuAddsHeight)
        SetBounds(Left(), Top(), Width(), Height() + m_menuHeight);
    if (m_borderStyle == bsSingle && m_windowState != wsMaximized)
        Widget()->setFixedSize(Width(), Height());
    AlignControls();
}

void TForm::PlaceMenuBar()
{
    const TInsets frame = m_frame ? m_frame->Insets() : TInsets {};
    m_menu->Bar()->setGeometry(
        frame.Left, frame.Top, Widget()->width() - frame.Left - frame.Right, m_menuHeight);
}

void TForm::ApplyBounds()
{
    // A form's Left and Top place its frame on the screen; its size is the inside of the frame.
    Widget()->move(Left(), Top());
    Widget()->resize(Width(), Height());
}

void TForm::WidgetResized(int width, int height)
{
    if (m_menu)
        PlaceMenuBar();
    if (width != Width() || height != Height()) {
        const QPoint position = Widget()->pos();
        TControl::SetBounds(position.x(), position.y(), width, height);
    }
    AlignControls();
}

void TForm::PlaceOnScreen()
{
    QWidget& window = *Widget();
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (m_windowState == wsMaximized) {
        // Cover the available area ourselves too, where no window manager maximises.
        window.setGeometry(screen->availableGeometry());
        return;
    }
    if (m_position == poScreenCenter) {
        const TInsets frame = m_frame ? TInsets {} : ClassicFrame(m_borderStyle);
        const int outerWidth = Width() + frame.Left + frame.Right;
        const int outerHeight = Height() + frame.Top + frame.Bottom;
        const QRect area = screen->geometry();
        SetBounds(std::max(0, (area.width() - outerWidth) / 2),
            std::max(0, (area.height() - outerHeight) / 2), Width(), Height());
    }
}

void TForm::ApplyVisible()
{
    QWidget& window = *Widget();
    if (!Visible()) {
        window.hide();
        return;
    }
    if (!m_placed) {
        FitMenuBar();
        PlaceOnScreen();
        static_cast<FormWidget&>(window).WatchFirstExposure();
        m_placed = true;
    }
    if (m_windowState == wsMaximized)
        window.showMaximized();
    else
        window.show();
    window.raise();
    window.activateWindow();
}

// Labels fit their text once the window is about to be painted for the first time: the
// fonts are loaded then anyway, and a window that is never shown never pays for it.
void TForm::WindowFirstExposed()
{
    for (const auto& component : m_components) {
        if (auto* label = dynamic_cast<TLabel*>(component.get()))
            label->AdjustBounds();
    }
}

void TForm::WidgetShown()
{
    // A window opens with the focus on its first tab stop that can take it, else on itself.
    if (Widget()->focusWidget())
        return;
    for (TWinControl* control : TabStops()) {
        if (control->CanFocus()) {
            control->SetFocus();
            return;
        }
    }
}

std::vector<TWinControl*> TForm::TabStops() const
{
    std::vector<TWinControl*> stops;
    auto visit = [&stops](auto& self, const TWinControl& container) -> void {
        std::vector<TWinControl*> children;
        for (TControl* control : container.Controls()) {
            if (auto* child = dynamic_cast<TWinControl*>(control))
                children.push_back(child);
        }
        std::stable_sort(children.begin(), children.end(),
            [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
        for (TWinControl* child : children) {
            if (child->TabStop())
                stops.push_back(child);
            self(self, *child);
        }
    };
    visit(visit, *this);
    return stops;
}

void TForm::MoveFocus(bool forward)
{
    std::vector<TWinControl*> stops = TabStops();
    std::erase_if(stops, [](const TWinControl* control) { return !control->CanFocus(); });
    if (stops.empty())
        return;
    const auto current
        = std::find_if(stops.begin(), stops.end(), [](const TWinControl* c) { return c->Focused(); });
    std::ptrdiff_t index = current == stops.end() ? (forward ? -1 : 0) : current - stops.begin();
    const auto count = std::ptrdiff_t(stops.size());
    index = ((index + (forward ? 1 : -1)) % count + count) % count;
    stops[std::size_t(index)]->SetFocus();
}

// Every key typed into the window passes here before the focused control sees it:
//  1. Tab and the arrow keys move the focus between tab stops; they never type a character.
//  2. Enter, without Shift, Ctrl or Alt, presses the focused button.
//  3. A letter that is the accelerator of an enabled, visible button presses it, Alt held or not.
//  4. With Alt, a menu accelerator chooses that command; nothing else typed with Alt goes on.
//  5. With KeyPreview, OnKeyPress sees the typed character; keys that type nothing skip it.
//  6. The focused control gets the key: Space presses a focused button when released.
bool TForm::RouteKey(QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers
        = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool alt = modifiers & Qt::AltModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;

    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!alt && !ctrl)
            MoveFocus(event.key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (modifiers == Qt::NoModifier)
            MoveFocus(event.key() == Qt::Key_Right || event.key() == Qt::Key_Down);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers == Qt::NoModifier) {
            if (TButton* button = FocusedButton()) {
                button->Click();
                return true;
            }
        }
        break;
    default:
        break;
    }

    if (const char32_t letter = KeyLetter(event); letter && !ctrl) {
        for (const auto& component : m_components) {
            auto* button = dynamic_cast<TButton*>(component.get());
            if (button && button->Accelerator() == letter && button->CanFocus()) {
                button->Click();
                return true;
            }
        }
        if (alt && m_menu) {
            if (TMenuItem* item = m_menu->ItemWithAccelerator(letter)) {
                item->Click();
                return true;
            }
        }
    }
    if (alt)
        return true;

    if (m_keyPreview && OnKeyPress) {
        char32_t key = TypedCharacter(event);
        if (key) {
            OnKeyPress(key);
            if (key == 0)
                return true;
        }
    }
    return false;
}

TModalResult TForm::ShowModal()
{
    m_modalResult = mrNone;
    m_inModalRun = true;
    for (;;) {
        ModalRuns::Current()->Run(*Widget(), [this] { Show(); });
        if (Application->Terminated()) {
            // Termination ends the run at once, without the close handler.
            m_modalResult = mrCancel;
            break;
        }
        TCloseAction action = caHide;
        DoClose(action);
        if (action != caNone)
            break;
        m_modalResult = mrNone;
    }
    m_inModalRun = false;
    Hide();
    return m_modalResult;
}

void TForm::SetModalResult(TModalResult result)
{
    m_modalResult = result;
    if (m_inModalRun && result != mrNone)
        ModalRuns::Current()->End(*Widget());
}

void TForm::Close()
{
    if (m_inModalRun) {
        SetModalResult(mrCancel);
        return;
    }
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone)
        return;
    if (this == Application->MainForm())
        Application->Terminate();
    else
        Hide();
}

void TForm::DoClose(TCloseAction& action)
{
    if (OnClose)
        OnClose(action);
}

} // namespace ui
