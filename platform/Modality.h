#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

namespace ui {

// Input while modal runs are in progress. The innermost modal window takes every key typed
// into any other window of the application, in order and once, as if it had had the focus
// already: keys typed ahead of a window that opens are not lost while the window system moves
// the focus to it. Mouse input to the other windows, and close requests the window system
// sends them, are dropped.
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

    // The window of the innermost modal run, if any.
    QWidget* Innermost() const;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool Blocked(const QWidget& widget) const;

    std::vector<QPointer<QWidget>> m_windows;
};

} // namespace ui
