/*
 * Keeps a stack of modal runs, each a nested event loop, and a queue of held keys. Run pushes an
 * entry and loops until End marks it or EndAll sets the flag shared by all runs; both wake the
 * loops so that their conditions are tested again. Each run that unwinds posts the delivery of
 * waiting keys.
 */
#include "Modality.h"

#include "ScopeExit.h"

namespace ui {

bool TModalRuns::Run(IModalWindow& window, const std::function<void()>& show)
{
    if (m_allEnded)
        return false;
    IModalWindow* const active = m_activation.ActiveWindow();
    window.BeginModal(OpenerOrInnermost(active));
    // The reference outlives runs nested inside this one: adding or removing at a deque's end
    // leaves the other entries in place.
    Entry& entry = m_runs.emplace_back(Entry { &window });
    bool ended = false;
    {
        // The entry goes first, so that WindingUp no longer sees this run when the held keys are
        // considered.
        const TScopeExit unwind([&] {
            m_runs.pop_back();
            window.EndModal();
            DeliverHeldKeys();
        });
        show();
        m_loop.RunNestedLoop([&] { return entry.ended || m_allEnded; });
        // Copied here because the guard removes the entry at the end of this block.
        ended = entry.ended;
    }
    if (!m_allEnded) {
        if (IModalWindow* back = OpenerOrInnermost(active))
            back->Activate();
    }
    return ended;
}

IModalWindow* TModalRuns::OpenerOrInnermost(IModalWindow* active) const
{
    if (active && active->Shown())
        return active;
    return Innermost();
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

const IModalWindow* TModalRuns::KeyTarget(const IModalWindow* window) const
{
    return Blocked(window) ? Innermost() : window;
}

bool TModalRuns::HoldsKeys(bool handedBack) const
{
    // A key also waits behind others still queued, even with no run winding up, or it would
    // overtake them.
    return !handedBack && (WindingUp() || !m_heldKeys.empty());
}

void TModalRuns::HoldKey(std::function<void()> deliver)
{
    m_heldKeys.push_back(std::move(deliver));
}

void TModalRuns::DeliverHeldKeys()
{
    if (m_heldKeys.empty() || m_deliveryPosted)
        return;
    m_deliveryPosted = true;
    m_loop.Post([this] {
        m_deliveryPosted = false;
        DeliverNextHeldKey();
    });
}

void TModalRuns::DeliverNextHeldKey()
{
    if (m_heldKeys.empty() || WindingUp())
        return; // the run's end asks again
    // Taken off the queue before it is called, since its handler may run a nested loop that
    // delivers the rest.
    const std::function<void()> next = std::move(m_heldKeys.front());
    m_heldKeys.pop_front();
    // The key's handler may open a modal run; the next key is delivered inside it.
    DeliverHeldKeys();
    next();
}

} // namespace ui
