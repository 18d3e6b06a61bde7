#include "WebInput.h"

#include "WebWidgetset.h"

#include "platform/Control.h"
#include "platform/Modality.h"
#include "platform/PointerReports.h"

#include <cctype>
#include <string>

namespace ui::web {

namespace {

TModalRuns* Runs()
{
    return WebWidgetset::Instance().Runs();
}

TPointerReports* Reports()
{
    return WebWidgetset::Instance().Reports();
}

bool TakesMovements(const WebNode* node)
{
    const TControl* control = node ? node->Control() : nullptr;
    return control && control->TakesPointerMovements();
}

WebWindow* WindowOfNode(WebNode* node)
{
    if (auto* window = dynamic_cast<WebWindow*>(node))
        return window;
    return node ? node->Window() : nullptr;
}

WebWindow* WindowOfModal(const IModalWindow* modal)
{
    return const_cast<WebWindow*>(dynamic_cast<const WebWindow*>(modal));
}

WebWindow* Innermost()
{
    const TModalRuns* runs = Runs();
    return runs ? WindowOfModal(runs->Innermost()) : nullptr;
}

} // namespace

IModalWindow* WebWidgetset::ActiveWindow() const
{
    WebWindow* active = WebWindow::Active();
    return active ? const_cast<IModalWindow*>(&active->Modal()) : nullptr;
}

namespace {

// Whether the point lies on one of these parts of a window (a selector of the page's style).
bool On(TPoint point, const char* parts)
{
    const val element = Document().call<val>("elementFromPoint", point.X, point.Y);
    return !element.isNull() && !element.call<val>("closest", val(parts)).isNull();
}

TShiftState ShiftOf(const val& event)
{
    TShiftState shift = 0;
    if (event["shift"].as<bool>())
        shift |= ssShift;
    if (event["ctrl"].as<bool>())
        shift |= ssCtrl;
    if (event["alt"].as<bool>())
        shift |= ssAlt;
    return shift;
}

// The key's own name (event.key) for the named keys and for a letter the layout types there, else
// its place on the keyboard (event.code) for letters and digits, as the desktop numbers keys.
TKeyDown KeyDownOf(const val& event)
{
    const TShiftState shift = ShiftOf(event);
    const std::string key = event["key"].as<std::string>();
    const std::string code = event["code"].as<std::string>();
    if (key == "Tab")
        return { vkTab, shift };
    if (key == "Enter")
        return { vkReturn, shift };
    if (key == "Escape")
        return { vkEscape, shift };
    if (key == " " || code == "Space")
        return { vkSpace, shift };
    if (key == "ArrowLeft")
        return { vkLeft, shift };
    if (key == "ArrowUp")
        return { vkUp, shift };
    if (key == "ArrowRight")
        return { vkRight, shift };
    if (key == "ArrowDown")
        return { vkDown, shift };
    if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0])))
        return { std::toupper(static_cast<unsigned char>(key[0])), shift };
    if (code.size() == 4 && code.starts_with("Key"))
        return { code[3], shift };
    if (code.size() == 6 && code.starts_with("Digit"))
        return { code[5], shift };
    return { vkOther, shift };
}

// The one character a key types (event.key): the browser has composed it already, a dead key's
// too. Ctrl with a letter types the control character; the keys named for what they do type
// their control characters, as on the desktop.
TKeyChar KeyCharOf(const val& event)
{
    const TShiftState shift = ShiftOf(event);
    const std::u32string key = [&event] {
        const std::string text = event["key"].as<std::string>();
        std::u32string characters;
        for (std::size_t at = 0; at < text.size();) {
            const auto lead = static_cast<unsigned char>(text[at]);
            const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            char32_t character = length == 1 ? lead : lead & (0x3F >> (length - 1));
            for (int next = 1; next < length && at + next < text.size(); ++next)
                character = (character << 6) | (static_cast<unsigned char>(text[at + next]) & 0x3F);
            characters += character;
            at += length;
        }
        return characters;
    }();
    if (key.size() == 1) {
        const char32_t character = key.front();
        const bool letter
            = (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z');
        if ((shift & ssCtrl) && !(shift & ssAlt) && letter)
            return { (character & 0x1F), shift };
        return { character, shift };
    }
    const std::string name = event["key"].as<std::string>();
    if (name == "Enter")
        return { U'\r', shift };
    if (name == "Escape")
        return { 27, shift };
    if (name == "Backspace")
        return { 8, shift };
    if (name == "Tab")
        return { U'\t', shift };
    return { 0, shift };
}

} // namespace

