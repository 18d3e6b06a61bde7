#pragma once

// The Win32 realisation of the layer (Widgetset.h): its message pump, which hands keys and
// pointer input to the layer before any window sees them, and the factory of native parts.

#include "platform/Widgetset.h"

#include <windows.h>

#include <deque>
#include <functional>
#include <map>

namespace ui::win32 {

class Win32Widgetset final : public TWidgetset {
public:
    Win32Widgetset();
    ~Win32Widgetset() override;

    static Win32Widgetset& Instance();
    // Null while none is made, or after its end.
    static Win32Widgetset* Current();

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
    bool DrawsOwnFrames() const override { return false; }

    std::unique_ptr<IFormPart> CreateForm(TForm& form) override;
    std::unique_ptr<IButtonPart> CreateButton(TButton& button, IControlPart& parent) override;
    std::unique_ptr<ILabelPart> CreateLabel(TLabel& label, IControlPart& parent) override;
    std::unique_ptr<IControlPart> CreatePanel(TPanel& panel, IControlPart& parent) override;
    std::unique_ptr<IControlPart> CreateBevel(TBevel& bevel, IControlPart& parent) override;
    std::unique_ptr<IMenuPart> CreateMainMenu(TMainMenu& menu) override;
    std::unique_ptr<ITimerPart> CreateTimer(TTimer& timer) override;
    // The system's font of message boxes, at 96 dpi.
    TFont MessageFont() const override;

    // The hidden window that receives posted calls and timer ticks.
    HWND MessageWindow() const { return m_messageWindow; }
    // Timers: a tick of this id goes to `tick`.
    bool StartTimer(UINT_PTR id, int milliseconds, std::function<void()> tick);
    void StopTimer(UINT_PTR id);

private:
    static LRESULT CALLBACK MessageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Takes the next message and handles it; false when the main loop has been quit.
    bool HandleNextMessage();
    void RunPosted();

    HWND m_messageWindow { nullptr };
    std::deque<std::function<void()>> m_posted;
    std::map<UINT_PTR, std::function<void()>> m_timers;
    bool m_quit { false };
};

// The message pump's part before a message is dispatched (Win32Input.cpp): keys and pointer
// input to the layer's one door for input, and what it answers carried out. True when the message
// has been dealt with and goes no further; a press may have been sent on to another window.
bool Intercept(MSG& message);
// The density a window is scaled by: its monitor's (GetDpiForWindow) where the system tells it,
// else the system's. Windows that do not exist yet take the system's.
int WindowDpi(HWND window);
// AdjustWindowRectEx at a density: the frame's size at that density where the system can tell it
// (AdjustWindowRectExForDpi), else at the system's.
void AdjustForDpi(RECT& rect, DWORD style, bool menu, DWORD extendedStyle, int dpi);
// The fonts and sizes of captions and boxes at a density (SystemParametersInfoForDpi), else at
// the system's.
NONCLIENTMETRICSW NonClientMetrics(int dpi);
// The program's icons for a top-level window at its density: the small one (the caption, the
// taskbar) and the big one (Alt+Tab), each in the system's size at that density.
void SetProgramIcons(HWND window, int dpi);
// WM_QUERYENDSESSION and WM_ENDSESSION, to whichever window of the program they come.
LRESULT SessionMessage(UINT message, WPARAM wParam);

} // namespace ui::win32
