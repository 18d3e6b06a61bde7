// A form's window on the page and its menu bar: the page's events handed to the form as its own
// calls. The window is a <section> at the form's bounds, its classic frame drawn inside at the
// layer's sizes (Frame.h); the menu bar lies below the caption, the client area below that.

#include "WebInput.h"
#include "WebParts.h"
#include "WebWidgetset.h"

#include "platform/Form.h"
#include "platform/Frame.h"
#include "platform/Menu.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ui::web {

namespace {

class WebMenuPart;

std::set<class WebFormPart*>& Forms()
{
    static std::set<WebFormPart*> forms;
    return forms;
}

// The close box at the right end of the title bar of a window with a window menu: the user's
// close request, which the layer's rules let through or not.
class WebCloseBox final : public WebNode {
public:
    WebCloseBox(const val& caption, WebWindow* window)
        : WebNode(NewElement("div", "close-box"), window)
    {
        Element().call<void>("setAttribute", val("aria-hidden"), val("true"));
        caption.call<void>("appendChild", Element());
    }

    TPress PressKind() const override { return PressButton; }
    bool ClosesWindow() const override { return true; }
    void Release(bool over) override
    {
        ShowPressed(false);
        if (over && Window())
            CloseRequested(*Window());
    }
};

class WebFormPart final : public IFormPart, public WebWindow {
public:
    explicit WebFormPart(TForm& form)
        : WebWindow(NewElement("section", "window"), nullptr)
        , m_form(form)
        , m_client(NewElement("div", "client"))
        , m_frame(ClassicFrame(form.BorderStyle(), form.DesignScale(), form.WindowState() == wsMaximized))
    {
        Element().call<void>("appendChild", m_client);
        if (form.BorderStyle() != bsNone && (form.BorderIcons() & biSystemMenu))
            m_closeBox = std::make_unique<WebCloseBox>(Caption(), this);
        DrawFrame(m_frame);
        PlaceClient();
        Forms().insert(this);
    }
    ~WebFormPart() override { Forms().erase(this); }

    // WebWindow
    const IModalWindow& Modal() const override { return *this; }
    // A maximised window stays where it is; another tells the form where it went.
    bool Movable() const override { return !m_covers; }
    void MoveTo(TPoint place) override
    {
        SetBounds({ place.X, place.Y, m_bounds.Width, m_bounds.Height });
        m_form.Resized(place.X, place.Y, m_bounds.Width, m_bounds.Height);
    }
    val Container() const override { return m_client; }
    TPoint ChildOrigin() const override { return { m_frame.Left, m_frame.Top + m_barHeight }; }

    // IControlPart: a form's bounds are its window's on the page, frame included.
    void SetBounds(const TRect& bounds) override
    {
        m_bounds = bounds;
        Place(Element(), bounds);
        PlaceClient();
        PlaceChangedUnderPointer();
    }
    void SetEnabled(bool /*enabled*/) override {}
    void SetVisible(bool visible) override { visible ? Show(false, false) : Hide(); }
    void SetFont(const TFont& font, int pixelHeight) override
    {
        SetStyle(Element(), "font", CssFont(font, pixelHeight));
    }
    void Repaint() override {}
    void Invalidate() override {}
    bool Focused() const override { return Active() == this && !Focus(); }
    void SetFocus() override { WebWindow::SetFocus(nullptr); }

    // IFormPart
    void SetCaption(std::string_view caption) override { WebWindow::SetCaption(caption); }
    void KeepFixedSize(int /*width*/, int /*height*/) override {}
    void AttachMenu(IMenuPart& menu) override;
    TRect ScreenArea() const override { return WebWidgetset::Viewport(); }
    TRect WorkArea() const override { return WebWidgetset::Viewport(); }
    void CoverWorkArea() override
    {
        m_covers = true;
        const TRect area = WebWidgetset::Viewport();
        SetBounds(area);
        m_form.Resized(area.Left, area.Top, area.Width, area.Height);
    }
    void Show(bool /*maximized*/, bool first) override
    {
        WebWindow::SetVisible(true);
        if (first)
            m_form.FirstExposed();
        Activate();
        m_form.Shown();
        PlaceChangedUnderPointer();
    }
    void Hide() override
    {
        WebWindow::SetVisible(false);
        HiddenUnderPointer();
    }
    bool HasFocusedControl() const override { return Focus() != nullptr; }
    // An alert dialog, described by the label that shows the text (the window's one label).
    void MakeAlert(std::string_view /*text*/) override
    {
        static int alerts = 0;
        Element().call<void>("setAttribute", val("role"), val("alertdialog"));
        val label = m_client.call<val>("querySelector", val(".label"));
        if (label.isNull())
            return;
        const std::string id = "alert-text-" + std::to_string(++alerts);
        label.set("id", id);
        Element().call<void>("setAttribute", val("aria-describedby"), val(id));
    }

