// A form's window in Qt: Qt's events handed to the form as its own calls, the menu bar's place,
// and the program's own frame where it draws one.

#include "QtFrame.h"
#include "QtInput.h"
#include "QtParts.h"
#include "QtPointer.h"
#include "QtWidgetset.h"

#include "platform/Form.h"
#include "platform/Frame.h"
#include "platform/Input.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace ui::qt {

namespace {

// The window of a form: hands its events to the form, and every key typed into the window or
// any of its controls to the layer's input funnel, which routes it.
class FormWidget final : public QWidget {
public:
    explicit FormWidget(TForm& form)
        : m_form(form)
    {
        setAutoFillBackground(true);
        setFocusPolicy(Qt::NoFocus);
        QtWidgetset::Instance().Pointer().WatchWindow(*this);
    }

    void SetFrame(std::unique_ptr<TFrame> frame) { m_frame = std::move(frame); }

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
        if (IsKey(*event) && HandKeyToLayer(ModalWindowOf(this), static_cast<QKeyEvent&>(*event)))
            return true;
        return QWidget::event(event);
    }

    bool eventFilter(QObject* control, QEvent* event) override
    {
        if (control == windowHandle()) {
            if (event->type() == QEvent::Expose) {
                control->removeEventFilter(this);
                m_form.FirstExposed();
                // Raised and activated once its first paint is done: either one, on a window
                // that has just mapped, waits for round trips to the display before the paint.
                const auto raise = [this] { RaiseAndActivate(); };
                QMetaObject::invokeMethod(this, raise, Qt::QueuedConnection);
            }
            return false; // keys reach the window itself, and are routed there
        }
        // The layer routes the keys of the window's controls too; none reaches a control as
        // Qt would deliver it.
        return IsKey(*event) && HandKeyToLayer(ModalWindowOf(this), static_cast<QKeyEvent&>(*event));
    }

    void closeEvent(QCloseEvent* event) override
    {
        // The window system asks (Qt's Wayland plugin as a close of its own, not a spontaneous
        // event): the user's request, as far as anyone can tell. The layer decides.
        event->ignore();
        if (TInput* input = QtWidgetset::Instance().Input())
            QtWidgetset::Instance().Deliver(
                [&] { input->CloseRequest(ModalWindowOf(this), TCloseSource::User); });
    }

    void resizeEvent(QResizeEvent*) override { m_form.Resized(pos().x(), pos().y(), width(), height()); }

    void paintEvent(QPaintEvent*) override
    {
        if (m_frame) {
            QPainter painter(this);
            m_frame->Paint(painter, *this);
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
        if (m_frame)
            m_frame->ShowCursor(*this, event->position().toPoint());
    }

    void showEvent(QShowEvent*) override { m_form.Shown(); }

    void mousePressEvent(QMouseEvent* event) override
    {
        const bool primary = event->button() == Qt::LeftButton;
        if (primary && m_frame && m_frame->Press(*this, event->position().toPoint()))
            return;
        if (TInput* input = QtWidgetset::Instance().Input())
            input->SurfacePressed(ModalWindowOf(this),
                                  primary ? TPointerButton::Primary : TPointerButton::Other);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const bool primary = event->button() == Qt::LeftButton;
        const bool inside = rect().contains(event->position().toPoint());
        if (TInput* input = QtWidgetset::Instance().Input()) {
            QtWidgetset::Instance().Deliver([&] {
                input->SurfaceReleased(ModalWindowOf(this),
                                       primary ? TPointerButton::Primary : TPointerButton::Other, inside);
            });
        }
    }

private:
    static bool IsKey(const QEvent& event)
    {
        return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease
            || event.type() == QEvent::ShortcutOverride;
    }

    TForm& m_form;
    std::unique_ptr<TFrame> m_frame; // where the program draws the frame itself
};

class QtFormPart final : public QtControlPart<IFormPart> {
public:
    explicit QtFormPart(TForm& form)
        : QtControlPart(form, new FormWidget(form), nullptr)
        , m_window(static_cast<FormWidget&>(*Widget()))
    {
        Qt::WindowFlags flags = Qt::Window;
        if (form.BorderIcons() == 0)
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (QtWidgetset::Instance().DrawsOwnFrames()) {
            const bool maximized = form.WindowState() == wsMaximized;
            m_window.SetFrame(
                std::make_unique<TFrame>(form.BorderStyle(), form.BorderIcons(),
                                         ClassicFrame(form.BorderStyle(), form.DesignScale(), maximized)));
            flags |= Qt::FramelessWindowHint;
            m_window.setMouseTracking(form.BorderStyle() == bsSizeable);
        }
        m_window.setWindowFlags(flags);
        RegisterModal(*this, &m_window);
        // A change of the work area is told to the form whose window is on that screen.
        for (QScreen* screen : QGuiApplication::screens()) {
            QObject::connect(screen, &QScreen::availableGeometryChanged, &m_window, [this, &form, screen] {
                if (&Screen() == screen)
                    QtWidgetset::Instance().Deliver([&] { form.WorkAreaChanged(); });
            });
        }
    }

    ~QtFormPart() override { UnregisterModal(*this); }

    // A form's bounds place its frame on the screen; its size is the inside of the frame.
    void SetBounds(const TRect& bounds) override
    {
        m_window.move(bounds.Left, bounds.Top);
        m_window.resize(bounds.Width, bounds.Height);
    }
    void SetVisible(bool visible) override { visible ? m_window.show() : m_window.hide(); }

    void SetCaption(std::string_view caption) override
    {
        m_window.setWindowTitle(QString::fromUtf8(caption.data(), qsizetype(caption.size())));
    }
    void KeepFixedSize(int width, int height) override { m_window.setFixedSize(width, height); }
    // The menu bar (QtMenu.cpp) is a widget of its own, put into the window here.
    void AttachMenu(IMenuPart& menu) override
    {
        if (auto* bar = dynamic_cast<QtWidgetPart*>(&menu))
            bar->Widget()->setParent(&m_window);
    }
    TRect ScreenArea() const override
    {
        const QRect area = Screen().geometry();
        return { area.x(), area.y(), area.width(), area.height() };
    }
    TRect WorkArea() const override
    {
        const QRect area = Screen().availableGeometry();
        return { area.x(), area.y(), area.width(), area.height() };
    }
    void MakeAlert(std::string_view text) override { qt::MakeAlert(m_window, text); }
    void CoverWorkArea() override { m_window.setGeometry(Screen().availableGeometry()); }
    void Show(bool maximized, bool first) override
    {
        if (first)
            m_window.WatchFirstExposure();
        if (maximized)
            m_window.showMaximized();
        else
            m_window.show();
        if (!first) // shown for the first time, after its first paint (FormWidget)
            m_window.RaiseAndActivate();
    }
    void Hide() override { m_window.hide(); }
    bool HasFocusedControl() const override { return m_window.focusWidget() != nullptr; }

    void BeginModal(const IModalWindow* opener) override
    {
        ModalWindowState::Begin(m_window, WidgetOf(opener));
    }
    void EndModal() override { ModalWindowState::End(m_window); }
    void Activate() override { qt::Activate(m_window); }
    bool Shown() const override { return m_window.isVisible(); }

private:
    const QScreen& Screen() const
    {
        return *(m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen());
    }

    FormWidget& m_window;
};

} // namespace

std::unique_ptr<IFormPart> QtWidgetset::CreateForm(TForm& form)
{
    return std::make_unique<QtFormPart>(form);
}

void WatchKeys(QWidget& control)
{
    control.installEventFilter(control.window());
}

} // namespace ui::qt
