#pragma once

// The seam between the layer and a toolkit. The layer's components (TForm, TButton, ...) hold
// every property and every rule; a realisation of this interface, one per toolkit, makes the
// native parts, carries the components' properties over to them, and hands native events back
// to the components as plain calls (TForm::KeyDown, TForm::CloseRequest, TButton::Click,
// TTimer::Tick, ...). The build chooses the one realisation a program links.
//
// A native part is made once its component is whole (TComponent::HandleNeeded), never inside
// a constructor of the layer: a window system sends its first messages while it makes a window.

#include "Keys.h"
#include "Types.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace ui {

class TBevel;
class TButton;
class TForm;
class TInput;
class TLabel;
class TMainMenu;
class TMenuItem;
class TModalRuns;
class TPanel;
class TPointerReports;
class TTimer;

// There is no display to open.
class EDisplayUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system could not give what the program needs: a timer, a window.
class EOutOfResources : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The event loop of the toolkit.
class IEventLoop {
public:
    virtual ~IEventLoop() = default;

    // Processes events until the main loop is quit.
    virtual void RunMainLoop() = 0;
    // Ends the main loop and every loop the toolkit runs of its own (a menu being tracked, a
    // window being moved), so that every call waiting in one returns.
    virtual void QuitMainLoop() = 0;

    // Processes events in a nested loop until `done` says so. `done` is asked when the loop
    // starts and whenever WakeNestedLoops() has been called.
    virtual void RunNestedLoop(const std::function<bool()>& done) = 0;
    virtual void WakeNestedLoops() = 0;

    // Runs `call` on the main thread when the loop comes to it, behind the events already
    // waiting.
    virtual void Post(std::function<void()> call) = 0;
};

// A window that can run modally: a form or a message box. What a run does with it, and when,
// is the layer's (Modality.h); the window does what its window system needs.
class IModalWindow {
public:
    virtual ~IModalWindow() = default;

    // Before the window is shown for a run: marks it modal for the window system, and attaches
    // it to `opener`, the window it opens over (none when no window of the layer is there), as
    // the window system wants a dialog attached.
    virtual void BeginModal(const IModalWindow* opener) = 0;
    // After the run: hides the window and undoes what BeginModal did.
    virtual void EndModal() = 0;
    // Whether it is on the screen now. A window whose run is ending may hide before its loop
    // returns.
    virtual bool Shown() const = 0;
    // Activates the window; its keyboard focus goes back to the control that had it. A window
    // system that lets no program activate its windows (Wayland) does it by itself.
    virtual void Activate() = 0;
};

// Which window of the layer the window system has made active.
class IActivation {
public:
    virtual ~IActivation() = default;
    // Null when none of the layer's windows is active.
    virtual IModalWindow* ActiveWindow() const = 0;
};

// The native part of a visible control.
class IControlPart {
public:
    virtual ~IControlPart() = default;

    // Bounds in the parent part's coordinates, the parent's client insets included.
    virtual void SetBounds(const TRect& bounds) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetVisible(bool visible) = 0;
    // The font and its colour, the height already scaled.
    virtual void SetFont(const TFont& font, int pixelHeight) = 0;
    // Paints now / when the event loop comes round to it.
    virtual void Repaint() = 0;
    virtual void Invalidate() = 0;
    // The keyboard focus: whether the application's focus is here, and taking it.
    virtual bool Focused() const = 0;
    virtual void SetFocus() = 0;
};

class IButtonPart : public IControlPart {
public:
    // The '&' marks the letter drawn underlined; the toolkit makes no shortcut of it.
    virtual void SetCaption(std::string_view caption) = 0;
    // A tab stop takes the focus from Tab and from a click; any button from a click.
    virtual void SetTabStop(bool tabStop) = 0;
    // Drawn pushed in, as while Space holds it (the layer's input rules press it on release).
    virtual void ShowPushed(bool pushed) = 0;
};

