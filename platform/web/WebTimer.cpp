// The timer on the page: an interval of the page's, whose ticks come through the event loop.

#include "WebWidgetset.h"

#include "platform/Timer.h"

namespace ui::web {

namespace {

class WebTimerPart final : public ITimerPart {
public:
    explicit WebTimerPart(TTimer& owner)
        : m_owner(owner)
        , m_id(s_nextId++)
    {
    }
    ~WebTimerPart() override { Stop(); }

    bool Start(int milliseconds) override
    {
        return WebWidgetset::Instance().StartTimer(m_id, milliseconds, [this] { m_owner.Tick(); });
    }
    void Stop() override { WebWidgetset::Instance().StopTimer(m_id); }

private:
    static inline int s_nextId = 1;

    TTimer& m_owner;
    int m_id;
};

} // namespace

std::unique_ptr<ITimerPart> WebWidgetset::CreateTimer(TTimer& timer)
{
    return std::make_unique<WebTimerPart>(timer);
}

} // namespace ui::web
