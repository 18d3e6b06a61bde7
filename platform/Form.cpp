// The form as a window: the toolkit's events handed to it, its place on the screen, the menu
// bar, the modal run and closing. Building it from its design is in FormBuilder.cpp, its
// keyboard (tab order and key routing) in FormKeys.cpp.

#include "Form.h"

#include "Application.h"
#include "Frame.h"
#include "Label.h"
#include "Menu.h"
#include "Modality.h"
#include "PointerReports.h"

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

    void RaiseAndActivate()
    {
        if (!isVisible())
            return;
        raise();
        activateWindow();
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
                // Raised and activated once its first paint is done: either one, on a window
                // that has just mapped, waits for round trips to the display before the paint.
                const auto raise = [this] { RaiseAndActivate(); };
                QMetaObject::invokeMethod(this, raise, Qt::QueuedConnection);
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

    void showEvent(QShowEvent*) override { m_form.FocusFirstTabStop(); }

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

void TForm::WatchKeys(QWidget& control)
{
    static_cast<FormWidget&>(*Widget()).Watch(control);
}

TInsets TForm::FrameInsets() const
{
    // The window holds the program's own frame where it draws one; else the window manager's
    // frame lies outside it.
    return m_frame ? m_frame->Insets() : TInsets {};
}

void TForm::KeepFixedSize()
{
    // A single border keeps the window at its size; a maximised one takes the screen's.
    if (m_borderStyle == bsSingle && m_windowState != wsMaximized)
        Widget()->setFixedSize(Width(), Height());
}

TInsets TForm::ClientInsets() const
{
    TInsets insets = FrameInsets();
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
    KeepFixedSize();
    AlignControls();
}

void TForm::PlaceMenuBar()
{
    const TInsets frame = FrameInsets();
    m_menu->Bar()->setGeometry(frame.Left, frame.Top, Widget()->width() - frame.Left - frame.Right,
                               m_menuHeight);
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
    const bool first = !m_placed;
    if (first) {
        FitMenuBar();
        PlaceOnScreen();
        static_cast<FormWidget&>(window).WatchFirstExposure();
        m_placed = true;
    }
    if (m_windowState == wsMaximized)
        window.showMaximized();
    else
        window.show();
    if (!first) // shown for the first time, after its first paint (FormWidget)
        static_cast<FormWidget&>(window).RaiseAndActivate();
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
