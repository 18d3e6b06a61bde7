#include "Timer.h"

#include <QObject>
#include <QTimerEvent>

namespace ui {

class TTimer::TickReceiver final : public QObject {
public:
    explicit TickReceiver(TTimer& owner)
        : m_owner(owner)
    {
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() == m_owner.m_timerId && m_owner.OnTimer)
            m_owner.OnTimer();
    }

private:
    TTimer& m_owner;
};

TTimer::TTimer(std::string_view name)
    : TComponent(name)
    , m_receiver(std::make_unique<TickReceiver>(*this))
{
}

TTimer::~TTimer() = default;

void TTimer::ReadDesign(const TComponentDesign& row, TDesignContext& form)
{
    OnTimer = form.Handler<TNotifyEvent>(row.OnTimer);
    SetInterval(row.Interval);
    SetEnabled(row.Enabled);
}

QObject* TTimer::NativeObject() const
{
    return m_receiver.get();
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
    if (m_timerId != 0) {
        m_receiver->killTimer(m_timerId);
        m_timerId = 0;
    }
    if (!m_enabled || m_interval <= 0)
        return;
    m_timerId = m_receiver->startTimer(m_interval, Qt::CoarseTimer);
    if (m_timerId == 0) {
        m_enabled = false;
        throw EOutOfResources("Nicht genügend Timer verfügbar");
    }
}

} // namespace ui
