#pragma once

#include <QObject>
#include <QPointer>

#include <deque>
#include <memory>
#include <vector>

class QWidget;

namespace ui {

// Input while modal runs are in progress, as the classic platform has it:
//  - The innermost modal window takes every key typed into any other window of the
//    application, as if it had had the focus already: keys typed ahead of a window that opens
//    are not lost while the window system moves the focus to it.
//  - Keys that come while a modal run winds up (its window hidden, its loop not yet returned)
//    wait until the run has returned, so that a window the handler opens next gets them.
//  - Keys go on in the order typed, each once.
//  - Mouse input to the other windows, and close requests the window system sends them, are
//    dropped.
//
// The toolkit's own modality would drop those keys: it refuses input to a blocked window
// before any filter sees it. So the layer blocks the other windows itself, and the window
// system learns of the modal window only as a hint.
class ModalInput final : public QObject {
public:
    ModalInput();
    ~ModalInput() override;

    void Enter(QWidget& window);
    void Leave(QWidget& window);

    // The window of the innermost modal run that is shown, if any.
    QWidget* Innermost() const;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct HeldKey {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };

    bool Blocked(const QWidget& widget) const;
    bool RunWindingUp() const;
    void DeliverHeldKeys();

    std::vector<QPointer<QWidget>> m_windows;
    std::deque<HeldKey> m_held;
    const QEvent* m_replaying { nullptr };
};

} // namespace ui
