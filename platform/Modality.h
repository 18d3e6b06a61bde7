#pragma once

// Modal runs, as the classic platform has them. This class owns the stack of runs; windows,
// message boxes, key delivery and pointer reports all ask it.
//
//  - Run() shows a window and processes events in a nested loop until End() is called for that
//    window, or until EndAll() (the application terminates). Then the window hides and the
//    window that was active before gets the activation and its keyboard focus back.
//  - EndAll() ends every run at once: each nested loop returns as soon as the handler that
//    terminated returns, before any event that was waiting is handled inside the run. The
//    toolkit's own exit, which the termination request reaches later, would end the loops too,
//    but only after the waiting events had been handled inside them. A run started afterwards
//    ends before it begins, and its window is never shown.
//  - A window is blocked while a run is in progress whose window is not it, nor one of its
//    parents (a modal window's own pop-ups belong to it). Blocked() is that one definition:
//    key delivery here and the pointer reports use it.
//  - The innermost modal window takes every key typed into a blocked window, as if it had
//    had the focus already: keys typed ahead of a window that opens are not lost while the
//    window system moves the focus to it.
//  - Keys that come while a run winds up (its window hidden, its loop not yet returned) wait
//    until the run has returned, so that a window the handler opens next gets them. Keys go
//    on in the order typed, each once.
//  - Mouse input to blocked windows, and close requests the window system sends them, are
//    dropped.
//
// The toolkit's own modality would drop those keys: it refuses input to a blocked window
// before any filter sees it. So the layer blocks the other windows itself, and the window
// system learns of the modal window only as a hint.

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QEventLoop;
class QWidget;

namespace ui {

class ModalRuns final : public QObject {
public:
    ModalRuns();
    ~ModalRuns() override;

    // The one object, while the application exists; nullptr before and after.
    static ModalRuns* Current();

    // Runs the window modally: `show` shows it, then events are processed until End(window)
    // or EndAll(). Says whether End() ended it; false when the application terminated first.
    bool Run(QWidget& window, const std::function<void()>& show);

    // Ends the run of this window, if it runs modally.
    void End(const QWidget& window);

    // Ends every run at once, and every later one before it begins.
    void EndAll();
    bool AllEnded() const { return m_allEnded; }

    // The window of the innermost modal run that is shown, if any.
    QWidget* Innermost() const;

    // Whether a modal run keeps input from this widget.
    bool Blocked(const QWidget& widget) const;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> window;
        QEventLoop* loop;
        bool ended { false };
    };
    struct HeldKey {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };

    void GiveBackActivation(QWidget* previous, QWidget* previousFocus) const;
    bool RunWindingUp() const;
    void DeliverHeldKeys();

    std::deque<Entry> m_runs; // innermost last; a deque keeps each entry in place
    std::deque<HeldKey> m_held;
    const QEvent* m_replaying { nullptr };
    bool m_allEnded { false };
};

} // namespace ui
