/*
 * Stores interval and enabled state, and restarts the native timer from them whenever a setter
 * runs or the part is made.
 */
#include "Timer.h"

namespace ui {

TTimer::TTimer(std::string_view name)
    : TComponent(name)
{
}

TTimer::~TTimer() = default;

void TTimer::ReadDesign(const TComponentDesign& row, TDesignContext& form)
{
    OnTimer = form.Handler<TNotifyEvent>(row.OnTimer);
    m_interval = row.Interval;
    m_enabled = row.Enabled;
}

void TTimer::HandleNeeded()
{
    if (m_part)
        return;
    m_part = CurrentWidgetset().CreateTimer(*this);
    Update();
}

void TTimer::SetInterval(int milliseconds)
{
    m_interval = milliseconds;
    Update();
}

void TTimer::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    Update();
}

void TTimer::Update()
{
    // Until HandleNeeded has made the part, setters only store their values.
    if (!m_part)
        return;
    m_part->Stop();
    // An interval of 0 leaves the timer stopped though Enabled stays true.
    if (!m_enabled || m_interval <= 0)
        return;
    if (!m_part->Start(m_interval)) {
        // Cleared before the throw, so Enabled reads false after a failed start.
        m_enabled = false;
        throw EOutOfResources("Nicht genügend Timer verfügbar");
    }
}

void TTimer::Tick()
{
    // A tick arriving after disabling is dropped.
    if (m_enabled && OnTimer)
        OnTimer();
}

} // namespace ui
