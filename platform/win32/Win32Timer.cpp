// The timer in Win32: a timer of the system's, ticking on the main loop's hidden window.

#include "Win32Widgetset.h"

#include "platform/Timer.h"

namespace ui::win32 {

namespace {

class Win32TimerPart final : public ITimerPart {
public:
    explicit Win32TimerPart(TTimer& owner)
        : m_owner(owner)
        , m_id(++s_lastId)
    {
    }
    ~Win32TimerPart() override { Stop(); }

    bool Start(int milliseconds) override
    {
        Stop();
        return Win32Widgetset::Instance().StartTimer(m_id, milliseconds, [this] { m_owner.Tick(); });
    }
    void Stop() override { Win32Widgetset::Instance().StopTimer(m_id); }

private:
    static inline UINT_PTR s_lastId = 0;
    TTimer& m_owner;
    UINT_PTR m_id;
};

} // namespace

std::unique_ptr<ITimerPart> Win32Widgetset::CreateTimer(TTimer& timer)
{
    return std::make_unique<Win32TimerPart>(timer);
}

} // namespace ui::win32
