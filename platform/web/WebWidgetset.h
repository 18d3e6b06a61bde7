#pragma once

// The page's realisation of the layer (Widgetset.h): the program's event loop over the page's
// events, and the factory of native parts.
//
// The loop runs on the page's one thread. Waiting for the next event, it hands the thread back
// to the browser (Asyncify unwinds the stack and rewinds it when an event comes), so a nested
// loop waits inside its handler as on the desktop while the page goes on.

#include "platform/Widgetset.h"

#include <emscripten/val.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace ui::web {

class InputGuard;

class WebWidgetset final : public TWidgetset {
public:
    WebWidgetset();
    ~WebWidgetset() override;

    static WebWidgetset& Instance();

    void RunMainLoop() override;
    void QuitMainLoop() override;
    void RunNestedLoop(const std::function<bool()>& done) override;
    void WakeNestedLoops() override;
    void Post(std::function<void()> call) override;

    bool ButtonsHeld() const override;
    TPointerTarget TargetAt(TPoint pointer) const override;
    void ReportMovement(const TPointerTarget& target, TPoint pointer) override;
    IModalWindow* ActiveWindow() const override;

    TScreenDensity ScreenDensity() const override;
    void ProgramEnding(int status) override;
    // The program draws every frame, inside its windows' elements.
    bool DrawsOwnFrames() const override { return true; }
    bool HasCloseKey() const override { return false; }

    std::unique_ptr<IFormPart> CreateForm(TForm& form) override;
    std::unique_ptr<IButtonPart> CreateButton(TButton& button, IControlPart& parent) override;
    std::unique_ptr<ILabelPart> CreateLabel(TLabel& label, IControlPart& parent) override;
    std::unique_ptr<IControlPart> CreatePanel(TPanel& panel, IControlPart& parent) override;
    std::unique_ptr<IControlPart> CreateBevel(TBevel& bevel, IControlPart& parent) override;
    std::unique_ptr<IMenuPart> CreateMainMenu(TMainMenu& menu) override;
    std::unique_ptr<ITimerPart> CreateTimer(TTimer& timer) override;

    // The page's area that windows may cover: the viewport.
    static TRect Viewport();
    // Timers: a tick of this id goes to `tick`.
    bool StartTimer(int id, int milliseconds, std::function<void()> tick);
    void StopTimer(int id);

private:
    // Waits for the next event and handles it.
    void HandleNextEvent();
    void Dispatch(const emscripten::val& event);

    std::unique_ptr<InputGuard> m_input;
    std::deque<std::function<void()>> m_posted;
    std::map<int, std::function<void()>> m_timers;
    bool m_quit { false };
};

// The page was resized or turned: where the page is smaller than a window needs, every window is
// scaled down to fit (the layer's design scale, at a lower density), or back up; maximised
// windows cover the viewport anew, others stay inside it, and every form hears that its work area
// changed (WebForm.cpp).
void ViewportResized();
// The density the page shows its windows at: 96, or less where the page is too small for them.
int PageDensity();

} // namespace ui::web
