/*
 * Plays a window system in memory, so that the layer's forms, buttons and timers can be driven by
 * a test and watched. Parts made by the factory enter themselves in Controls, and lookups by
 * position or owner search that list. Input is posted as calls on Queue and run one at a time by
 * RunOne, under the main loop, a nested loop, the system loop or Drain. The loops throw TStuck
 * where a real one would wait, so a missing event ends the test instead of hanging it. Log keeps
 * what happened as text, in order.
 */
#include "Fake.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/Modality.h"
#include "platform/Panel.h"
#include "platform/PointerReports.h"
#include "platform/Timer.h"

#include <algorithm>
#include <utility>

namespace fake {

// The place in Controls doubles as the stacking order: lookups by position walk it from the end,
// so a part made later lies above one made earlier.
FakeControl::FakeControl(FakeWidgetset& set, const ui::TControl* owner, FakeControl* parent)
    : Set(set)
    , Owner(owner)
    , Parent(parent)
{
    Set.Controls.push_back(this);
}

FakeControl::~FakeControl()
{
    // Controls holds bare pointers, so a part must leave the list, and the focus, before its
    // memory goes.
    std::erase(Set.Controls, this);
    if (Set.Focus == this)
        Set.Focus = nullptr;
}

// Bounds are relative to the parent, so the parents' corners are added up to the root: a button at
// 8, 8 in a form at 300, 200 comes out at 308, 208. Width and height stay as they are.
ui::TRect FakeControl::ScreenRect() const
{
    ui::TRect rect = Bounds;
    for (const FakeControl* parent = Parent; parent; parent = parent->Parent) {
        rect.Left += parent->Bounds.Left;
        rect.Top += parent->Bounds.Top;
    }
    return rect;
}

// Visible is a part's own flag only; a button left visible in a hidden form does not count as
// showing.
bool FakeControl::Showing() const
{
    for (const FakeControl* control = this; control; control = control->Parent) {
        if (!control->Visible)
            return false;
    }
    return true;
}

// A form yields itself. The result is null where the topmost parent is no form, so callers test it
// or compare it.
FakeForm* FakeControl::Form()
{
    FakeControl* top = this;
    while (top->Parent)
        top = top->Parent;
    return dynamic_cast<FakeForm*>(top);
}

bool FakeControl::HasFocus() const
{
    return Set.Focus == this;
}

void FakeControl::TakeFocus()
{
    Set.Focus = this;
    // The form remembers its control for Activate to restore. A form that takes the focus itself
    // leaves the remembered one alone.
    if (FakeForm* form = Form(); form && form != this)
        form->FocusChild = this;
}

void FakeControl::Place(const ui::TRect& bounds)
{
    // Compared before Bounds is overwritten; placing a part where it already lies reports nothing.
    const bool changed = bounds != Bounds;
    Bounds = bounds;
    // A toolkit tells the pointer reports of every move, as the window system tells it.
    if (changed && Set.Reports())
        Set.Reports()->Changed();
}

void FakeControl::SetShown(bool visible)
{
    // Only a real change goes on to the pointer reports, and Visible is already set by the time
    // they hear of it.
    if (visible == Visible)
        return;
    Visible = visible;
    ui::TPointerReports* reports = Set.Reports();
    if (!reports)
        return;
    if (visible)
        reports->Changed();
    else
        reports->Hidden();
}

FakeButton::FakeButton(FakeWidgetset& set, ui::TButton& button, FakeControl* parent)
    : FakePart(set, &button, parent)
    , Button(button)
{
}

// Each character (byte) CharWidth wide in a font of the designs' 11 pixels, wider in a larger one.
int FakeLabel::TextWidth(std::string_view text) const
{
    // Bytes are counted, not letters: an Ö in UTF-8 is two bytes and so two CharWidths wide.
    const int width = int(text.size()) * FakeWidgetset::CharWidth;
    // A height of 22 doubles the width (22 / 11); a height of 0 or less means none was set and
    // leaves it unscaled.
    return FontHeight > 0 ? ui::MulDiv(width, FontHeight, 11) : width;
}

int FakeLabel::LineSpacing() const
{
    return FontHeight > 0 ? ui::MulDiv(FakeWidgetset::LineSpacing, FontHeight, 11)
                          : FakeWidgetset::LineSpacing;
}

FakeForm::FakeForm(FakeWidgetset& set, ui::TForm& form)
    : FakePart(set, &form, nullptr)
    , Owner(form)
{
    // Show acts on the change from hidden to visible, so a form must start hidden for its first
    // showing to be logged and announced.
    Visible = false;
}

FakeForm::~FakeForm() = default;

ui::TRect FakeForm::ScreenArea() const
{
    return Set.Screen;
}

ui::TRect FakeForm::WorkArea() const
{
    return Set.Work;
}

void FakeForm::CoverWorkArea()
{
    // The new bounds are in place before the form is told of them, so a layout that asks the part
    // finds the same numbers.
    Place(Set.Work);
    Owner.Resized(Set.Work.Left, Set.Work.Top, Set.Work.Width, Set.Work.Height);
}

void FakeForm::Show(bool maximized, bool first)
{
    // Taken over even when the form is already visible; everything after the early return happens
    // once per showing.
    Maximized = maximized;
    const bool wasVisible = Visible;
    SetShown(true);
    if (wasVisible)
        return;
    ++TimesShown;
    Set.Active = this;
    if (Box) {
        Set.BoxesShown.push_back(Box->Text);
        Set.Log.push_back("box " + Box->Text);
    } else {
        Set.Log.push_back("shown " + Owner.Name());
    }
    // The form's own calls come last: code they run finds the window visible, active and logged.
    // FirstExposed precedes Shown.
    if (first)
        Owner.FirstExposed();
    Owner.Shown();
}

void FakeForm::Hide()
{
    if (!Visible)
        return;
    SetShown(false);
    if (!Box)
        Set.Log.push_back("hidden " + Owner.Name());
    // No other window becomes active by this; that takes a call of Activate or Show.
    if (Set.Active == this)
        Set.Active = nullptr;
}

void FakeForm::BeginModal(const ui::IModalWindow* opener)
{
    // A form named Other opened from Main gives "modal Other over Main"; without an opener the
    // line ends in "over nothing".
    Set.Log.push_back((Box ? "box" : "modal " + Owner.Name()) + " over " + Set.NameOf(opener));
}

void FakeForm::EndModal()
{
    // Hiding comes first, so the log reads "hidden" and then "run ended" for a form still visible.
    // A message box leaves neither line.
    Hide();
    if (Box)
        return;
    const bool terminated = ui::Application && ui::Application->Terminated();
    Set.Log.push_back(std::string(terminated ? "run ended by termination " : "run ended ") + Owner.Name());
}

// Its keyboard focus goes back to the control that had it, as a window system gives it back.
void FakeForm::Activate()
{
    Set.Active = this;
    // Where no control of the form has had the focus yet, Set.Focus stays as it was.
    if (FocusChild)
        Set.Focus = FocusChild;
    Set.Log.push_back("activated " + Set.NameOf(this));
}

// Box being set is what marks the form as a message box. It has to happen before Show, which then
// records the text in BoxesShown instead of logging the form's name.
void FakeForm::MakeAlert(std::string_view text)
{
    Box = std::make_unique<FakeBox>(*this, text);
}

FakeBox::FakeBox(FakeForm& window, std::string_view text)
    : Window(window)
    , Text(text)
{
    Window.Set.Boxes.push_back(this);
    // Counts every box ever made, while Boxes lists only those still alive.
    ++Window.Set.BoxesMade;
}

FakeBox::~FakeBox()
{
    std::erase(Window.Set.Boxes, this);
}

const FakeLabel& FakeBox::Label() const
{
    for (FakeControl* part : Window.Set.Controls) {
        if (auto* label = dynamic_cast<FakeLabel*>(part); label && label->Form() == &Window)
            return *label;
    }
    throw std::logic_error("a message box without its text");
}

// The buttons come in the order they were made. Focused, Pushed and Answer take that index as the
// place in the row.
std::vector<FakeButton*> FakeBox::Buttons() const
{
    std::vector<FakeButton*> buttons;
    for (FakeControl* part : Window.Set.Controls) {
        if (auto* button = dynamic_cast<FakeButton*>(part); button && button->Form() == &Window)
            buttons.push_back(button);
    }
    return buttons;
}

// The result is the place in the row, from 0, or -1 when the focus is on none of the box's
// buttons.
int FakeBox::Focused() const
{
    const std::vector<FakeButton*> buttons = Buttons();
    for (std::size_t place = 0; place < buttons.size(); ++place) {
        if (buttons[place]->HasFocus())
            return int(place);
    }
    return -1;
}

int FakeBox::Pushed() const
{
    const std::vector<FakeButton*> buttons = Buttons();
    for (std::size_t place = 0; place < buttons.size(); ++place) {
        if (buttons[place]->Pushed)
            return int(place);
    }
    return -1;
}

// The button whose place in the row gives that result, clicked.
void FakeBox::Answer(ui::TModalResult result)
{
    const std::vector<FakeButton*> buttons = Buttons();
    // The kind of box is told by its number of buttons: two mean Yes and No, any other number OK.
    // The row's results then line up with the buttons by place.
    const auto row = ui::MessageButtons(buttons.size() == 2 ? ui::mbYesNo : ui::mbOK);
    for (std::size_t place = 0; place < row.size(); ++place) {
        if (row[place].Result == result) {
            // Clicks the button directly, past the input checks that PostClick goes through.
            buttons.at(place)->Button.Click();
            return;
        }
    }
    throw std::logic_error("the message box has no button for that answer");
}

void FakeWidgetset::RunOne()
{
    // Taken off the queue before it runs, since the call may post more or start a nested loop that
    // takes from the same queue. The queue must not be empty here.
    std::function<void()> next = std::move(Queue.front());
    Queue.pop_front();
    try {
        next();
    } catch (const TStuck&) {
        throw; // the test's own: no event came
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // Thrown again inside Deliver, which thus meets the error as if a handler had thrown it
        // there. This includes the logic_error of a posted call, such as a click on a disabled
        // button.
        Deliver([&] { std::rethrow_exception(error); });
    }
}

std::string FakeWidgetset::NameOf(const ui::IModalWindow* window) const
{
    if (!window)
        return "nothing";
    // The cast to a reference throws std::bad_cast for a window that is not a FakeForm.
    const auto& form = dynamic_cast<const FakeForm&>(*window);
    return form.Box ? "box " + form.Box->Text : form.Owner.Name();
}

void FakeWidgetset::RunMainLoop()
{
    ++MainLoops;
    Log.push_back("main loop");
    // The flag is looked at between events only, so the one that quits runs to its end, and calls
    // behind it stay in Queue. A quit before the start ends the loop without running any.
    while (!MainLoopQuit) {
        if (Queue.empty())
            throw TStuck("the main loop waits for an event that never comes");
        RunOne();
    }
    Log.push_back("main loop ended");
}

void FakeWidgetset::QuitMainLoop()
{
    MainLoopQuit = true;
    Log.push_back("quit");
}

void FakeWidgetset::RunNestedLoop(const std::function<bool()>& done)
{
    ++NestedDepth;
    DeepestNesting = std::max(DeepestNesting, NestedDepth);
    while (!done()) {
        // The condition is asked again only after Wakes has changed, not after each event. If
        // Wakes is 3 and two events leave it there, done() waits; once a third makes it 4, done()
        // is asked. A condition that comes true without a wake therefore ends in TStuck.
        const int asked = Wakes;
        while (asked == Wakes) {
            if (Queue.empty()) {
                --NestedDepth;
                throw TStuck("a modal run waits for an event that never comes");
            }
            RunOne();
        }
    }
    --NestedDepth;
}

// Works like RunMainLoop and ends by the same flag, but leaves MainLoops alone and logs other
// words, so a test can tell whose loop ran.
void FakeWidgetset::RunSystemLoop()
{
    Log.push_back("system loop");
    while (!MainLoopQuit) {
        if (Queue.empty())
            throw TStuck("the toolkit's own loop waits for an event that never comes");
        RunOne();
    }
    Log.push_back("system loop ended");
}

void FakeWidgetset::Drain()
{
    // Also runs what the calls post meanwhile, and takes no notice of MainLoopQuit. Running dry is
    // the normal end here, not an error.
    while (!Queue.empty())
        RunOne();
}

ui::TPointerTarget FakeWidgetset::TargetAt(ui::TPoint pointer) const
{
    ui::TPointerTarget target;
    // The topmost window there: the last one shown.
    for (auto control = Controls.rbegin(); control != Controls.rend(); ++control) {
        auto* form = dynamic_cast<FakeForm*>(*control);
        if (form && form->Visible && form->Bounds.Contains(pointer)) {
            target.Window = form;
            break;
        }
    }
    if (!target.Window)
        return target;
    // The last made of its controls there lies on top.
    for (auto control = Controls.rbegin(); control != Controls.rend(); ++control) {
        FakeControl& part = **control;
        const ui::TControl* owner = part.Owner;
        // A part that is passed over does not block the pointer: the search goes on to what lies
        // beneath it, though only within the window found above.
        if (!owner->TakesPointerMovements() || part.Form() != target.Window || !part.Showing()
            || !part.Enabled)
            continue;
        if (part.ScreenRect().Contains(pointer)) {
            // Control is an untyped pointer, so the address must be that of the FakeControl base.
            // ReportMovement casts back to exactly that type, and another base of the same object
            // may have a different address.
            target.Control = static_cast<const FakeControl*>(&part);
            target.Place = part.ScreenRect();
            break;
        }
    }
    return target;
}

void FakeWidgetset::ReportMovement(const ui::TPointerTarget& target, ui::TPoint pointer)
{
    // Needs a target with a control, which MovePointer checks; a control that is no button throws
    // std::bad_cast.
    auto& button = dynamic_cast<FakeButton&>(*static_cast<FakeControl*>(const_cast<void*>(target.Control)));
    ++Movements;
    Reports()->Reported(static_cast<const FakeControl*>(&button), button.ScreenRect(), pointer);
    button.Button.MouseMove();
}

std::unique_ptr<ui::IFormPart> FakeWidgetset::CreateForm(ui::TForm& form)
{
    return std::make_unique<FakeForm>(*this, form);
}

std::unique_ptr<ui::IButtonPart> FakeWidgetset::CreateButton(ui::TButton& button, ui::IControlPart& parent)
{
    // The layer knows the parent by its interface; the cast reaches the FakeControl side of the
    // same object, which carries the bounds and the parent chain.
    return std::make_unique<FakeButton>(*this, button, dynamic_cast<FakeControl*>(&parent));
}

std::unique_ptr<ui::ILabelPart> FakeWidgetset::CreateLabel(ui::TLabel& label, ui::IControlPart& parent)
{
    return std::make_unique<FakeLabel>(*this, &label, dynamic_cast<FakeControl*>(&parent));
}

std::unique_ptr<ui::IControlPart> FakeWidgetset::CreatePanel(ui::TPanel& panel, ui::IControlPart& parent)
{
    return std::make_unique<FakePart<ui::IControlPart>>(*this, &panel, dynamic_cast<FakeControl*>(&parent));
}

std::unique_ptr<ui::IControlPart> FakeWidgetset::CreateBevel(ui::TBevel& bevel, ui::IControlPart& parent)
{
    return std::make_unique<FakePart<ui::IControlPart>>(*this, &bevel, dynamic_cast<FakeControl*>(&parent));
}

namespace {

class FakeMenuItem final : public ui::IMenuItemPart {
public:
    void SetCaption(std::string_view) override {}
};

class FakeMenu final : public ui::IMenuPart {
public:
    std::unique_ptr<ui::IMenuItemPart> AddItem(ui::TMenuItem&) override
    {
        return std::make_unique<FakeMenuItem>();
    }
    // A fixed height, so that sizes reckoned with a menu bar are the same on every machine.
    int BarHeight() const override { return 20; }
    void PlaceBar(const ui::TRect&) override {}
};

// Measures no time: it only notes in the set's Timers whether it runs and at what interval. Ticks
// come from PostTick.
class FakeTimer final : public ui::ITimerPart {
public:
    FakeTimer(FakeWidgetset& set, const ui::TTimer& owner)
        : m_set(set)
        , m_owner(owner)
    {
        m_set.Timers.push_back({ &owner, false, 0 });
    }
    ~FakeTimer() override
    {
        std::erase_if(m_set.Timers,
                      [this](const FakeWidgetset::Timer& timer) { return timer.owner == &m_owner; });
    }
    bool Start(int milliseconds) override
    {
        // With TimersAvailable off, a test plays a system that has no timer left; the entry keeps
        // its former state.
        if (!m_set.TimersAvailable)
            return false;
        Entry() = { &m_owner, true, milliseconds };
        return true;
    }
    void Stop() override { Entry().running = false; }

private:
    // Looked up on each use, as entries may shift when other timers come and go. The constructor's
    // entry lasts until the destructor, so the search finds one.
    FakeWidgetset::Timer& Entry()
    {
        return *std::find_if(m_set.Timers.begin(), m_set.Timers.end(),
                             [this](const FakeWidgetset::Timer& timer) { return timer.owner == &m_owner; });
    }

