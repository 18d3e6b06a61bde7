#include "Modality.h"

namespace ui {

bool TModalRuns::Run(IModalWindow& window, const std::function<void()>& show)
{
    if (m_allEnded)
        return false;
    window.BeginModal();
    Entry& entry = m_runs.emplace_back(Entry { &window });
    show();
    m_loop.RunNestedLoop([&] { return entry.ended || m_allEnded; });
    const bool ended = entry.ended;
    m_runs.pop_back();
    window.EndModal(m_allEnded);
    return ended;
}

void TModalRuns::End(const IModalWindow& window)
{
    bool found = false;
    for (Entry& entry : m_runs) {
        if (entry.window == &window) {
            entry.ended = true;
            found = true;
        }
    }
    if (found)
        m_loop.WakeNestedLoops();
}

void TModalRuns::EndAll()
{
    m_allEnded = true;
    m_loop.WakeNestedLoops();
}

IModalWindow* TModalRuns::Innermost() const
{
    for (auto run = m_runs.rbegin(); run != m_runs.rend(); ++run) {
        if (run->window->Shown())
            return run->window;
    }
    return nullptr;
}

bool TModalRuns::WindingUp() const
{
    return !m_runs.empty() && !m_runs.back().window->Shown();
}

bool TModalRuns::Blocked(const IModalWindow* window) const
{
    const IModalWindow* modal = Innermost();
    return modal && window != modal;
}

} // namespace ui
