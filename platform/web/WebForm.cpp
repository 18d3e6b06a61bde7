// A form's window on the page and its menu bar: the page's events handed to the form as its own
// calls. The window is a <section> at the form's bounds, its classic frame drawn inside at the
// layer's sizes (Frame.h); the menu bar lies below the caption, the client area below that.

#include "WebInput.h"
#include "WebParts.h"
#include "WebWidgetset.h"

#include "platform/Form.h"
#include "platform/Frame.h"
#include "platform/Menu.h"
#include "platform/Scaling.h"

#include <algorithm>
#include <memory>
#include <optional>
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

// The density the page shows its windows at (WebWidgetset::ScreenDensity).
int g_density = 96;

// The height a menu bar takes at 96 dpi, counted before it is measured.
constexpr int MenuBarHeight = 19;

// What a form needs of the page to show whole, in the 96-dpi pixels of its design: its size, or,
// for a maximised window, the frame, the menu bar and the controls that the design places (the
// aligned ones take the window's size, whatever it is). Counted from the form's numbers as they
// stand when its part is made: nothing of the form may be asked that needs its parts.
TPoint NeedOf(const TForm& form)
{
    const scaling::TDesignScale scale = form.DesignScale();
    const auto at96
        = [&scale](int value) { return (value * scale.Denominator + scale.Numerator - 1) / scale.Numerator; };
    if (form.WindowState() != wsMaximized)
        return { at96(form.Width()), at96(form.Height()) };
    int right = 0;
    int bottom = 0;
    for (const TControl* control : form.Controls()) {
        if (control->Align() != alNone)
            continue;
        right = std::max(right, control->Left() + control->Width());
        bottom = std::max(bottom, control->Top() + control->Height());
    }
    const TInsets frame = ClassicFrame(form.BorderStyle(), {}, true);
    return { frame.Left + at96(right) + frame.Right,
             frame.Top + (form.Menu() ? MenuBarHeight : 0) + at96(bottom) + frame.Bottom };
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

    // What the window needs of the page at 96 dpi; a message box lays itself out to the page.
    std::optional<TPoint> Need() const
    {
        if (m_alert)
            return std::nullopt;
        return m_need;
    }
    // The page shows its windows at another density: the form scales its design anew, and the
    // frame follows.
    void DensityChanged(int density)
    {
        m_form.DensityChanged({ .FontDpi = density });
        const scaling::TDesignScale scale = m_form.DesignScale();
        m_frame = ClassicFrame(m_form.BorderStyle(), scale, m_form.WindowState() == wsMaximized);
        SetStyle(Element(), "--scale", std::to_string(double(scale.Numerator) / scale.Denominator));
        DrawFrame(m_frame);
        PlaceClient();
    }

    // WebWindow
    const IModalWindow& Modal() const override { return *this; }
    // A dialog whose keys leave Escape alone: no message box, no window that previews keys.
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
        KeepInside(false);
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
        m_alert = true;
        Element().call<void>("setAttribute", val("role"), val("alertdialog"));
        val label = m_client.call<val>("querySelector", val(".label"));
        if (label.isNull())
            return;
        const std::string id = "alert-text-" + std::to_string(++alerts);
        label.set("id", id);
        Element().call<void>("setAttribute", val("aria-describedby"), val(id));
    }

    // IModalWindow
    // Run modally: above the windows that are not, and the one window that assistive
    // technology reaches (WebWindow::SetRunModally).
    void BeginModal(const IModalWindow* /*opener*/) override { SetRunModally(true); }
    void EndModal() override
    {
        Hide();
        SetRunModally(false);
    }
    bool Shown() const override { return Visible(); }
    void Activate() override { WebWindow::Activate(); }

    void BarPlaced(const TRect& bounds, const val& bar)
    {
        m_barHeight = bounds.Height;
        Place(bar, bounds);
        PlaceClient();
    }

    // A maximised window covers the viewport at any size; another stays inside it, centred
    // anew where it was centred.
    void ViewportResized()
    {
        if (m_covers)
            CoverWorkArea();
        m_form.WorkAreaChanged();
        KeepInside(true);
    }

private:
    void KeepInside(bool centreAgain)
    {
        if (m_covers || m_alert)
            return;
        const TRect page = WebWidgetset::Viewport();
        const int width = m_form.Width();
        const int height = m_form.Height();
        int left = std::clamp(m_form.Left(), 0, std::max(0, page.Width - width));
        int top = std::clamp(m_form.Top(), 0, std::max(0, page.Height - height));
        if (centreAgain && m_form.Position() == poScreenCenter) {
            left = std::max(0, (page.Width - width) / 2);
            top = std::max(0, (page.Height - height) / 2);
        }
        if (left != m_form.Left() || top != m_form.Top())
            m_form.SetBounds(left, top, width, height);
    }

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
    TPoint m_need { NeedOf(m_form) };
    int m_barHeight { 0 };
    bool m_covers { false };
    bool m_alert { false };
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

    // A command of the bar is chosen with Alt and its letter.
    void SetCaption(std::string_view caption) override
    {
        SetCaptionText(Element(), caption);
        SetKeyShortcut(Element(), caption);
    }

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
        m_bar.call<void>("setAttribute", val("aria-label"), val(std::string("Menüleiste")));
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

// The density at which every window fits the page: the design's own, or less where the page is
// narrower or lower than a window needs (a few pixels spare for the rounding of each number).
int FittingDensity()
{
    constexpr int spare = 4;
    const TRect page = WebWidgetset::Viewport();
    int density = 96;
    for (const WebFormPart* form : Forms()) {
        if (const std::optional<TPoint> need = form->Need()) {
            density = std::min(density, page.Width * 96 / (need->X + spare));
            density = std::min(density, page.Height * 96 / (need->Y + spare));
        }
    }
    return std::max(density, 24);
}

void FitDensity()
{
    const int density = FittingDensity();
    if (density == g_density)
        return;
    g_density = density;
    for (WebFormPart* form : std::vector<WebFormPart*>(Forms().begin(), Forms().end())) {
        if (Forms().count(form))
            form->DensityChanged(density);
    }
}

} // namespace

int PageDensity()
{
    return g_density;
}

void ViewportResized()
{
    FitDensity();
    // A form may go while another hears of it.
    for (WebFormPart* form : std::vector<WebFormPart*>(Forms().begin(), Forms().end())) {
        if (Forms().count(form))
            form->ViewportResized();
    }
}

// A new window may need more than the page has: every window, the new one too, is scaled to fit.
std::unique_ptr<IFormPart> WebWidgetset::CreateForm(TForm& form)
{
    auto part = std::make_unique<WebFormPart>(form);
    FitDensity();
    return part;
}

std::unique_ptr<IMenuPart> WebWidgetset::CreateMainMenu(TMainMenu& /*menu*/)
{
    return std::make_unique<WebMenuPart>();
}

} // namespace ui::web