    FakeWidgetset& m_set;
    const ui::TTimer& m_owner;
};

} // namespace

std::unique_ptr<ui::IMenuPart> FakeWidgetset::CreateMainMenu(ui::TMainMenu&)
{
    return std::make_unique<FakeMenu>();
}

std::unique_ptr<ui::ITimerPart> FakeWidgetset::CreateTimer(ui::TTimer& timer)
{
    return std::make_unique<FakeTimer>(*this, timer);
}

ui::TInput& FakeWidgetset::Input() const
{
    // Named with its class, as this function hides the base's one of the same name. The layer's
    // input must exist, since the pointer is followed unchecked.
    return *ui::TWidgetset::Input();
}

void FakeWidgetset::PostKey(ui::TForm& form, ui::TKeyDown down, ui::TKeyChar typed)
{
    PostTypedKey(PartOf(form), down, typed);
}

void FakeWidgetset::PostTypedKey(const ui::IModalWindow& window, ui::TKeyDown down, ui::TKeyChar typed)
{
    // One stroke is two events, the press with its character and the release with 0. If the press
    // opens a modal run, the release is handled inside that run, still under the window it was
    // posted for.
    PostKeyEvent({ &window, down, typed.Char });
    PostKeyEvent({ &window, down, 0, false, true });
}

void FakeWidgetset::PostKeyEvent(const ui::TKey& key)
{
    Post([this, key] {
        // A key that went nowhere in the layer: the focused control, a plain one, uses nothing.
        if (!Input().Key(key) && !key.Up && key.Char != 0)
            KeysToControls.push_back(key.Char);
    });
}

FakeForm* FakeWidgetset::WindowAt(ui::TPoint pointer) const
{
    // The topmost window there: the last one shown.
    for (auto control = Controls.rbegin(); control != Controls.rend(); ++control) {
        auto* form = dynamic_cast<FakeForm*>(*control);
        if (form && form->Visible && form->Bounds.Contains(pointer))
            return form;
    }
    return nullptr;
}

FakeButton* FakeWidgetset::ButtonAt(ui::TPoint pointer) const
{
    FakeForm* window = WindowAt(pointer);
    // A null window ends the loop at once. Buttons of a window lying below another are not found,
    // even where the upper one is empty.
    for (auto control = Controls.rbegin(); window && control != Controls.rend(); ++control) {
        auto* button = dynamic_cast<FakeButton*>(*control);
        if (button && button->Form() == window && button->Showing() && button->Enabled
            && button->ScreenRect().Contains(pointer))
            return button;
    }
    return nullptr;
}

void FakeWidgetset::PostClick(ui::TButton& button)
{
    Post([this, &button] {
        // Part, state and position are looked up when the call runs, so a click may be posted
        // before its button is shown. The button itself must live until then.
        FakeButton& part = PartOf(button);
        if (!part.Showing() || !part.Enabled)
            throw std::logic_error("a click on a button that cannot be clicked: " + button.Name());
        const ui::TRect place = part.ScreenRect();
        // The middle in whole pixels: a 100 x 25 button at 308, 208 is clicked at 358, 220.
        const ui::TPoint at { place.Left + place.Width / 2, place.Top + place.Height / 2 };
        ui::TInput& input = Input();
        // The pointer rests there already.
        if (!input.PointerMoved(part.Form(), at)
            || input.PointerPressed(part.Form(), at) == ui::TPressOutcome::Dropped)
            return;
        input.PointerReleased(at);
        // A click of the toolkit's own, which the layer lets through.
        input.Activation(part.Form(), [&] {
            // Focus and click sit together inside the activation, so if the layer does not run it,
            // neither happens.
            part.TakeFocus();
            button.Click();
        });
    });
}

void FakeWidgetset::PostPress(ui::TPoint pointer)
{
    Post([this, pointer] {
        // Cleared first, so that a dropped press leaves no earlier target behind for the next
        // release.
        PointerPressedOn = nullptr;
        SurfacePressedOn = nullptr;
        if (Input().PointerPressed(WindowAt(pointer), pointer) == ui::TPressOutcome::Dropped)
            return;
        // What lies there now takes the press.
        if (FakeButton* button = ButtonAt(pointer)) {
            PointerPressedOn = button;
            button->TakeFocus();
            button->Pushed = true;
        } else if (FakeForm* window = WindowAt(pointer)) {
            SurfacePressedOn = window;
            Input().SurfacePressed(window, ui::TPointerButton::Primary);
        }
    });
}

void FakeWidgetset::PostRelease(ui::TPoint pointer)
{
    Post([this, pointer] {
        Input().PointerReleased(pointer);
        // Emptied before the click runs, so one press gives at most one click, even if the click
        // runs further events.
        if (FakeButton* button = std::exchange(PointerPressedOn, nullptr)) {
            button->Pushed = false;
            // Released off the button, or after it was hidden or disabled, the press ends without
            // a click.
            if (ButtonAt(pointer) == button)
                Input().Activation(button->Form(), [button] { button->Button.Click(); });
            return;
        }
        // The release goes to the window that took the press, wherever the pointer is now.
        if (FakeForm* window = std::exchange(SurfacePressedOn, nullptr))
            Input().SurfaceReleased(window, ui::TPointerButton::Primary, window->Bounds.Contains(pointer));
    });
}

void FakeWidgetset::PostAnswer(ui::TModalResult result)
{
    Post([this, result] {
        // Found when the call runs, so an answer can be queued before the action that opens the
        // box.
        FakeBox* box = OpenBox();
        if (!box)
            throw std::logic_error("no message box to answer");
        box->Answer(result);
    });
}

void FakeWidgetset::PostCloseRequest(ui::TForm& form, ui::TCloseSource source)
{
    Post([this, &form, source] { Input().CloseRequest(&PartOf(form), source); });
}

void FakeWidgetset::PostTick(const ui::TTimer& timer)
{
    Post([this, &timer] {
        // A tick still queued when its timer stops is dropped. The check only compares addresses,
        // so it does not touch the timer itself.
        if (TimerRunning(timer))
            const_cast<ui::TTimer&>(timer).Tick();
    });
}

void FakeWidgetset::PostPointerMove(ui::TPoint pointer)
{
    Post([this, pointer] { MovePointer(pointer); });
}

void FakeWidgetset::MovePointer(ui::TPoint pointer)
{
    // Acts at once, while PostPointerMove queues it. Over no window the layer is still told, with
    // a null one.
    const ui::TPointerTarget target = TargetAt(pointer);
    if (!Input().PointerMoved(target.Window, pointer))
        return;
    if (target.Control)
        ReportMovement(target, pointer);
}

FakeForm& FakeWidgetset::PartOf(const ui::TForm& form) const
{
    // The cast picks the TControl overload, which does the search; without it this function would
    // call itself for ever.
    return dynamic_cast<FakeForm&>(PartOf(static_cast<const ui::TControl&>(form)));
}

FakeButton& FakeWidgetset::PartOf(const ui::TButton& button) const
{
    return dynamic_cast<FakeButton&>(PartOf(static_cast<const ui::TControl&>(button)));
}

FakeControl& FakeWidgetset::PartOf(const ui::TControl& control) const
{
    for (FakeControl* part : Controls) {
        if (part->Owner == &control)
            return *part;
    }
    throw std::logic_error("no part made for " + control.Name());
}

bool FakeWidgetset::TimerRunning(const ui::TTimer& timer) const
{
    for (const Timer& entry : Timers) {
        if (entry.owner == &timer)
            return entry.running;
    }
    return false;
}

FakeBox* FakeWidgetset::OpenBox() const
{
    // From the newest back, so of several open boxes the last one made is answered first; hidden
    // ones are skipped.
    for (auto box = Boxes.rbegin(); box != Boxes.rend(); ++box) {
        if ((*box)->Visible())
            return *box;
    }
    return nullptr;
}

} // namespace fake
