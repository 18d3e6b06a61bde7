// The elements of the page that the parts are made of: the helpers every part uses, the map
// from elements to parts, and the windows' frame, stacking and activation.

#include "WebParts.h"

#include "platform/Keys.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <unordered_map>
#include <vector>

namespace ui::web {

namespace {

// Built at first use, so it is ready however early a part is created. The nodes are not owned:
// each enters itself in its constructor and leaves in its destructor.
std::unordered_map<int, WebNode*>& Nodes()
{
    static std::unordered_map<int, WebNode*> nodes;
    return nodes;
}

std::set<const WebWindow*>& Windows()
{
    static std::set<const WebWindow*> windows;
    return windows;
}

// Ids only count up, so a number left on an element does not come to name a later node. g_topmost
// grows with each Raise.
int g_nextId = 1;
int g_topmost = 0;
WebWindow* g_active = nullptr;

// The windows run modally, the innermost last.
std::vector<WebWindow*>& Runs()
{
    static std::vector<WebWindow*> runs;
    return runs;
}

// The property of an element that names its node.
constexpr const char* NodeProperty = "gruebelcheckPart";

} // namespace

val Document()
{
    return val::global("document");
}

val NewElement(const char* tag, const char* className)
{
    val element = Document().call<val>("createElement", val(tag));
    if (className)
        element.set("className", val(className));
    return element;
}

std::string Pixels(int value)
{
    return std::to_string(value) + "px";
}

void SetStyle(val element, const char* property, const std::string& value)
{
    element["style"].call<void>("setProperty", val(property), val(value));
}

void ToggleClass(val element, const char* name, bool on)
{
    element["classList"].call<void>("toggle", val(name), val(on));
}

void Place(val element, const TRect& place)
{
    val style = element["style"];
    style.set("left", Pixels(place.Left));
    style.set("top", Pixels(place.Top));
    // CSS ignores a negative size and would keep the old one, so it becomes 0.
    style.set("width", Pixels(std::max(0, place.Width)));
    style.set("height", Pixels(std::max(0, place.Height)));
}

// The caption goes in as text nodes, so characters such as < show as they are and are not read as
// markup. Clearing the element first lets a caption be replaced.
void SetCaptionText(val element, std::string_view caption)
{
    element.set("textContent", val(""));
    const TCaptionParts parts = CaptionParts(caption);
    const auto text = [&element](const std::string& plain) {
        if (!plain.empty())
            element.call<void>("appendChild", Document().call<val>("createTextNode", val(plain)));
    };
    text(parts.Before);
    if (!parts.Underlined.empty()) {
        val underlined = NewElement("u");
        underlined.set("textContent", val(parts.Underlined));
        element.call<void>("appendChild", underlined);
    }
    text(parts.After);
}

void SetKeyShortcut(val element, std::string_view caption)
{
    const TCaptionParts parts = CaptionParts(caption);
    if (parts.Underlined.empty()) {
        element.call<void>("removeAttribute", val("aria-keyshortcuts"));
        return;
    }
    // Only a single byte is put in upper case, "s" giving "Alt+S"; a letter of several bytes in
    // UTF-8 stays as it is.
    std::string letter = parts.Underlined;
    if (letter.size() == 1)
        letter[0] = char(std::toupper(static_cast<unsigned char>(letter[0])));
    element.call<void>("setAttribute", val("aria-keyshortcuts"), val("Alt+" + letter));
}

// The size comes from pixelHeight, not from the font's own Height, and is at least 1. A bold font
// without a name at 11 gives: bold 11px "MS Sans Serif", sans-serif.
std::string CssFont(const TFont& font, int pixelHeight)
{
    std::string css = font.Bold ? "bold " : "";
    css += Pixels(std::max(1, pixelHeight));
    css += " \"";
    css += font.Name ? font.Name : "MS Sans Serif";
    css += "\", sans-serif";
    return css;
}

std::string BoldStroke(const TFont& font, int pixelHeight)
{
    if (!font.Bold)
        return "";
    return std::to_string(pixelHeight / 24.0) + "px";
}

int TextWidth(const std::string& cssFont, std::string_view text)
{
    const double width
        = val::module_property("page").call<double>("textWidth", val(cssFont), val(std::string(text)));
    // Rounded up so that the text fits in the whole pixels: 41.2 becomes 42.
    return int(std::ceil(width));
}

WebNode::WebNode(val element, WebWindow* window)
    : m_element(std::move(element))
    , m_window(window)
    , m_id(g_nextId++)
{
    // The number on the element and the entry in the map together let Of find the way back from an
    // element of the page to its node.
    m_element.set(NodeProperty, m_id);
    Nodes()[m_id] = this;
}

WebNode::~WebNode()
{
    Nodes().erase(m_id);
    m_element.call<void>("remove");
}

WebNode* WebNode::At(TPoint point)
{
    if (WebNode* node = Of(Document().call<val>("elementFromPoint", point.X, point.Y)))
        return node;
    // Windows blocked by a modal run are inert, and the browser's search passes through them;
    // their rectangles still find them, so a press on one can reach the layer.
    return WebWindow::TopmostAt(point);
}

WebNode* WebNode::Of(val element)
{
    // Climbs from the element to the nearest ancestor with a number, so a hit on a caption's text
    // finds its window. If that number's node is gone, the answer is null and the climb ends.
    for (; !element.isNull() && !element.isUndefined(); element = element["parentElement"]) {
        const val id = element[NodeProperty];
        if (id.isNumber()) {
            const auto found = Nodes().find(id.as<int>());
            return found == Nodes().end() ? nullptr : found->second;
        }
    }
    return nullptr;
}

// Compares addresses and does not look into the node, so a pointer kept from before may be asked
// about even after its node was destroyed.
bool WebNode::Alive(const WebNode* node)
{
    for (const auto& entry : Nodes()) {
        if (entry.second == node)
            return true;
    }
    return false;
}

void WebNode::ShowPressed(bool pressed)
{
    m_pointerPressed = pressed;
    ShowPressedLook();
}

void WebNode::ShowPushed(bool pushed)
{
    m_pushed = pushed;
    ShowPressedLook();
}

void WebNode::ShowPressedLook()
{
    // The pointer's press and the push by key are kept apart, so ending one does not lift the look
    // while the other lasts.
    ToggleClass(m_element, "pressed", m_pointerPressed || m_pushed);
}

TRect WebNode::PagePlace() const
{
    const val box = m_element.call<val>("getBoundingClientRect");
    const auto at = [&box](const char* name) { return int(std::lround(box[name].as<double>())); };
    return { at("left"), at("top"), at("width"), at("height") };
}

// A window starts hidden at the end of the body. Its own node has no Window, so callers looking
// for a node's window must first ask whether the node is one.
WebWindow::WebWindow(val element, const char* caption)
    : WebNode(std::move(element), nullptr)
    , m_caption(NewElement("div", "caption"))
    , m_captionText(NewElement("span"))
{
    m_caption.call<void>("appendChild", m_captionText);
    Element().call<void>("setAttribute", val("role"), val("dialog"));
    Element().call<void>("setAttribute", val("tabindex"), val("-1"));
    SetStyle(Element(), "display", "none");
    Element().call<void>("appendChild", m_caption);
    SetCaption(caption ? caption : "");
    Document()["body"].call<void>("appendChild", Element());
    Windows().insert(this);
}

// Leaves the set of windows, the modal runs and the active place, so none of them keeps a pointer
// to it.
WebWindow::~WebWindow()
{
    Windows().erase(this);
    std::erase(Runs(), this);
    if (g_active == this)
        g_active = nullptr;
}

bool WebWindow::Alive(const WebWindow* window)
{
    return Windows().count(window) > 0;
}

void WebWindow::SetCaption(std::string_view caption)
{
    const val text = val(std::string(caption));
    m_captionText.set("textContent", text);
    Element().call<void>("setAttribute", val("aria-label"), text);
}

void WebWindow::DrawFrame(const TInsets& frame)
{
    // The left inset serves as the border on the bar's sides and top. With Left 3 and Top 22 the
    // bar is 18 high, from 3 to 20, row 21 is the face, and the content starts at 22.
    const int border = frame.Left;
    // The caption bar, and one pixel of the face between it and what lies below.
    Place(m_caption, { border, border, 0, std::max(0, frame.Top - border - 1) });
    // Held by its right edge instead of a width, the bar follows the window when its size changes.
    SetStyle(m_caption, "width", "");
    SetStyle(m_caption, "right", Pixels(border));
    ToggleClass(Element(), "framed", border > 0);
}

void WebWindow::SetVisible(bool visible)
{
    m_visible = visible;
    SetStyle(Element(), "display", visible ? "block" : "none");
    // Hiding the active window leaves none active; no other is chosen here.
    if (!visible && g_active == this) {
        ShowActive(false);
        g_active = nullptr;
    }
}

void WebWindow::MoveTo(TPoint place)
{
    SetStyle(Element(), "left", Pixels(place.X));
    SetStyle(Element(), "top", Pixels(place.Y));
    PlaceChangedUnderPointer();
}

void WebWindow::Raise()
{
    // Lifts modal windows above the plain ones: a modal window raised third gets 16777219, a plain
    // one raised next gets 4. The modal mark is read here, so it takes effect at the next Raise.
    constexpr int modalLayer = 1 << 24;
    m_layer = ++g_topmost + (m_modal ? modalLayer : 0);
    SetStyle(Element(), "z-index", std::to_string(m_layer));
}

WebWindow* WebWindow::TopmostAt(TPoint point)
{
    WebWindow* found = nullptr;
    for (const WebWindow* window : Windows()) {
        // A window not above the best so far is passed over before its place is measured, which
        // asks the browser.
        if (!window->m_visible || (found && found->m_layer >= window->m_layer))
            continue;
        const TRect place = window->PagePlace();
        // The right and bottom edges lie outside: Left 10 with Width 5 covers 10 to 14.
        if (point.X >= place.Left && point.X < place.Left + place.Width && point.Y >= place.Top
            && point.Y < place.Top + place.Height)
            found = const_cast<WebWindow*>(window);
    }
    return found;
}

void WebWindow::SetRunModally(bool modal)
{
    m_modal = modal;
    // Taken out before it is added, so a window stands in the list once at most and a new run
    // makes it the innermost.
    std::erase(Runs(), this);
    if (modal)
        Runs().push_back(this);
    const WebWindow* innermost = Runs().empty() ? nullptr : Runs().back();
    // Every window is set anew, since the innermost may have changed either way. If A runs and
    // then B, A turns inert; when B ends, A is free again, and with no run left all are.
    for (const WebWindow* window : Windows()) {
        val element = window->Element();
        if (innermost && window != innermost)
            element.call<void>("setAttribute", val("inert"), val(""));
        else
            element.call<void>("removeAttribute", val("inert"));
        if (window == innermost)
            element.call<void>("setAttribute", val("aria-modal"), val("true"));
        else
            element.call<void>("removeAttribute", val("aria-modal"));
    }
}

WebWindow* WebWindow::Active()
{
    return g_active;
}

void WebWindow::Activate()
{
    // A hidden window cannot become active, so SetVisible must come first.
    if (!m_visible)
        return;
    Raise();
    if (g_active != this) {
        if (g_active)
            g_active->ShowActive(false);
        g_active = this;
        ShowActive(true);
    }
    // The page's own focus follows, for assistive technology.
    const val focus = m_focus ? m_focus->Element() : Element();
    val options = val::object();
    // Without this the browser may scroll the page to bring the focused element into view.
    options.set("preventScroll", true);
    focus.call<void>("focus", options);
}

void WebWindow::ShowActive(bool active)
{
    ToggleClass(Element(), "active", active);
}

void WebWindow::SetFocus(WebNode* control)
{
    if (control == m_focus)
        return;
    if (m_focus)
        m_focus->FocusShown(false);
    m_focus = control;
    if (m_focus)
        m_focus->FocusShown(true);
    // In a window that is not active the focus is only remembered; the page's focus moves there
    // when the window is activated.
    if (g_active == this)
        Activate();
}

// Drops the pointer without calling FocusShown, so nothing of the control is touched.
void WebWindow::ForgetFocus(const WebNode* control)
{
    if (m_focus == control)
        m_focus = nullptr;
}

} // namespace ui::web
