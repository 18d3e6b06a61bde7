#pragma once

// Input while modal runs are in progress, by the layer's rules (platform/Modality.h): keys
// typed into a blocked window go to the one the layer names, keys the layer holds wait there and
// come back here; mouse input to blocked windows, and close requests the window system sends
// them, are dropped.
//
// Qt's own modality would drop those keys: it refuses input to a blocked window before any
// filter sees it. So the layer blocks the other windows itself, and the window system learns
// of the modal window only as a hint.

#include <QObject>
#include <QPointer>

#include <optional>

class QKeyEvent;
class QWidget;

namespace ui::qt {

class InputGuard final : public QObject {
public:
    InputGuard();
    ~InputGuard() override;

    // Whether a modal run keeps input from this widget.
    static bool Blocked(const QWidget& widget);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    void Hold(QObject* receiver, const QEvent& event);

    // A key on its way again: handed back by the layer, or passed to the window the layer
    // named. It goes through this filter again on its way, maybe more than once.
    const QEvent* m_handedBack { nullptr };
    const QEvent* m_redirected { nullptr };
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
    // Attaches the window to its opener on Wayland; marks it modal for the window system.
    static void Begin(QWidget& window, QWidget* opener);
    // Hides the window and unmarks it.
    static void End(QWidget& window);
};

// Activates a window of the layer, and gives its focus back to the control that had it.
void Activate(QWidget& window);

} // namespace ui::qt