class ILabelPart : public IControlPart {
public:
    virtual void SetCaption(std::string_view caption) = 0;
    virtual void SetAlignment(TAlignment alignment) = 0;
    virtual void SetWordWrap(bool wordWrap) = 0;
    // The width a line of text takes in the label's font, and the distance from one line to the
    // next; a label shows a line break in its caption as one.
    virtual int TextWidth(std::string_view text) const = 0;
    virtual int LineSpacing() const = 0;
};

class IMenuItemPart {
public:
    virtual ~IMenuItemPart() = default;
    virtual void SetCaption(std::string_view caption) = 0;
};

class IMenuPart {
public:
    virtual ~IMenuPart() = default;
    virtual std::unique_ptr<IMenuItemPart> AddItem(TMenuItem& item) = 0;
    // The bar's height in its font; measured only when a window that has it is first shown.
    virtual int BarHeight() const = 0;
    // Where the bar goes in its window's coordinates, and showing it.
    virtual void PlaceBar(const TRect& bounds) = 0;
};

class IFormPart : public IControlPart, public IModalWindow {
public:
    // SetBounds places the window's outer left top corner on the screen; the size is the inside
    // of any frame the window system adds.
    virtual void SetCaption(std::string_view caption) = 0;
    // Keeps the window at its size: the window system offers no resizing.
    virtual void KeepFixedSize(int width, int height) = 0;
    virtual void AttachMenu(IMenuPart& menu) = 0;
    // The screen the window is on, its whole size, and the part of it that windows may take
    // (without task bars and panels; the page's size on the web).
    virtual TRect ScreenArea() const = 0;
    virtual TRect WorkArea() const = 0;
    // Covers the work area; a window manager that maximises may do so as well.
    virtual void CoverWorkArea() = 0;
    // Shows the window (maximised if asked) and activates it. `first` says it shows for the
    // first time: where the window system needs it (X11 window managers), a realisation raises
    // and activates it only after its first paint.
    virtual void Show(bool maximized, bool first) = 0;
    virtual void Hide() = 0;
    // Whether a control of this window holds the window's focus.
    virtual bool HasFocusedControl() const = 0;
    // The frame around the inside where the window system draws it at sizes it tells (its
    // density's, its theme's); none where a window manager draws a frame of its own.
    virtual std::optional<TInsets> SystemFrame() const { return std::nullopt; }
    // The window is a message box with this text: assistive technology is told it is an alert,
    // and reads the text as its description. Before it is first shown.
    virtual void MakeAlert(std::string_view text) = 0;
    // The message box shows: where the system sounds its boxes (Windows), it sounds as the
    // system's box of that kind does.
    virtual void SoundAlert(TMsgButtons /*buttons*/) {}
};

class ITimerPart {
public:
    virtual ~ITimerPart() = default;
    // Ticks every `milliseconds`, replacing any earlier start; false when the system has no
    // timer left.
    virtual bool Start(int milliseconds) = 0;
    virtual void Stop() = 0;
};

// What the pointer reports need of the toolkit (see PointerReports.h).
struct TPointerTarget {
    // The layer's window under the pointer (as the modal runs know it), the control there that
    // takes movements, and the control's place on the screen.
    const IModalWindow* Window = nullptr;
    const void* Control = nullptr;
    TRect Place;
};

class IPointerSystem {
public:
    virtual ~IPointerSystem() = default;
    virtual bool ButtonsHeld() const = 0;
    // What lies under the pointer at this point of the screen; Control is null where no
    // enabled control that takes movements lies there.
    virtual TPointerTarget TargetAt(TPoint pointer) const = 0;
    // Tells the control of a movement to this point, as the toolkit reports one.
    virtual void ReportMovement(const TPointerTarget& target, TPoint pointer) = 0;
};

// The screen's density as the toolkit knows it.
struct TScreenDensity {
    int FontDpi = 96; // the font resolution: 96 at scale 1
};

