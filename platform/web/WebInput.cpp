#include "WebInput.h"

#include "WebWidgetset.h"

#include "platform/Control.h"
#include "platform/Input.h"
#include "platform/PointerReports.h"

#include <cctype>
#include <string>

namespace ui::web {

namespace {

TInput* Input()
{
    return WebWidgetset::Instance().Input();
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

const IModalWindow* ModalOf(const WebWindow* window)
{
    return window ? &window->Modal() : nullptr;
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
    if (key == "Alt")
        return { vkMenu, shift };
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

// The character the browser reports for a key (event.key, composed already, a dead key's too)
// when it is one; the keys named for what they do type their control characters, as on the
// desktop. What Ctrl and AltGr make of it is the layer's rule (TypedCharacter in Input.h).
char32_t CharOf(const std::string& key)
{
    const std::u32string characters = Utf32Of(key);
    if (characters.size() == 1)
        return characters.front();
    if (key == "Enter")
        return U'\r';
    if (key == "Escape")
        return 27;
    if (key == "Backspace")
        return 8;
    if (key == "Tab")
        return U'\t';
    return 0;
}

} // namespace

InputGuard::InputGuard() = default;

InputGuard::~InputGuard() = default;

bool InputGuard::Deliver(const val& event)
{
    const std::string type = event["type"].as<std::string>();
    if (type == "keydown" || type == "keyup") {
        Key(event);
        return true;
    }
    if (type.starts_with("pointer")) {
        Pointer(type, event);
        return true;
    }
    if (type == "activate") {
        Activation(event["target"]);
        return true;
    }
    return false;
}

// Every key, down or up, is the layer's, for the window active when it came.
void InputGuard::Key(const val& event)
{
    TInput* input = Input();
    if (!input)
        return;
    const std::string key = event["key"].as<std::string>();
    TKey typed;
    typed.Window = ModalOf(WebWindow::Active());
    typed.Down = KeyDownOf(event);
    typed.Char = CharOf(key);
    typed.Dead = key == "Dead";
    typed.Up = event["type"].as<std::string>() == "keyup";
    input->Key(typed);
}

// A button or menu command pressed without the pointer: its window may refuse it; a close box
// is the user's close request.
void InputGuard::Activation(const val& element)
{
    WebNode* node = WebNode::Of(element);
    if (!node || node->PressKind() != WebNode::PressButton)
        return;
    WebWindow* window = WindowOfNode(node);
    TInput* input = Input();
    if (!window || !window->Visible() || !input)
        return;
    if (node->ClosesWindow()) {
        CloseRequested(*window);
        return;
    }
    input->Activation(&window->Modal(), [node] { node->Activated(); });
}

void CloseRequested(const WebWindow& window)
{
    if (TInput* input = Input())
        input->CloseRequest(&window.Modal(), TCloseSource::User);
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
    TInput* input = Input();
    if (!input)
        return;
    if (m_grab && !WebNode::Alive(m_grab))
        m_grab = nullptr;
    if (m_surface && !WebWindow::Alive(m_surface))
        m_surface = nullptr;
    if (m_moving && !WebWindow::Alive(m_moving))
        m_moving = nullptr;
    if (type == "pointerleave") {
        m_movedKnown = false;
        input->PointerLeft();
        return;
    }
    const TPoint at { event["x"].as<int>(), event["y"].as<int>() };
    const bool primary = event["button"].as<int>() == 0;
    if (type == "pointermove")
        PointerMoved(at);
    else if (type == "pointerdown")
        PointerPressed(at, primary);
    else if (type == "pointerup" || type == "pointercancel")
        PointerReleased(at, type == "pointerup", primary);
}

void InputGuard::PointerMoved(TPoint at)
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
        if (m_grab->PressKind() == WebNode::PressButton)
            m_grab->ShowPressed(node == m_grab);
        node = m_grab;
    }
    if (!Input()->PointerMoved(ModalOf(WindowOfNode(node)), at))
        return;
    if (TakesMovements(node) && node->PressKind() == WebNode::PressButton) {
        if (TPointerReports* reports = Reports())
            reports->Reported(node, node->PagePlace(), at);
        node->PointerMoved();
    }
}

void InputGuard::PointerPressed(TPoint at, bool primary)
{
    m_moved = at;
    m_movedKnown = true;
    WebWindow* window = WindowOfNode(WebNode::At(at));
    if (!window)
        return;
    // A press that a modal run keeps from its window is dropped (the layer brings the modal
    // window forward). One where no movement came first comes after the movement to it, and
    // goes to whatever lies there afterwards.
    if (Input()->PointerPressed(&window->Modal(), at) == TPressOutcome::Dropped)
        return;
    WebNode* node = WebNode::At(at);
    window = WindowOfNode(node);
    TInput* input = Input();
    if (!node || !window || !input || input->Blocked(&window->Modal()))
        return;
    window->Activate();
    const bool surface
        = node->PressKind() == WebNode::PressWindow && !On(at, ".caption") && !On(at, ".menubar");
    if (surface) {
        m_surface = window;
        input->SurfacePressed(&window->Modal(), primary ? TPointerButton::Primary : TPointerButton::Other);
    }
    if (!primary)
        return;
    m_grab = node;
    if (node->PressKind() == WebNode::PressButton) {
        node->Press();
    } else if (node->PressKind() == WebNode::PressWindow && !surface && On(at, ".caption")
               && window->Movable()) {
        // The title bar moves the window, as the window system's frame would.
        m_moving = window;
        m_moveFrom = at;
        m_moveOrigin = window->PagePlace();
    }
}

void InputGuard::PointerReleased(TPoint at, bool up, bool primary)
{
    if (up)
        Input()->PointerReleased(at);
    WebNode* grab = m_grab;
    WebWindow* surface = m_surface;
    m_grab = nullptr;
    m_surface = nullptr;
    m_moving = nullptr;
    WebNode* node = WebNode::At(at);
    // A press on the window's own surface and its release anywhere in the window click it.
    if (surface) {
        const bool inside = up && WindowOfNode(node) == surface;
        Input()->SurfaceReleased(&surface->Modal(), primary ? TPointerButton::Primary : TPointerButton::Other,
                                 inside);
    }
    if (grab && grab->PressKind() == WebNode::PressButton && WebNode::Alive(grab))
        grab->Release(up && node == grab);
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

} // namespace ui::web