InputGuard::InputGuard() = default;

InputGuard::~InputGuard() = default;

bool InputGuard::Blocked(const WebWindow* window)
{
    const TModalRuns* runs = Runs();
    return runs && runs->Blocked(window ? &window->Modal() : nullptr);
}

bool InputGuard::Deliver(const val& event)
{
    const std::string type = event["type"].as<std::string>();
    if (type == "keydown" || type == "keyup") {
        Key(WebWindow::Active(), event, false);
        return true;
    }
    if (type.starts_with("pointer")) {
        Pointer(type, event);
        return true;
    }
    return false;
}

void InputGuard::Key(WebWindow* receiver, const val& event, bool handedBack)
{
    TModalRuns* runs = Runs();
    if (!runs)
        return;
    if (runs->HoldsKeys(handedBack)) {
        runs->HoldKey([this, receiver, event] { Key(receiver, event, true); });
        return;
    }
    RouteKey(receiver, event);
}

// A key through the routing of the window the layer names for it, then to the focused control
// unless the window took it. A key for a window that has closed since goes where a key typed
// now would go.
void InputGuard::RouteKey(WebWindow* receiver, const val& event)
{
    WebWindow* typedInto
        = receiver && WebWindow::Alive(receiver) && receiver->Visible() ? receiver : WebWindow::Active();
    WebWindow* window = WindowOfModal(Runs()->KeyTarget(typedInto ? &typedInto->Modal() : nullptr));
    if (!window)
        return;
    const TKeyDown key = KeyDownOf(event);
    if (event["type"].as<std::string>() == "keyup") {
        if (WebNode* focus = window->Focus())
            focus->KeyRelease(key);
        return;
    }
    if (window->KeyDown(key) || !WebWindow::Alive(window))
        return;
    // A dead key types nothing yet; the browser sends the character it composes with the next.
    const bool dead = event["key"].as<std::string>() == "Dead";
    if (window->KeyChar(KeyCharOf(event)) || dead || !WebWindow::Alive(window))
        return;
    if (WebNode* focus = window->Focus())
        focus->KeyPress(key);
}

// The pointer.

bool InputGuard::ButtonsHeld() const
{
    return val::module_property("page")["buttons"].as<int>() != 0;
}

TPointerTarget InputGuard::TargetAt(TPoint pointer) const
{
    WebNode* node = WebNode::At(pointer);
    WebWindow* window = WindowOfNode(node);
    if (!window)
        return {};
    TPointerTarget target;
    target.Window = &window->Modal();
    if (!TakesMovements(node) || node->PressKind() != WebNode::PressButton)
        return target;
    target.Control = node;
    target.Place = node->PagePlace();
    return target;
}

void InputGuard::ReportMovement(const TPointerTarget& target, TPoint pointer)
{
    auto* node = static_cast<WebNode*>(const_cast<void*>(target.Control));
    if (!WebNode::Alive(node))
        return;
    if (TPointerReports* reports = Reports())
        reports->Reported(node, node->PagePlace(), pointer);
    node->PointerMoved();
}

void InputGuard::Pointer(const std::string& type, const val& event)
{
    TPointerReports* reports = Reports();
    if (!reports)
        return;
    if (m_grab && !WebNode::Alive(m_grab))
        m_grab = nullptr;
    if (m_moving && !WebWindow::Alive(m_moving))
        m_moving = nullptr;
    if (type == "pointerleave") {
        m_movedKnown = false;
        reports->PointerLeft();
        return;
    }
    const TPoint at { event["x"].as<int>(), event["y"].as<int>() };
    if (type == "pointermove")
        PointerMoved(*reports, at);
    else if (type == "pointerdown")
        PointerPressed(*reports, at, event["button"].as<int>() == 0);
    else if (type == "pointerup" || type == "pointercancel")
        PointerReleased(*reports, at, type == "pointerup");
}