// What the layer hands a realisation as soon as the application object has made it: the rules
// that the toolkit's events go to, and whom to tell what.
struct TLayerLinks {
    TModalRuns* Runs = nullptr;
    TPointerReports* Reports = nullptr;
    // The one door for input (Input.h).
    TInput* Input = nullptr;
    // The session ends (SIGTERM, WM_ENDSESSION, the page closing): the program terminates.
    std::function<void()> SessionEnds;
    // A handler threw; the application decides what that means.
    std::function<void(std::exception_ptr)> HandlerFailed;
};

// One realisation: the factory of native parts, the event loop, the screen.
class TWidgetset : public IEventLoop, public IPointerSystem, public IActivation {
public:
    // Once, before any part is made; again with nothing when the application's rules are gone.
    void Link(TLayerLinks links) { m_links = std::move(links); }
    // Null before the link and after the application's end: a toolkit may still deliver events
    // then, which go nowhere.
    TModalRuns* Runs() const { return m_links.Runs; }
    TPointerReports* Reports() const { return m_links.Reports; }
    TInput* Input() const { return m_links.Input; }
    void SessionEnds() const
    {
        if (m_links.SessionEnds)
            m_links.SessionEnds();
    }

    // Every call from the toolkit's events into the layer's components goes through here, so
    // that no exception ever runs through the toolkit's own dispatch: the application is told
    // and decides. A call that says whether it took its event (a key) has taken it then.
    template <class Call> auto Deliver(Call&& call) const noexcept -> decltype(call())
    {
        try {
            return call();
        } catch (...) {
            Failed(std::current_exception());
        }
        if constexpr (std::is_same_v<decltype(call()), bool>)
            return true;
        else if constexpr (!std::is_void_v<decltype(call())>)
            return {};
    }

    virtual TScreenDensity ScreenDensity() const = 0;

    // The program ends: the application's windows and everything else of the layer's are gone.
    // Where the toolkit cannot be torn down safely, the realisation ends the process here with
    // `status`, and the display is left to the end of the process; else it returns, and the
    // toolkit is torn down with the widgetset.
    virtual void ProgramEnding(int status) = 0;
    // Whether the program draws its windows' frames itself (Wayland: the window system leaves
    // frames to the programs), inside the windows; else the window system draws them outside.
    virtual bool DrawsOwnFrames() const = 0;
    // Whether the user has a window manager's close key (Alt+F4) that reaches the windows; a
    // browser keeps it for itself, and the page offers Escape instead (Input.h).
    virtual bool HasCloseKey() const { return true; }

    virtual std::unique_ptr<IFormPart> CreateForm(TForm& form) = 0;
    virtual std::unique_ptr<IButtonPart> CreateButton(TButton& button, IControlPart& parent) = 0;
    virtual std::unique_ptr<ILabelPart> CreateLabel(TLabel& label, IControlPart& parent) = 0;
    // Panels and bevels draw themselves from their component's properties.
    virtual std::unique_ptr<IControlPart> CreatePanel(TPanel& panel, IControlPart& parent) = 0;
    virtual std::unique_ptr<IControlPart> CreateBevel(TBevel& bevel, IControlPart& parent) = 0;
    virtual std::unique_ptr<IMenuPart> CreateMainMenu(TMainMenu& menu) = 0;
    virtual std::unique_ptr<ITimerPart> CreateTimer(TTimer& timer) = 0;
    // The font of message boxes, as a design gives it (at 96 dpi).
    virtual TFont MessageFont() const { return { .Name = "Tahoma", .Height = 11, .Color = clWindowText }; }

private:
    void Failed(std::exception_ptr error) const noexcept
    {
        if (m_links.HandlerFailed)
            m_links.HandlerFailed(error);
    }

    TLayerLinks m_links;
};

// The realisation the application object has made, for a component that makes its native part.
// Only while the application object exists.
TWidgetset& CurrentWidgetset();

// The realisation this program is built with: it opens the display. Throws
// EDisplayUnavailable when there is none.
std::unique_ptr<TWidgetset> CreateWidgetset(int& argc, char** argv);

} // namespace ui
