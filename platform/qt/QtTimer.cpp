// The timer in Qt: a Qt timer of its own, coarse, on the main loop.

#include "QtWidgetset.h"
#include "TestHooks.h"

#include "platform/Timer.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimerEvent>

namespace ui::qt {

namespace {

// The id is the whole state: 0 means stopped. A timer still running when the part is destroyed
// ends with its QObject.
class QtTimerPart final : public ITimerPart, public QObject {
public:
    explicit QtTimerPart(TTimer& owner)
        : m_owner(owner)
    {
    }

    bool Start(int milliseconds) override
    {
        // Starting again replaces the running timer; without this the old one would go on firing
        // under a forgotten id.
        Stop();
        m_timerId = startTimer(milliseconds, Qt::CoarseTimer);
        return m_timerId != 0;
    }

    void Stop() override
    {
        if (m_timerId != 0)
            killTimer(m_timerId);
        m_timerId = 0;
    }

    bool Running() const { return m_timerId != 0; }

    // Ticks at once without waiting for the interval, by the same path as a real tick: with id 7
    // the event carries 7 and timerEvent lets it through. The Qt timer itself runs on.
    bool Deliver()
    {
        if (m_timerId == 0)
            return false;
        QTimerEvent event(m_timerId);
        QCoreApplication::sendEvent(this, &event);
        return true;
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() == m_timerId)
            m_owner.Tick();
    }

private:
    TTimer& m_owner;
    int m_timerId { 0 };
};

} // namespace

std::unique_ptr<ITimerPart> QtWidgetset::CreateTimer(TTimer& timer)
{
    return std::make_unique<QtTimerPart>(timer);
}

bool DeliverTick(const TTimer& timer)
{
    // A timer without a part gives null here, and so false.
    auto* part = dynamic_cast<QtTimerPart*>(timer.Part());
    return part && part->Deliver();
}

bool TimerRunning(const TTimer& timer)
{
    const auto* part = dynamic_cast<const QtTimerPart*>(timer.Part());
    return part && part->Running();
}

} // namespace ui::qt
