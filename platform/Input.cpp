#include "Input.h"

#include "Modality.h"
#include "PointerReports.h"
#include "Widgetset.h"

namespace ui {

char32_t TypedCharacter(const TKeyDown& down, char32_t reported)
{
    const bool letter = down.Key >= 'A' && down.Key <= 'Z';
    if (!letter || !(down.Shift & ssCtrl))
        return reported;
    if (!(down.Shift & ssAlt))
        return char32_t(down.Key - 'A' + 1);
    // Ctrl and Alt together are AltGr: its character, where it gives one there.
    const bool control = reported < U' ' || reported == 0x7f;
    if (control || UpperCase(reported) == char32_t(down.Key))
        return 0;
    return reported;
}

TInput::TInput(TModalRuns& runs, TPointerReports& reports, const IActivation& activation, bool escapeCloses)
    : m_runs(runs)
    , m_reports(reports)
    , m_activation(activation)
    , m_escapeCloses(escapeCloses)
{
}

void TInput::Attach(const IModalWindow& window, IInputWindow& input)
{
    m_windows[&window] = &input;
}

void TInput::Detach(const IModalWindow& window)
{
    m_windows.erase(&window);
    if (m_spaceWindow == &window)
        m_spaceWindow = nullptr;
    if (m_surfacePressed == &window)
        m_surfacePressed = nullptr;
}

IInputWindow* TInput::Find(const IModalWindow* window) const
{
    const auto found = m_windows.find(window);
    return found == m_windows.end() ? nullptr : found->second;
}

bool TInput::Blocked(const IModalWindow* window) const
{
    return m_runs.Blocked(window);
}

void TInput::BringModalForward() const
{
    if (IModalWindow* modal = m_runs.Innermost())
        modal->Activate();
}

bool TInput::Key(const TKey& key)
{
    if (m_runs.HoldsKeys(false)) {
        Hold(key);
        return true;
    }
    return Route(key);
}

void TInput::Hold(const TKey& key)
{
    m_runs.HoldKey([this, held = key] {
        TKey key = held;
        // Its window has gone or hidden while it waited: it goes where a key typed now goes.
        if (!Find(key.Window) || !key.Window->Shown())
            key.Window = m_activation.ActiveWindow();
        Route(key);
    });
}

bool TInput::Route(TKey key)
{
    const IModalWindow* target = m_runs.KeyTarget(key.Window);
    IInputWindow* window = Find(target);
    if (key.Up) {
        // Alt released alone, where the window keeps no menu mode: taken, so the window system
        // enters none.
        if (key.Down.Key == vkMenu && window && !window->AltAloneEntersMenu())
            return true;
        if (key.Down.Key != vkSpace || !m_spaceWindow)
            return false;
        // The release of Space clicks the button it pushed, unless a run blocks it now.
        IInputWindow* pushed = Find(m_spaceWindow);
        const bool blocked = Blocked(m_spaceWindow);
        m_spaceWindow = nullptr;
        if (pushed)
            pushed->ReleasePushedButton(/*click=*/!blocked);
        return true;
    }
    // A dead key types nothing yet. The next key that types a character types what the two
    // compose, and goes no further than that character: it is not the key it is.
    const bool composed = m_deadKey && !key.Dead && key.Char != 0;
    if (key.Dead || key.Char != 0)
        m_deadKey = key.Dead;
    if (!window)
        return false;
    if (key.Down.Key != vkNone && window->KeyDown(key.Down))
        return true;
    if (Find(target) != window || key.Dead)
        return true; // the handler closed the window, or a dead key
    // A character typed with AltGr counts as typed plain (AsTyped).
    const TKeyChar typed = AsTyped({ TypedCharacter(key.Down, key.Char), key.Down.Shift });
    if (typed.Char != 0 && window->KeyChar(typed))
        return true;
    if (Find(target) != window || composed)
        return true;
    // The focused control's turn: Space pushes a button, and its release clicks it.
    if (key.Down.Key == vkSpace && !(key.Down.Shift & (ssCtrl | ssAlt)) && window->PushFocusedButton()) {
        m_spaceWindow = target;
        return true;
    }
    // Escape left over, where it stands for the close key.
    if (m_escapeCloses && key.Down.Key == vkEscape && key.Down.Shift == 0 && window->ClosesOnEscape()) {
        window->CloseRequest();
        return true;
    }
    return false;
}

void TInput::CloseRequest(const IModalWindow* window, TCloseSource source)
{
    IInputWindow* input = Find(window);
    if (!input)
        return;
    if (source == TCloseSource::User && Blocked(window)) {
        BringModalForward();
        return;
    }
    input->CloseRequest();
}

bool TInput::Activation(const IModalWindow* window, const std::function<void()>& activate)
{
    if (Blocked(window))
        return false;
    activate();
    return true;
}

bool TInput::PointerMoved(const IModalWindow* window, TPoint at)
{
    // Where the pointer is counts even over a blocked window: what lies under it when the run
    // ends is news then.
    m_reports.PointerAt(at);
    return !Blocked(window);
}

TPressOutcome TInput::PointerPressed(const IModalWindow* window, TPoint at)
{
    if (Blocked(window)) {
        m_reports.PointerAt(at);
        BringModalForward();
        return TPressOutcome::Dropped;
    }
    return m_reports.MoveBeforePress(at) ? TPressOutcome::Retarget : TPressOutcome::Deliver;
}

void TInput::PointerReleased(TPoint at)
{
    m_reports.PointerAt(at);
}

void TInput::PointerLeft()
{
    m_reports.PointerLeft();
}

bool TInput::PointerOther(const IModalWindow* window) const
{
    return !Blocked(window);
}

void TInput::SurfacePressed(const IModalWindow* window, TPointerButton button)
{
    m_surfacePressed = button == TPointerButton::Primary && !Blocked(window) ? window : nullptr;
}

void TInput::SurfaceReleased(const IModalWindow* window, TPointerButton button, bool inside)
{
    if (button != TPointerButton::Primary)
        return;
    const IModalWindow* pressed = m_surfacePressed;
    m_surfacePressed = nullptr;
    if (!inside || pressed != window || Blocked(window))
        return;
    if (IInputWindow* input = Find(window))
        input->Clicked();
}

} // namespace ui
