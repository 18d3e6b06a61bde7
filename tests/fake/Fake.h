#pragma once

// A realisation of the layer for tests, with no toolkit: it records what the layer asks of its
// native parts, and lets a test feed the events a toolkit would report. Its event loop is a
// queue: a test posts input, then runs the program, and every loop (the main loop, a modal
// run's, a message box's) takes the next event from the queue. A loop that waits with the
// queue empty would wait for ever: it throws TStuck instead.

#include "platform/Input.h"
#include "platform/MessageBox.h"
#include "platform/Widgetset.h"

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ui {
class TButton;
class TControl;
class TForm;
} // namespace ui

namespace fake {

class TStuck : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FakeForm;
class FakeWidgetset;

// What the layer last set on a visible part.
class FakeControl {
public:
    FakeControl(FakeWidgetset& set, const ui::TControl* owner, FakeControl* parent);
    virtual ~FakeControl();

    // Its place on the screen.
    ui::TRect ScreenRect() const;
    // Shown, and every parent shown.
    bool Showing() const;
    FakeForm* Form();
    bool HasFocus() const;
    void TakeFocus();
    void Place(const ui::TRect& bounds);
    void SetShown(bool visible);

    FakeWidgetset& Set;
    const ui::TControl* Owner;
    FakeControl* Parent;
    ui::TRect Bounds;
    bool Enabled { true };
    bool Visible { true };
    ui::TFont Font;
    int FontHeight { 0 };
    int Repaints { 0 };
};

template <class Interface> class FakePart : public Interface, public FakeControl {
public:
    using FakeControl::FakeControl;

    void SetBounds(const ui::TRect& bounds) override { Place(bounds); }
    void SetEnabled(bool enabled) override { Enabled = enabled; }
    void SetVisible(bool visible) override { SetShown(visible); }
    void SetFont(const ui::TFont& font, int pixelHeight) override
    {
        Font = font;
        FontHeight = pixelHeight;
    }
    void Repaint() override { ++Repaints; }
    void Invalidate() override {}
    bool Focused() const override { return HasFocus(); }
    void SetFocus() override { TakeFocus(); }
};

class FakeButton final : public FakePart<ui::IButtonPart> {
public:
    FakeButton(FakeWidgetset& set, ui::TButton& button, FakeControl* parent);
    void SetCaption(std::string_view caption) override { Caption = caption; }
    void SetTabStop(bool tabStop) override { TabStop = tabStop; }
    void ShowPushed(bool pushed) override { Pushed = pushed; }

    ui::TButton& Button;
    std::string Caption;
    bool TabStop { false };
    bool Pushed { false };
};

class FakeLabel final : public FakePart<ui::ILabelPart> {
public:
    using FakePart::FakePart;
    void SetCaption(std::string_view caption) override { Caption = caption; }
    void SetAlignment(ui::TAlignment) override {}
    void SetWordWrap(bool) override {}
    int TextWidth(std::string_view text) const override;
    int LineSpacing() const override;

    std::string Caption;
};

class FakeBox;

class FakeForm final : public FakePart<ui::IFormPart> {
public:
    FakeForm(FakeWidgetset& set, ui::TForm& form);
    ~FakeForm() override;

    void SetBounds(const ui::TRect& bounds) override { Bounds = bounds; }
    void SetVisible(bool visible) override { visible ? Show(false, false) : Hide(); }
    void SetCaption(std::string_view caption) override { Caption = caption; }
    void KeepFixedSize(int width, int height) override { FixedSize = { 0, 0, width, height }; }
    void AttachMenu(ui::IMenuPart&) override { HasMenu = true; }
    ui::TRect ScreenArea() const override;
    ui::TRect WorkArea() const override;
    void CoverWorkArea() override;
    void Show(bool maximized, bool first) override;
    void Hide() override;
    bool HasFocusedControl() const override { return FocusChild != nullptr; }
    void BeginModal(const ui::IModalWindow* opener) override;
    void EndModal() override;
    bool Shown() const override { return Visible; }
    void Activate() override;
    void MakeAlert(std::string_view text) override;
    void SoundAlert(ui::TMsgButtons) override { ++Sounds; }

    ui::TForm& Owner;
    std::string Caption;
    ui::TRect FixedSize;
    bool HasMenu { false };
    bool Maximized { false };
    int TimesShown { 0 };
    int Sounds { 0 };
    FakeControl* FocusChild { nullptr };
    // Set when the window is a message box.
    std::unique_ptr<FakeBox> Box;
};

// A message box as the user sees it: the layer's box window, its text and buttons.
class FakeBox {
public:
    FakeBox(FakeForm& window, std::string_view text);
    ~FakeBox();

    // The user presses the button for this result.
    void Answer(ui::TModalResult result);

    bool Visible() const { return Window.Visible; }
    const std::string& Title() const { return Window.Caption; }
    // The label's lines, as the layer wrapped them.
    const FakeLabel& Label() const;
    std::vector<FakeButton*> Buttons() const;
    // The button with the focus, and the one drawn pushed in, by place; -1 for none.
    int Focused() const;
    int Pushed() const;

    FakeForm& Window;
    std::string Text;
};

class FakeWidgetset final : public ui::TWidgetset {
public:
    // Every character of the fake font is this wide at a height of 11 pixels (wider in a larger
    // font: a label measures its text in its own), and a line this high.
    static constexpr int CharWidth = 6;
    static constexpr int LineSpacing = 13;

