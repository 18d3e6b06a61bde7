#pragma once

// The page's realisation of the layer's native parts (Widgetset.h): each part an element of the
// page that follows its component's properties and hands the page's events to the component.
// This header is the realisation's own; every call into the page goes through emscripten::val.
//
// The page is the screen: its CSS pixels are the program's pixels, and the viewport is the
// screen's area. Each window is a <section class="window"> placed at its bounds, with the
// classic frame drawn inside it at the layer's frame sizes (Frame.h).

#include "platform/Widgetset.h"

#include <emscripten/val.h>

#include <string>
#include <string_view>

namespace ui {
class TControl;
}

namespace ui::web {

using emscripten::val;

val Document();
// A new element of this tag and class, not yet in the page.
val NewElement(const char* tag, const char* className = nullptr);
// Places an absolutely positioned element: left, top, width, height in pixels.
void Place(val element, const TRect& place);
// A CSS property of the element, by its CSS name.
void SetStyle(val element, const char* property, const std::string& value);
// Adds or removes a class of the element.
void ToggleClass(val element, const char* name, bool on);
std::string Pixels(int value);
// The text of a caption: a single '&' marks the letter that is underlined (<u>).
void SetCaptionText(val element, std::string_view caption);
// The key that chooses what the caption names, for assistive technology (aria-keyshortcuts):
// Alt with the letter the '&' marks; none without one.
void SetKeyShortcut(val element, std::string_view caption);
// The CSS font of a design's font at a height in pixels.
std::string CssFont(const TFont& font, int pixelHeight);
// The stroke that makes a bold font's text bold from the regular face (the page's style).
std::string BoldStroke(const TFont& font, int pixelHeight);
// The width of a text in a CSS font.
int TextWidth(const std::string& cssFont, std::string_view text);

class WebWindow;

// An element of the page that is a part of the layer, or belongs to one.
class WebNode {
public:
    // What a press of the pointer on the node does.
    enum TPress {
        PressWindow, // a click on the window's own surface
        PressKept, // the node keeps the press, and nothing follows (a label)
        PressButton, // the node is pressed, and clicked when released over it
    };

    WebNode(val element, WebWindow* window);
    virtual ~WebNode();
    WebNode(const WebNode&) = delete;
    WebNode& operator=(const WebNode&) = delete;

    val Element() const { return m_element; }
    WebWindow* Window() const { return m_window; }
    // A node made before its window was known (a menu bar's commands) joins it.
    void JoinWindow(WebWindow* window) { m_window = window; }
    // Where children's elements go; the element itself unless told.
    virtual val Container() const { return m_element; }
    // The origin of children's bounds in the element's coordinates.
    virtual TPoint ChildOrigin() const { return {}; }

    // The node of the element at this point of the page, or of the nearest element around it
    // that is one; over an inert window (one that a modal run blocks, which the page lets no
    // pointer reach) the window itself; nullptr where there is none (the desktop).
    static WebNode* At(TPoint point);
    // The node of this element or of the nearest element around it that is one.
    static WebNode* Of(val element);
    // Whether the node is still there.
    static bool Alive(const WebNode* node);
    // Its place on the page.
    TRect PagePlace() const;

    virtual TPress PressKind() const { return PressWindow; }
    // The layer's control whose part this node is, if any; the pointer moved over it, where it
    // takes movements.
    virtual const TControl* Control() const { return nullptr; }
    virtual void PointerMoved() {}
    // A press of the node (PressButton), shown as pressed while the pointer is over it, and
    // its release, over the node or not.
    virtual void Press() { ShowPressed(true); }
    virtual void Release(bool /*over*/) {}
    // Pressed without the pointer (assistive technology, a script's click()), where its window
    // may take it (the layer's Activation rule): what a release over it does.
    virtual void Activated() {}
    // A node that asks its window to close (a close box): its press and activation are the
    // user's close request, which the layer's rules let through or not.
    virtual bool ClosesWindow() const { return false; }
    virtual void FocusShown(bool /*focused*/) {}

    // Drawn pressed (the page's "pressed" look) while the pointer holds it over it, or while the
    // layer shows it pushed (Space held on the focused button); either keeps the look.
    void ShowPressed(bool pressed);
    void ShowPushed(bool pushed);

private:
    void ShowPressedLook();

