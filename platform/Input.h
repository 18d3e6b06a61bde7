#pragma once

// The one door through which a realisation hands input to the layer. A realisation turns its
// native events into these calls, as plain data, and carries out what the answers say; every
// rule about where input goes, and what it does there, is decided here, once:
//
//  - Keys. A key goes to the window it was typed into, or, while a modal run blocks that window,
//    to the innermost modal window (Modality.h). There it goes down first (the window's KeyDown:
//    Tab, the arrows, Enter), then, unless that took it, the character it types (KeyChar:
//    accelerators, menu commands, the key filter), then the focused control: Space pushes the
//    focused button and its release clicks it, as the classic desktop's buttons do. A dead key
//    types nothing; the next key types the character the two compose, and goes no further:
//    Space after a dead key types the accent and presses no button.
//  - Ctrl with a letter types the letter's control character (Ctrl+A is 1), whatever the
//    toolkit reports; with Alt held as well (AltGr), the key types what AltGr gives there, or
//    nothing (AsTyped in Keys.h makes an AltGr character count as typed plain).
//  - Keys that come while a modal run winds up are held, as plain data (window, key,
//    character), and replayed in the order typed, each once, when the run has returned: a run
//    that one key's handler opens gets the next. A held key whose window has gone or hidden
//    meanwhile goes where a key typed then would go: to the active window.
//  - A window that a modal run blocks loses the pointer (movements, presses, the wheel), the
//    user's close requests and the activation of its controls by assistive technology; its keys
//    go to the modal window. A press or close request it loses brings the modal window forward,
//    as the classic desktop does.
//  - Where the window system offers no close key of its own (a browser keeps Alt+F4), Escape that
//    no rule of the window took is the user's close request to a dialog that runs modally and
//    has no key filter of its own (ClosesOnEscape), as the frame's close button would be.
//  - A close request that another program sends reaches the window even while a run blocks it:
//    the classic desktop refuses only the user's close of a disabled window.
//  - The pointer: a press where no movement was reported first comes as a movement to that
//    point, then the press, which goes to whatever lies there after the movement
//    (PointerReports.h). A press and release of the primary button on a window's own surface
//    click the window.

#include "Keys.h"
#include "Types.h"

#include <functional>
#include <map>

namespace ui {

class IActivation;
class IModalWindow;
class TModalRuns;
class TPointerReports;

// A window as input reaches it: a form, or a message box. The funnel asks it; it never asks the
// funnel back.
class IInputWindow {
public:
    virtual ~IInputWindow() = default;
    // The window's own key rules; true when they took the key.
    virtual bool KeyDown(const TKeyDown& key) = 0;
    virtual bool KeyChar(const TKeyChar& key) = 0;
    // Space went down on the focused control: a button there shows itself pushed. False when
    // no button has the focus.
    virtual bool PushFocusedButton() = 0;
    // Space went up: the button pushed shows itself released, and, with `click`, is clicked
    // if it still has the focus.
    virtual void ReleasePushedButton(bool click) = 0;
    // A close request that the rules let through.
    virtual void CloseRequest() = 0;
    // A click on the window's own surface.
    virtual void Clicked() {}
    // Whether Alt pressed and released alone leaves the window to the window system's menu mode
    // (its menu bar or window menu, with Enter opening it); a message box keeps no menu mode.
    virtual bool AltAloneEntersMenu() const { return true; }
    // Whether the user's close key, where Escape stands for it, closes the window.
    virtual bool ClosesOnEscape() const { return false; }
};

// A key as a realisation hands it over.
struct TKey {
    // The window it was typed into: the active one; null for a window the layer does not know.
    const IModalWindow* Window = nullptr;
    // The key. vkNone for a character that came with no key going down before it (an input
    // method's, Alt+numpad's).
    TKeyDown Down;
    // The character the toolkit says the key types, 0 for none.
    char32_t Char = 0;
    // A dead key: it types nothing now.
    bool Dead = false;
    // The key goes up.
    bool Up = false;
};

// Who asks a window to close.
enum class TCloseSource {
    User, // the frame's close button, Alt+F4, the window manager on the user's behalf
    Program, // another program (the classic desktop's WM_CLOSE sent from outside)
};

enum class TPointerButton { Primary, Other };

// What a press comes to.
enum class TPressOutcome {
    Dropped, // a modal run blocks its window: the realisation drops it
    Deliver, // it goes on as it came
    Retarget // a movement was reported first, and something may have moved: it goes to what lies
             // under the pointer now, which the realisation finds anew
};

class TInput {
public:
    // `escapeCloses`: Escape stands for the close key the window system does not offer.
    TInput(TModalRuns& runs, TPointerReports& reports, const IActivation& activation,
           bool escapeCloses = false);
    TInput(const TInput&) = delete;
    TInput& operator=(const TInput&) = delete;

    // The windows that take input, from the making of their native part to its end.
    void Attach(const IModalWindow& window, IInputWindow& input);
    void Detach(const IModalWindow& window);

    // A key going down or up. True when the layer took it (held it, or a window's rules or the
    // focused button used it); false when it went nowhere in the layer, and the realisation may
    // leave it to the window system (Alt+Space, Alt+F4, F10 on the classic desktop).
    bool Key(const TKey& key);

    // A close request to a window.
    void CloseRequest(const IModalWindow* window, TCloseSource source);

    // A control activated without the pointer (assistive technology's press, a platform's
    // click message): true when its window may take it, and `activate` has run.
    bool Activation(const IModalWindow* window, const std::function<void()>& activate);

    // The pointer, at points of the screen. A movement over a window: false when it is dropped.
    bool PointerMoved(const IModalWindow* window, TPoint at);
    TPressOutcome PointerPressed(const IModalWindow* window, TPoint at);
    // A release goes to what took the press, wherever the pointer is.
    void PointerReleased(TPoint at);
    void PointerLeft();
    // A wheel step or any other pointer input over a window: false when it is dropped.
    bool PointerOther(const IModalWindow* window) const;

    // The primary button went down or up on a window's own surface, in (or, for the release,
    // anywhere relative to) it; the realisation's hit test says which.
    void SurfacePressed(const IModalWindow* window, TPointerButton button);
    void SurfaceReleased(const IModalWindow* window, TPointerButton button, bool inside);

    // Whether a modal run blocks input to this window.
    bool Blocked(const IModalWindow* window) const;

private:
    bool Route(TKey key);
    void Hold(const TKey& key);
    IInputWindow* Find(const IModalWindow* window) const;
    void BringModalForward() const;

    TModalRuns& m_runs;
    TPointerReports& m_reports;
    const IActivation& m_activation;
    std::map<const IModalWindow*, IInputWindow*> m_windows;
    const IModalWindow* m_spaceWindow { nullptr }; // whose focused button Space pushed
    const IModalWindow* m_surfacePressed { nullptr };
    bool m_deadKey { false }; // a dead key waits for the key it composes with
    bool m_escapeCloses;
};

// The character the layer's rules see for a key: Ctrl with a letter types its control
// character; Ctrl and Alt with a letter type what AltGr gives there, or nothing.
char32_t TypedCharacter(const TKeyDown& down, char32_t reported);

} // namespace ui
