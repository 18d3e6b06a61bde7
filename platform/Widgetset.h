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

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

class TBevel;
class TButton;
class TForm;
class TLabel;
class TMainMenu;
class TMenuItem;
class TPanel;
class TTimer;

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

// A window that can run modally: a form or a message box.
class IModalWindow {
public:
    virtual ~IModalWindow() = default;

    // Before the window is shown for a run: the toolkit notes which window was active and marks
    // this one modal for the window system.
    virtual void BeginModal() = 0;
    // After the run: hides the window and, unless the application has terminated, gives the
    // activation and the keyboard focus back to where they were.
    virtual void EndModal(bool terminated) = 0;
    // Whether it is on the screen now. A window whose run is ending may hide before its loop
    // returns.
    virtual bool Shown() const = 0;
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
};

class ILabelPart : public IControlPart {
public:
    virtual void SetCaption(std::string_view caption) = 0;
    virtual void SetAlignment(TAlignment alignment) = 0;
    virtual void SetWordWrap(bool wordWrap) = 0;
    // The width its whole text takes on one line, in its font.
    virtual int TextWidth() const = 0;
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
    // The screen the window is on: its whole size and the area windows may cover.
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
};

class ITimerPart {
public:
    virtual ~ITimerPart() = default;
    // Ticks every `milliseconds`, replacing any earlier start; false when the system has no
    // timer left.
    virtual bool Start(int milliseconds) = 0;
    virtual void Stop() = 0;
};

// What the width rule of a message box needs to know of the box as the toolkit lays it out.
struct TMessageBoxMetrics {
    TRect WorkArea;
    // The box's height without its text: margins, the button row, and the window system's
    // title bar and frame.
    int Rest = 0;
    int LineSpacing = 0;
};

// One paragraph wrapped at a width: how many lines, and the widest.
struct TTextExtent {
    int Lines = 0;
    int Widest = 0;
};

class IMessageBoxPart : public IModalWindow {
public:
    virtual TMessageBoxMetrics Metrics() const = 0;
    // Wraps a paragraph of the box's text at words, in the box's font.
    virtual TTextExtent Wrap(std::string_view paragraph, double width) const = 0;
    // Keeps the text area at this width, wrapping its text or not.
    virtual void SetTextWidth(int width, bool wraps) = 0;
    virtual void Show() = 0;
    // The button the user chose, mrNone while none.
    virtual TModalResult Result() const = 0;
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
    double DevicePixelRatio = 1; // device pixels per pixel the program counts
};

// One realisation: the factory of native parts, the event loop, the screen.
class TWidgetset : public IEventLoop, public IPointerSystem {
public:
    virtual TScreenDensity ScreenDensity() const = 0;

    // The program ends: the application's windows and everything else of the layer's are gone.
    // Where the toolkit cannot be torn down safely, the realisation ends the process here with
    // `status`, and the display is left to the end of the process; else it returns, and the
    // toolkit is torn down with the widgetset.
    virtual void ProgramEnding(int status) = 0;
    // Whether the program draws its windows' frames itself (Wayland: the window system leaves
    // frames to the programs), inside the windows; else the window system draws them outside.
    virtual bool DrawsOwnFrames() const = 0;

    virtual std::unique_ptr<IFormPart> CreateForm(TForm& form) = 0;
    virtual std::unique_ptr<IButtonPart> CreateButton(TButton& button, IControlPart& parent) = 0;
    virtual std::unique_ptr<ILabelPart> CreateLabel(TLabel& label, IControlPart& parent) = 0;
    // Panels and bevels draw themselves from their component's properties.
    virtual std::unique_ptr<IControlPart> CreatePanel(TPanel& panel, IControlPart& parent) = 0;
    virtual std::unique_ptr<IControlPart> CreateBevel(TBevel& bevel, IControlPart& parent) = 0;
    virtual std::unique_ptr<IMenuPart> CreateMainMenu(TMainMenu& menu) = 0;
    virtual std::unique_ptr<ITimerPart> CreateTimer(TTimer& timer) = 0;
    // A message box with the German button captions; `answered` is called when the user has
    // chosen a button.
    virtual std::unique_ptr<IMessageBoxPart> CreateMessageBox(std::string_view title, std::string_view text,
                                                              TMsgButtons buttons,
                                                              std::function<void()> answered)
        = 0;
};

// The realisation this program is built with: it opens the display. Throws
// EDisplayUnavailable (Application.h) when there is none.
std::unique_ptr<TWidgetset> CreateWidgetset(int& argc, char** argv);

} // namespace ui
