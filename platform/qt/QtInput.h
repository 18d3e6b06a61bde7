#pragma once

// Qt's input handed to the layer's one door (platform/Input.h), which decides where it goes.
//
// Qt's own modality would drop keys typed ahead into a window that a run blocks: it refuses
// input to a blocked window before any filter sees it. So Qt is told of a modal window only as
// a hint, and this filter drops what the layer says a blocked window loses (the pointer, and the
// shortcuts of its own that Qt would otherwise find for a key).

#include "platform/Input.h"

#include <QObject>

#include <optional>

class QKeyEvent;
class QWidget;

namespace ui {
class IModalWindow;
}

namespace ui::qt {

class InputGuard final : public QObject {
public:
    InputGuard();
    ~InputGuard() override;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
};

// A key event (press, release, or the shortcut check before a press) to a window of the layer
// or one of its controls: handed to the layer. True when no widget is to see it: the layer
// routes every key of its windows itself.
bool HandKeyToLayer(const IModalWindow* window, QKeyEvent& event);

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