    // The event loop.
    void RunMainLoop() override;
    void QuitMainLoop() override;
    void RunNestedLoop(const std::function<bool()>& done) override;
    void WakeNestedLoops() override { ++Wakes; }
    void Post(std::function<void()> call) override { Queue.push_back(std::move(call)); }

    // The pointer.
    bool ButtonsHeld() const override { return ButtonHeld; }
    ui::TPointerTarget TargetAt(ui::TPoint pointer) const override;
    void ReportMovement(const ui::TPointerTarget& target, ui::TPoint pointer) override;
    ui::IModalWindow* ActiveWindow() const override { return Active; }

    ui::TScreenDensity ScreenDensity() const override { return Density; }
    void ProgramEnding(int) override {}
    bool DrawsOwnFrames() const override { return OwnFrames; }
    bool HasCloseKey() const override { return CloseKey; }

    std::unique_ptr<ui::IFormPart> CreateForm(ui::TForm& form) override;
    std::unique_ptr<ui::IButtonPart> CreateButton(ui::TButton& button, ui::IControlPart& parent) override;
    std::unique_ptr<ui::ILabelPart> CreateLabel(ui::TLabel& label, ui::IControlPart& parent) override;
    std::unique_ptr<ui::IControlPart> CreatePanel(ui::TPanel& panel, ui::IControlPart& parent) override;
    std::unique_ptr<ui::IControlPart> CreateBevel(ui::TBevel& bevel, ui::IControlPart& parent) override;
    std::unique_ptr<ui::IMenuPart> CreateMainMenu(ui::TMainMenu& menu) override;
    std::unique_ptr<ui::ITimerPart> CreateTimer(ui::TTimer& timer) override;

    // Runs queued events until the queue is empty (not inside any loop of the program's).
    void Drain();
    // A loop of the toolkit's own (a menu being tracked): events until the main loop is quit.
    void RunSystemLoop();
    // A window's name in the log: the form's, or "box" and its text for a message box.
    std::string NameOf(const ui::IModalWindow* window) const;

    // What a test feeds, as a toolkit would report it, handed to the layer's input funnel as a
    // realisation hands it; each runs when the loop comes to it.
    // A keystroke typed into a form's window: the key going down with the character it types
    // (0 for none), then going up.
    void PostKey(ui::TForm& form, ui::TKeyDown down, ui::TKeyChar typed);
    // The same into any window of the layer (a form's or a box).
    void PostTypedKey(const ui::IModalWindow& window, ui::TKeyDown down, ui::TKeyChar typed);
    // One key event as it stands, for a key held down or a dead key.
    void PostKeyEvent(const ui::TKey& key);
    // A click on the button where the pointer already rests.
    void PostClick(ui::TButton& button);
    void PostAnswer(ui::TModalResult result);
    void PostCloseRequest(ui::TForm& form, ui::TCloseSource source = ui::TCloseSource::User);
    void PostTick(const ui::TTimer& timer);
    // The pointer moves to this point of the screen, over whatever lies there.
    void PostPointerMove(ui::TPoint pointer);
    // The same, now: for an event of the test's own.
    void MovePointer(ui::TPoint pointer);
    // The primary button pressed and released at a point, with no movement reported before
    // (a tap, a pen, a pointer placed by another program): the press goes to the button that
    // lies there once the layer has had its say, which takes the focus and shows itself pushed
    // until the release, which clicks it if the pointer is still on it. On a window's surface
    // they click the window.
    void PostPress(ui::TPoint pointer);
    void PostRelease(ui::TPoint pointer);

    // The parts of components.
    FakeForm& PartOf(const ui::TForm& form) const;
    FakeButton& PartOf(const ui::TButton& button) const;
    FakeControl& PartOf(const ui::TControl& control) const;
    bool TimerRunning(const ui::TTimer& timer) const;
    // The message box open now, if any.
    FakeBox* OpenBox() const;

    std::deque<std::function<void()>> Queue;
    ui::TScreenDensity Density;
    bool OwnFrames { false };
    bool CloseKey { true }; // false: a browser's page, where Escape stands for it
    bool TimersAvailable { true };
    bool ButtonHeld { false };
    ui::TRect Screen { 0, 0, 1024, 768 };
    ui::TRect Work { 0, 0, 1024, 740 };

    // What the user saw and what the layer asked.
    std::vector<std::string> BoxesShown;
    int BoxesMade { 0 };
    int MainLoops { 0 };
    bool MainLoopQuit { false };
    // Each call of WakeNestedLoops(): a nested loop asks whether it is done only when it starts
    // and after a wake, as the interface promises and no more often.
    int Wakes { 0 };
    int NestedDepth { 0 };
    int DeepestNesting { 0 };
    std::vector<std::string> Log; // one line per event of note, in order
    FakeControl* Focus { nullptr };
    // The window the window system has made active: the last one shown or activated; none once
    // it hides, until the layer activates one.
    ui::IModalWindow* Active { nullptr };
    std::vector<FakeControl*> Controls;
    std::vector<FakeBox*> Boxes;
    struct Timer {
        const ui::TTimer* owner;
        bool running;
        int interval;
    };
    std::vector<Timer> Timers;
    int Movements { 0 }; // movements reported to controls
    std::u32string KeysToControls; // the characters the layer left to the focused control
    FakeButton* PointerPressedOn { nullptr }; // the button that took the press, until the release
    FakeForm* SurfacePressedOn { nullptr }; // the window whose surface took it

private:
    void RunOne();
    ui::TInput& Input() const;
    // The topmost window at a point, and the button there.
    FakeForm* WindowAt(ui::TPoint pointer) const;
    FakeButton* ButtonAt(ui::TPoint pointer) const;
};

} // namespace fake