    val m_element;
    WebWindow* m_window;
    int m_id;
    bool m_pointerPressed { false };
    bool m_pushed { false };
};

// A window of the layer on the page: a form's. Keys typed while it is the active window are the
// layer's for it (Input.h).
class WebWindow : public WebNode {
public:
    WebWindow(val element, const char* caption);
    ~WebWindow() override;

    virtual const IModalWindow& Modal() const = 0;
    // Whether its title bar moves it, and moving it there.
    virtual bool Movable() const { return true; }
    virtual void MoveTo(TPoint place);

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    void SetCaption(std::string_view caption);
    // Above every other window; a window run modally above every window that is not.
    void Raise();
    // Run modally or not. Only the innermost window run modally is reachable for assistive
    // technology and the page's focus: it alone is modal, every other window inert.
    void SetRunModally(bool modal);
    bool RunModally() const { return m_modal; }
    // The control that has the window's keyboard focus, kept while the window is inactive.
    WebNode* Focus() const { return m_focus; }
    void SetFocus(WebNode* control);
    void ForgetFocus(const WebNode* control);

    // The window that keys go to, when no modal run says otherwise.
    static WebWindow* Active();
    void Activate();
    static bool Alive(const WebWindow* window);
    // The topmost visible window whose place holds the point.
    static WebWindow* TopmostAt(TPoint point);

protected:
    val Caption() const { return m_caption; }
    // The frame drawn at these sizes: the caption inside the border, above the client area.
    void DrawFrame(const TInsets& frame);

private:
    void ShowActive(bool active);

    val m_caption;
    val m_captionText;
    WebNode* m_focus { nullptr };
    int m_layer { 0 };
    bool m_visible { false };
    bool m_modal { false };
};

// The part of a visible control: an element in its parent part's, placed in the parent's
// coordinates.
template <class Interface> class WebControlPart : public Interface, public WebNode {
public:
    WebControlPart(val element, IControlPart& parent)
        : WebNode(std::move(element), WindowOf(parent))
        , m_parent(dynamic_cast<WebNode*>(&parent))
    {
        if (m_parent)
            m_parent->Container().call<void>("appendChild", Element());
    }
    ~WebControlPart() override
    {
        if (Window())
            Window()->ForgetFocus(this);
    }

    void SetBounds(const TRect& bounds) override
    {
        const TPoint origin = m_parent ? m_parent->ChildOrigin() : TPoint {};
        Place(Element(), { bounds.Left - origin.X, bounds.Top - origin.Y, bounds.Width, bounds.Height });
        PlaceChanged();
    }
    void SetEnabled(bool enabled) override
    {
        m_enabled = enabled;
        ToggleClass(this->Element(), "disabled", !enabled);
    }
    void SetVisible(bool visible) override
    {
        SetStyle(Element(), "display", visible ? "" : "none");
        visible ? PlaceChanged() : Hidden();
    }
    void SetFont(const TFont& font, int pixelHeight) override
    {
        m_font = CssFont(font, pixelHeight);
        // Every design's text is black, the page's colour: a disabled control greys it.
        SetStyle(this->Element(), "font", m_font);
        SetStyle(this->Element(), "-webkit-text-stroke", BoldStroke(font, pixelHeight));
    }
    // The page paints when the event loop comes round to it.
    void Repaint() override {}
    void Invalidate() override {}
    bool Focused() const override { return Window() && Window()->Focus() == this; }
    void SetFocus() override
    {
        if (Window())
            Window()->SetFocus(this);
    }

protected:
    bool Enabled() const { return m_enabled; }
    const std::string& Font() const { return m_font; }
    // What lies under the pointer may have changed.
    void PlaceChanged();
    void Hidden();

private:
    static WebWindow* WindowOf(IControlPart& parent)
    {
        auto* node = dynamic_cast<WebNode*>(&parent);
        if (auto* window = dynamic_cast<WebWindow*>(node))
            return window;
        return node ? node->Window() : nullptr;
    }

    WebNode* m_parent;
    std::string m_font;
    bool m_enabled { true };
};

// Tells the layer's pointer reports what changed under the pointer (WebInput.cpp).
void PlaceChangedUnderPointer();
void HiddenUnderPointer();
// The user asks the window to close (its close box), through the layer's rules (WebInput.cpp).
void CloseRequested(const WebWindow& window);

template <class Interface> void WebControlPart<Interface>::PlaceChanged()
{
    PlaceChangedUnderPointer();
}

template <class Interface> void WebControlPart<Interface>::Hidden()
{
    HiddenUnderPointer();
}

} // namespace ui::web
