#pragma once

#include <utility>

namespace ui {

// Runs `undo` when the scope is left, by return or by exception.
template <class Undo> class TScopeExit {
public:
    explicit TScopeExit(Undo undo)
        : m_undo(std::move(undo))
    {
    }
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;
    ~TScopeExit() { m_undo(); }

private:
    Undo m_undo;
};

} // namespace ui