void InputGuard::PointerMoved(TPointerReports& reports, TPoint at)
{
    // A browser reports a movement to where the pointer already was when what lies under it
    // changed; whether that is news, the layer's reports decide.
    if (m_movedKnown && at == m_moved)
        return;
    m_moved = at;
    m_movedKnown = true;
    if (m_moving) {
        m_moving->MoveTo({ m_moveOrigin.Left + at.X - m_moveFrom.X, m_moveOrigin.Top + at.Y - m_moveFrom.Y });
        return;
    }
    WebNode* node = WebNode::At(at);
    if (m_grab) {
        // While the button is held, movements belong to what took the press.
        m_grab->ShowPressed(node == m_grab);
        node = m_grab;
    }
    if (Blocked(WindowOfNode(node)))
        return;
    reports.PointerAt(at);
    if (TakesMovements(node) && node->PressKind() == WebNode::PressButton) {
        reports.Reported(node, node->PagePlace(), at);
        node->PointerMoved();
    }
}

void InputGuard::PointerPressed(TPointerReports& reports, TPoint at, bool primary)
{
    m_moved = at;
    m_movedKnown = true;
    WebWindow* window = WindowOfNode(WebNode::At(at));
    if (!window)
        return;
    if (Blocked(window)) {
        if (WebWindow* modal = Innermost())
            modal->Activate();
        return;
    }
    window->Activate();
    // A press where no movement came first: the movement to it, then the press, which goes to
    // whatever lies there afterwards.
    if (reports.Pressed(at)) {
        const TPointerTarget target = TargetAt(at);
        if (target.Control)
            ReportMovement(target, at);
    }
    WebNode* node = WebNode::At(at);
    window = WindowOfNode(node);
    if (!primary || !node || !window || Blocked(window))
        return;
    m_grab = node;
    switch (node->PressKind()) {
    case WebNode::PressButton:
        node->Press();
        break;
    case WebNode::PressWindow:
        if (On(at, ".caption")) {
            // The title bar moves the window, as the window system's frame would.
            if (window->Movable()) {
                m_moving = window;
                m_moveFrom = at;
                m_moveOrigin = window->PagePlace();
            }
        } else if (!On(at, ".menubar")) {
            m_clickable = true;
        }
        break;
    case WebNode::PressKept:
        break;
    }
}

void InputGuard::PointerReleased(TPointerReports& reports, TPoint at, bool up)
{
    if (up)
        reports.PointerAt(at);
    WebNode* grab = m_grab;
    const bool clickable = m_clickable;
    m_grab = nullptr;
    m_clickable = false;
    m_moving = nullptr;
    if (!grab)
        return;
    WebNode* node = WebNode::At(at);
    if (grab->PressKind() == WebNode::PressButton) {
        grab->Release(up && node == grab);
        return;
    }
    // A press on the window's surface and its release anywhere in the window click it.
    auto* window = dynamic_cast<WebWindow*>(grab);
    if (!window)
        window = grab->Window();
    if (clickable && up && window && WindowOfNode(node) == window)
        window->Clicked();
}

// What changed under a resting pointer (WebParts.h).
void PlaceChangedUnderPointer()
{
    if (TPointerReports* reports = Reports())
        reports->Changed();
}

void HiddenUnderPointer()
{
    if (TPointerReports* reports = Reports())
        reports->Hidden();
}

// Modal windows.

void ModalWindowState::Begin(WebWindow& window)
{
    window.Element().call<void>("setAttribute", val("aria-modal"), val("true"));
}

void ModalWindowState::End(WebWindow& window)
{
    window.SetVisible(false);
    if (!window.Element()["classList"].call<bool>("contains", val("box")))
        window.Element().call<void>("removeAttribute", val("aria-modal"));
}

} // namespace ui::web
