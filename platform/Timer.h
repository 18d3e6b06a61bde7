#pragma once

#include "Control.h"
#include "Design.h"
#include "Widgetset.h"

#include <memory>

namespace ui {

// Ticks every Interval milliseconds on the event loop while enabled.
class TTimer : public TComponent {
public:
    explicit TTimer(std::string_view name);
    ~TTimer() override;

    int Interval() const { return m_interval; }
    void SetInterval(int milliseconds);
    bool Enabled() const { return m_enabled; }
    // Throws EOutOfResources when no timer can be had.
    void SetEnabled(bool enabled);

    TNotifyEvent OnTimer;

    // Takes the row's interval and Enabled; the timer is armed when its native part is made.
    void ReadDesign(const TComponentDesign& row, TDesignContext& form) override;
    // Arms the timer when it is enabled. Throws EOutOfResources when no timer can be had.
    void HandleNeeded() override;

    // One tick from the event loop.
    void Tick();

    // The native part, once made.
    ITimerPart* Part() const { return m_part.get(); }

private:
    void Update();

    std::unique_ptr<ITimerPart> m_part;
    int m_interval { 1000 };
    bool m_enabled { false };
};

} // namespace ui
