#pragma once

// The layer's modal windows (forms, message boxes) and the toolkit's windows that show them,
// both ways: a realisation keeps one, so that its events find the layer's window and the layer's
// rules (Modality.h) find the toolkit's.

#include "Widgetset.h"

#include <unordered_map>

namespace ui {

template <class Native> class TWindowMap {
public:
    void Add(IModalWindow& window, Native native)
    {
        m_natives[&window] = native;
        m_windows[native] = &window;
    }
    void Remove(const IModalWindow& window)
    {
        const auto found = m_natives.find(&window);
        if (found == m_natives.end())
            return;
        m_windows.erase(found->second);
        m_natives.erase(found);
    }
    // The toolkit's window; none for a window the map does not hold.
    Native NativeOf(const IModalWindow* window) const
    {
        const auto found = m_natives.find(window);
        return found == m_natives.end() ? Native {} : found->second;
    }
    // The layer's window that this toolkit window is; null for any other.
    IModalWindow* WindowOf(Native native) const
    {
        const auto found = m_windows.find(native);
        return found == m_windows.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<const IModalWindow*, Native> m_natives;
    std::unordered_map<Native, IModalWindow*> m_windows;
};

} // namespace ui
