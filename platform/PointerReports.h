#pragma once

// Pointer movements as the classic desktop reports them. There a control hears of the pointer
// not only when the pointer moves, but also when what lies under a resting pointer changes:
// the control, or the window around it, moved, resized, shown or hidden. And a press where no
// movement was reported first (a tap, a pen, a pointer placed by another program) arrives as a
// movement to that point and then the press. Not every toolkit does either (Qt does neither,
// and Wine sends no movement for a window moved under a resting pointer), so the layer decides
// here, the same on every toolkit:
//  - never the same control, place and pointer twice;
//  - a report when a control comes to lie under a resting pointer, once per change, through
//    the event loop, never from inside the code that moved it;
//  - nothing while a mouse button is held: movements belong to the control that took the press;
//  - nothing for a window that a modal run blocks;
//  - a movement to the point of a press where the pointer was not known to be.
// The toolkit tells this object what its windows' input shows and what changed, and answers
// what lies under the pointer (IPointerSystem).

#include "Widgetset.h"

namespace ui {

class TModalRuns;

class TPointerReports {
public:
    TPointerReports(IPointerSystem& system, IEventLoop& loop, const TModalRuns& runs)
        : m_system(system)
        , m_loop(loop)
        , m_runs(runs)
    {
    }
    TPointerReports(const TPointerReports&) = delete;
    TPointerReports& operator=(const TPointerReports&) = delete;

    // A control that takes movements heard of one: at this point, in this place on the screen.
    void Reported(const void* control, const TRect& place, TPoint pointer);
    // The pointer seen in a window's input (a movement, a release, entering the window).
    void PointerAt(TPoint pointer);
    // A press at this point. True when a movement to it must come first (the toolkit reports
    // it before the press, so that the press goes to whatever lies there afterwards).
    bool Pressed(TPoint pointer);
    // A press at this point: where the pointer was not known to be there, the control that
    // takes movements there hears of a movement to it first. True when one did.
    bool MoveBeforePress(TPoint pointer);
    // The pointer left the program's windows.
    void PointerLeft();
    // Something under the pointer hid: when it comes back, that is news again.
    void Hidden();
    // A window or control moved, resized or was shown: the check comes through the event loop.
    void Changed();

private:
    struct Report {
        const void* control = nullptr;
        TRect place;
        TPoint pointer;
        bool operator==(const Report&) const = default;
    };

    void Check();

    IPointerSystem& m_system;
    IEventLoop& m_loop;
    const TModalRuns& m_runs;
    TPoint m_pointer;
    bool m_pointerKnown { false };
    bool m_scheduled { false };
    Report m_lastReport;
};

} // namespace ui
