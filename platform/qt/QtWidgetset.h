/*
 * Owns the Qt application and the helpers that depend on it. The constructor builds them in order
 * and then publishes the object for Instance(); the destructor drops the helpers before the
 * application. Events, posted calls and session-end signals reach the program in between.
 */
#pragma once

// The Qt realisation of the layer (Widgetset.h): it opens the display, runs Qt's event loop
// and makes the native parts.

#include "platform/Widgetset.h"

#include <QObject>

#include <memory>
#include <vector>

class QApplication;
class QEventLoop;

namespace ui::qt {

class InputGuard;
class PointerWatch;
class SessionEnd;

class QtWidgetset final : public TWidgetset {
public:
    // Throws EDisplayUnavailable when no display is configured. Qt keeps the reference to argc, so
    // argc and argv must outlive this object.
    QtWidgetset(int& argc, char** argv);
    ~QtWidgetset() override;

    static QtWidgetset& Instance();

    // The event loop.
    void RunMainLoop() override;
    void QuitMainLoop() override;
    // Asks done() before each run, so a condition already met returns at once; WakeNestedLoops
    // makes a waiting loop ask again.
    void RunNestedLoop(const std::function<bool()>& done) override;
    void WakeNestedLoops() override;
    // Queued even from the same thread; calls still waiting when m_posted goes are dropped.
    void Post(std::function<void()> call) override;

    // The pointer.
    bool ButtonsHeld() const override;
    TPointerTarget TargetAt(TPoint pointer) const override;
    void ReportMovement(const TPointerTarget& target, TPoint pointer) override;
    IModalWindow* ActiveWindow() const override;

    TScreenDensity ScreenDensity() const override;
    void ProgramEnding(int status) override;
    bool DrawsOwnFrames() const override;

    std::unique_ptr<IFormPart> CreateForm(TForm& form) override;
    std::unique_ptr<IButtonPart> CreateButton(TButton& button, IControlPart& parent) override;
    std::unique_ptr<ILabelPart> CreateLabel(TLabel& label, IControlPart& parent) override;
    std::unique_ptr<IControlPart> CreatePanel(TPanel& panel, IControlPart& parent) override;
    std::unique_ptr<IControlPart> CreateBevel(TBevel& bevel, IControlPart& parent) override;
    std::unique_ptr<IMenuPart> CreateMainMenu(TMainMenu& menu) override;
    std::unique_ptr<ITimerPart> CreateTimer(TTimer& timer) override;

    PointerWatch& Pointer() const { return *m_pointer; }

private:
    void DestroyOwn();

    // Declared first, so that a throwing constructor still destroys the helpers before it.
    std::unique_ptr<QApplication> m_qt;
    std::unique_ptr<QObject> m_posted; // the receiver of posted calls
    std::unique_ptr<InputGuard> m_inputGuard;
    std::unique_ptr<PointerWatch> m_pointer;
    std::unique_ptr<SessionEnd> m_sessionEnd;
    std::vector<QEventLoop*> m_loops; // the nested loops running, innermost last
};

} // namespace ui::qt