    // IModalWindow
    // Run modally: above the windows that are not, and modal for assistive technology.
    void BeginModal(const IModalWindow* /*opener*/) override
    {
        SetRunModally(true);
        Element().call<void>("setAttribute", val("aria-modal"), val("true"));
    }
    void EndModal() override
    {
        Hide();
        SetRunModally(false);
        Element().call<void>("removeAttribute", val("aria-modal"));
    }
    bool Shown() const override { return Visible(); }
    void Activate() override { WebWindow::Activate(); }

    void BarPlaced(const TRect& bounds, const val& bar)
    {
        m_barHeight = bounds.Height;
        Place(bar, bounds);
        PlaceClient();
    }

    // A maximised window covers the viewport at any size.
    void ViewportResized()
    {
        if (m_covers)
            CoverWorkArea();
        m_form.WorkAreaChanged();
    }

private:
    void PlaceClient()
    {
        const TPoint origin = ChildOrigin();
        Place(m_client,
              { origin.X, origin.Y, m_bounds.Width - origin.X - m_frame.Right,
                m_bounds.Height - origin.Y - m_frame.Bottom });
    }

    TForm& m_form;
    val m_client;
    TInsets m_frame;
    TRect m_bounds;
    std::unique_ptr<WebCloseBox> m_closeBox;
    int m_barHeight { 0 };
    bool m_covers { false };
};

// A command of the menu bar: clicked when released over it, as a button is.
class WebMenuItemPart final : public IMenuItemPart, public WebNode {
public:
    WebMenuItemPart(TMenuItem& item, const val& bar, WebWindow* window)
        : WebNode(NewElement("div", "menuitem"), window)
        , m_item(item)
    {
        Element().call<void>("setAttribute", val("role"), val("menuitem"));
        bar.call<void>("appendChild", Element());
    }

    void SetCaption(std::string_view caption) override { SetCaptionText(Element(), caption); }

    TPress PressKind() const override { return PressButton; }
    void Release(bool over) override
    {
        ShowPressed(false);
        if (over)
            m_item.Click();
    }
    void Activated() override { m_item.Click(); }

private:
    TMenuItem& m_item;
};

class WebMenuPart final : public IMenuPart {
public:
    WebMenuPart()
        : m_bar(NewElement("div", "menubar"))
    {
        m_bar.call<void>("setAttribute", val("role"), val("menubar"));
    }
    ~WebMenuPart() override
    {
        m_items.clear();
        m_bar.call<void>("remove");
    }

    std::unique_ptr<IMenuItemPart> AddItem(TMenuItem& item) override
    {
        auto part = std::make_unique<WebMenuItemPart>(item, m_bar, m_window);
        m_items.push_back(part.get());
        return part;
    }
    // Measured in the window, shown for the moment where it is hidden, unseen.
    int BarHeight() const override
    {
        if (!m_window)
            return 0;
        val style = m_window->Element()["style"];
        const val display = style["display"];
        const val visibility = style["visibility"];
        style.set("visibility", val("hidden"));
        style.set("display", val("block"));
        const int height = m_bar["offsetHeight"].as<int>();
        style.set("display", display);
        style.set("visibility", visibility);
        return height;
    }
    void PlaceBar(const TRect& bounds) override
    {
        if (m_window)
            m_window->BarPlaced(bounds, m_bar);
    }

    void AttachTo(WebFormPart& window)
    {
        m_window = &window;
        window.Element().call<void>("appendChild", m_bar);
        for (WebMenuItemPart* item : m_items)
            item->JoinWindow(&window);
    }

private:
    val m_bar;
    std::vector<WebMenuItemPart*> m_items;
    WebFormPart* m_window { nullptr };
};

void WebFormPart::AttachMenu(IMenuPart& menu)
{
    if (auto* bar = dynamic_cast<WebMenuPart*>(&menu))
        bar->AttachTo(*this);
}

} // namespace

void ViewportResized()
{
    // A form may go while another hears of it.
    for (WebFormPart* form : std::vector<WebFormPart*>(Forms().begin(), Forms().end())) {
        if (Forms().count(form))
            form->ViewportResized();
    }
}

std::unique_ptr<IFormPart> WebWidgetset::CreateForm(TForm& form)
{
    return std::make_unique<WebFormPart>(form);
}

std::unique_ptr<IMenuPart> WebWidgetset::CreateMainMenu(TMainMenu& /*menu*/)
{
    return std::make_unique<WebMenuPart>();
}

} // namespace ui::web
