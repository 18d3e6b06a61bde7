#pragma once

// Qt's side of the pointer reports (the rule: platform/PointerReports.h). Qt reports no
// movement for a control that comes to lie under a resting pointer, nor one before a press
// where no movement came first. This object tells the rule what the windows' input shows and
// what changed, finds the control under the pointer the way Qt does for its own enter and leave
// reports, and delivers a movement to it as Qt would.

#include "platform/Widgetset.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

class QWidget;
class QWindow;

namespace ui::qt {

class PointerWatch final : public QObject {
public:
    // A top-level window of the layer: the pointer input it receives, and its own changes.
    void WatchWindow(QWidget& window);
    // A control that takes pointer movements.
    void WatchControl(QWidget& control);

    TPointerTarget TargetAt(TPoint pointer) const;
    void ReportMovement(const TPointerTarget& target, TPoint pointer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's input passes here before the toolkit hands it to a control.
    void WatchInput(QWidget& window);
    bool WindowInput(QWindow& window, QEvent& event);
    void Track(const QWindow& window, QPoint at);

    QSet<const QWidget*> m_controls;
    QHash<const QWindow*, QWidget*> m_windows;
    QPointer<QWidget> m_window; // the window that last had the pointer
};

} // namespace ui::qt
