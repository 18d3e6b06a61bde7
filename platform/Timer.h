#pragma once

#include "Control.h"
#include "Design.h"

#include <memory>
#include <stdexcept>

class QObject;

namespace ui {

// The system could not give what a window needs, e.g. a timer.
class EOutOfResources : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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

    // Arms the timer when the row has it enabled.
    void ReadDesign(const TComponentDesign& row, TDesignContext& form) override;

    // The toolkit object that receives the ticks. Only the layer's tests use it.
    QObject* NativeObject() const;
    int TimerId() const { return m_timerId; }

private:
    class TickReceiver;
    void Update();

    std::unique_ptr<TickReceiver> m_receiver;
    int m_interval { 1000 };
    bool m_enabled { false };
    int m_timerId { 0 };
};

} // namespace ui
