// The form as a window: its place on the screen, the menu bar, the modal run and closing, and
// the toolkit's events handed to it. Building it from its design is in FormBuilder.cpp, its
// keyboard (tab order and key routing) in FormKeys.cpp.

#include "Form.h"

#include "Application.h"
#include "Frame.h"
#include "Label.h"
#include "Menu.h"
#include "Modality.h"

#include <algorithm>

namespace ui {

TForm::TForm(const TFormDesign& design, const THandlers& handlers)
    : TWinControl(design.Name, nullptr)
{
    Build(design, handlers);
}

TForm::~TForm()
{
    if (Part() && Application)
        Application->Input().Detach(*FormPart());
    // Children before their parents, the window last.
    while (!m_components.empty())
        m_components.pop_back();
}

std::unique_ptr<IControlPart> TForm::CreatePart(TWidgetset& widgetset, IControlPart*)
{
    return widgetset.CreateForm(*this);
}

void TForm::HandleNeeded()
{
    if (Part())
        return;
    TWinControl::HandleNeeded();
    if (Application)
        Application->Input().Attach(*FormPart(), *this);
    FormPart()->SetCaption(m_caption);
    KeepFixedSize();
    for (const auto& component : m_components)
        component->HandleNeeded();
    if (m_menu)
        FormPart()->AttachMenu(*m_menu->Part());
}

void TForm::SetCaption(std::string_view caption)
{
    m_caption = caption;
    if (Part())
        FormPart()->SetCaption(caption);
}

TComponent* TForm::FindComponent(std::string_view name) const
{
    for (const auto& component : m_components) {
        if (component->Name() == name)
            return component.get();
    }
    return nullptr;
}

void TForm::KeepFixedSize()
{
    // A single border keeps the window at its size; a maximised one takes the screen's.
    if (Part() && m_borderStyle == bsSingle && m_windowState != wsMaximized)
        FormPart()->KeepFixedSize(Width(), Height());
}

TInsets TForm::ClientInsets() const
{
    TInsets insets = OwnFrame();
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
    m_menuHeight = m_menu->Part()->BarHeight();
    PlaceMenuBar();
    if (m_menuAddsHeight)
        SetBounds(Left(), Top(), Width(), Height() + m_menuHeight);
    KeepFixedSize();
    AlignControls();
}

void TForm::PlaceMenuBar()
{
    const TInsets frame = OwnFrame();
    m_menu->Part()->PlaceBar({ frame.Left, frame.Top, Width() - frame.Left - frame.Right, m_menuHeight });
}

TRect TForm::PartBounds() const
{
    // A form's Left and Top place its frame on the screen; its size is the inside of the frame.
    return { Left(), Top(), Width(), Height() };
}

void TForm::Resized(int left, int top, int width, int height)
{
    const bool resized = width != Width() || height != Height();
    StoreBounds(left, top, width, height);
    if (m_menu && m_menuHeight > 0)
        PlaceMenuBar();
    if (resized)
        AlignControls();
}

void TForm::PlaceOnScreen()
{
    if (m_windowState == wsMaximized) {
        // Cover the available area ourselves too, where no window manager maximises.
        FormPart()->CoverWorkArea();
        return;
    }
    if (m_position == poScreenCenter) {
        // Centred with its frame: the program's own lies inside the window; the system's lies
        // outside it, at the sizes the system tells; a window manager's, drawn at the window
        // manager's size whatever the design's scale, counts as the classic frame at 96 dpi.
        const bool ownFrame = CurrentWidgetset().DrawsOwnFrames();
        const TInsets frame = ownFrame
            ? TInsets {}
            : FormPart()->SystemFrame().value_or(ClassicFrame(m_borderStyle, scaling::TDesignScale {}));
        const int outerWidth = Width() + frame.Left + frame.Right;
        const int outerHeight = Height() + frame.Top + frame.Bottom;
        const TRect area = FormPart()->ScreenArea();
        SetBounds(std::max(0, (area.Width - outerWidth) / 2), std::max(0, (area.Height - outerHeight) / 2),
                  Width(), Height());
    }
}

void TForm::ApplyVisible()
{
    if (!Part())
        return;
    if (!Visible()) {
        FormPart()->Hide();
        return;
    }
    const bool first = !m_placed;
    if (first) {
        FitMenuBar();
        PlaceOnScreen();
        m_placed = true;
    }
    FormPart()->Show(m_windowState == wsMaximized, first);
}

void TForm::Shown()
{
    FocusFirstTabStop();
}

// Labels fit their text once the window is about to be painted for the first time: the
// fonts are loaded then anyway, and a window that is never shown never pays for it.
void TForm::FirstExposed()
{
    for (const auto& component : m_components) {
        if (auto* label = dynamic_cast<TLabel*>(component.get()))
            label->AdjustBounds();
    }
}

void TForm::Clicked()
{
    if (OnClick)
        OnClick();
}

TModalResult TForm::ShowModal()
{
    HandleNeeded();
    m_modalResult = mrNone;
    m_inModalRun = true;
    for (;;) {
        if (!Application->ModalRuns().Run(*FormPart(), [this] { Show(); })) {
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
    if (m_inModalRun && result != mrNone && Part())
        Application->ModalRuns().End(*FormPart());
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
