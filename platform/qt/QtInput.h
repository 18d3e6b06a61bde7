#pragma once

// Input while modal runs are in progress (the runs themselves: platform/Modality.h).
//
//  - The innermost modal window takes every key typed into a blocked window, as if it had
//    had the focus already: keys typed ahead of a window that opens are not lost while the
//    window system moves the focus to it.
//  - Keys that come while a run winds up (its window hidden, its loop not yet returned) wait
//    until the run has returned, so that a window the handler opens next gets them. Keys go
//    on in the order typed, each once.
//  - Mouse input to blocked windows, and close requests the window system sends them, are
//    dropped.
//
// Qt's own modality would drop those keys: it refuses input to a blocked window before any
// filter sees it. So the layer blocks the other windows itself, and the window system learns
// of the modal window only as a hint.

#include <QObject>
#include <QPointer>

#include <deque>
#include <memory>
#include <optional>

class QKeyEvent;
class QWidget;

namespace ui::qt {

class InputGuard final : public QObject {
public:
    InputGuard();
    ~InputGuard() override;

    static InputGuard& Instance();

    // A run has returned: keys held meanwhile go on.
    void RunEnded();

    // Whether a modal run keeps input from this widget.
    static bool Blocked(const QWidget& widget);
    // The window of the innermost modal run that is shown, if any.
    static QWidget* Innermost();

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct HeldKey {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };

    void DeliverHeldKeys();
    QWidget* KeyTargetNow() const;

    std::deque<HeldKey> m_held;
    const QEvent* m_replaying { nullptr };
};

// Dead keys. Qt composes a dead key with the next key only for a widget that takes input
// methods, and the layer's windows take keys as keys. So every key press goes through the
// system's compose table here (the same on X11 and Wayland, whose key events both carry the
// keysym): a dead key types nothing, and the next key types what the two compose, Space the
// accent itself ('^' from the dead circumflex). Empty where the key is no part of a sequence
// and types what Qt says.
std::optional<char32_t> Composed(const QKeyEvent& press);

// What a window run modally does for the window system, before and after the run: forms and
// message boxes alike.
class ModalWindowState {
public:
    // Notes the active window and its focus; attaches the window to its opener on Wayland;
    // marks it modal for the window system.
    void Begin(QWidget& window);
    // Hides the window; unless the application has terminated, gives the activation back.
    void End(QWidget& window, bool terminated);

private:
    void GiveBackActivation() const;

    QPointer<QWidget> m_previous;
    QPointer<QWidget> m_previousFocus;
};

} // namespace ui::qt
