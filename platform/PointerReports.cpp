#include "PointerReports.h"

#include "Modality.h"

namespace ui {

void TPointerReports::Reported(const void* control, const TRect& place, TPoint pointer)
{
    m_lastReport = { control, place, pointer };
}

void TPointerReports::PointerAt(TPoint pointer)
{
    m_pointer = pointer;
    m_pointerKnown = true;
}

bool TPointerReports::Pressed(TPoint pointer)
{
    const bool moveFirst = !m_pointerKnown || pointer != m_pointer;
    PointerAt(pointer);
    return moveFirst;
}

bool TPointerReports::MoveBeforePress(TPoint pointer)
{
    if (!Pressed(pointer))
        return false;
    const TPointerTarget target = m_system.TargetAt(pointer);
    if (!target.Control || !target.Window || m_runs.Blocked(target.Window))
        return false;
    m_lastReport = { target.Control, target.Place, pointer };
    m_system.ReportMovement(target, pointer);
    return true;
}

void TPointerReports::PointerLeft()
{
    m_pointerKnown = false;
    m_lastReport = {};
}

void TPointerReports::Hidden()
{
    m_lastReport = {};
    Changed();
}

void TPointerReports::Changed()
{
    // Several changes before the check runs make one check.
    if (!m_pointerKnown || m_scheduled)
        return;
    m_scheduled = true;
    m_loop.Post([this] {
        m_scheduled = false;
        Check();
    });
}

void TPointerReports::Check()
{
    // While a button is held, movements belong to the control that took the press, and the
    // toolkit reports them there as the pointer moves.
    if (!m_pointerKnown || m_system.ButtonsHeld())
        return;
    const TPointerTarget target = m_system.TargetAt(m_pointer);
    // A window that a modal run blocks hears nothing.
    if (!target.Window || m_runs.Blocked(target.Window))
        return;
    if (!target.Control)
        return;
    const Report report { target.Control, target.Place, m_pointer };
    if (report == m_lastReport)
        return;
    m_lastReport = report;
    m_system.ReportMovement(target, m_pointer);
}

} // namespace ui
