// The message box on the page: a window of its own with a text and German buttons, its text area
// as wide as the layer's width rule says (platform/MessageBox.h), centred in the viewport, over
// every other window.

#include "WebInput.h"
#include "WebParts.h"
#include "WebWidgetset.h"

#include "platform/Frame.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "platform/Scaling.h"

#include <algorithm>
#include <vector>

namespace ui::web {

namespace {

using namespace boxmeasure;

// Declared ahead because BoxButton refers to the box. The button members that call Choose are
// defined after the box's class, where it is complete.
class WebMessageBoxPart;

// One answer of the box. A pointer release over it and an activation without the pointer both end
// in the box's Choose. The box owns its buttons, so the reference to it stays valid as long as
// they live.
class BoxButton final : public WebNode {
public:
    BoxButton(WebMessageBoxPart& box, const TMessageButton& button, const val& parent, WebWindow* window);

    TModalResult Result() const { return m_result; }

    TPress PressKind() const override { return PressButton; }
    void Press() override;
    void Release(bool over) override;
    void Activated() override;
    void FocusShown(bool focused) override { ToggleClass(Element(), "focused", focused); }

private:
    WebMessageBoxPart& m_box;
    TModalResult m_result;
};

// The close box in the title bar: the user's close request, which the box answers as its last
// button (as Escape does).
class CloseBox final : public WebNode {
public:
    CloseBox(const val& caption, WebWindow* window)
        : WebNode(NewElement("div", "close-box"), window)
    {
        Element().call<void>("setAttribute", val("aria-hidden"), val("true"));
        caption.call<void>("appendChild", Element());
    }

    TPress PressKind() const override { return PressButton; }
    // This makes InputGuard::Activation send a close request instead of calling Activated.
    bool ClosesWindow() const override { return true; }
    // The box is not closed here: the request goes to the layer, which decides. The pressed look
    // is taken back first, so nothing of this object is touched after the request.
    void Release(bool over) override
    {
        ShowPressed(false);
        if (over && Window())
            CloseRequested(*Window());
    }
};

// One object is the page's window, the modal window the layer runs, and the list of buttons it
// steers by place. SetTextWidth must come before Show, which lays everything out from the stored
// width; without it the text area is 0 wide. The answer arrives through Choose, which keeps the
// result and calls m_answered.
class WebMessageBoxPart final : public IMessageBoxPart, public IMessageBoxButtons, public WebWindow {
public:
    // ClassicFrame reads m_scale in this list, so m_scale must stay declared before m_frame.
    WebMessageBoxPart(std::string_view title, std::string_view text, TMsgButtons buttons,
                      std::function<void()> answered)
        : WebWindow(NewElement("section", "window box"), nullptr)
        , m_answered(std::move(answered))
        , m_scale(scaling::DesignScale())
        , m_frame(ClassicFrame(bsSingle, m_scale))
        , m_client(NewElement("div", "client"))
        , m_text(NewElement("div", "text"))
        , m_title(title)
    {
        SetCaption(title);
        Element().call<void>("setAttribute", val("aria-modal"), val("true"));
        Element().call<void>("appendChild", m_client);
        // The same font string styles the window and is measured by TextWidth in Wrap and Show, so
        // measured and drawn widths agree.
        m_font = CssFont({ .Name = "Tahoma", .Height = 11 }, m_scale(11));
        SetStyle(Element(), "font", m_font);
        SetStyle(m_text, "line-height", Pixels(LineSpacing()));
        m_text.set("textContent", val(std::string(text)));
        m_client.call<void>("appendChild", m_text);
        // The order of MessageButtons becomes the place that FocusedButton, FocusButton and
        // ShowPushed count by, and the order from left to right.
        for (const TMessageButton& button : MessageButtons(buttons))
            m_buttons.push_back(std::make_unique<BoxButton>(*this, button, m_client, this));
        m_closeBox = std::make_unique<CloseBox>(Caption(), this);
        DrawFrame(m_frame);
    }

    ~WebMessageBoxPart() override
    {
        // Each part takes its element off the page and its entry out of the node map while the
        // window still exists.
        m_closeBox.reset();
        m_buttons.clear();
    }

    // WebWindow
    const IModalWindow& Modal() const override { return *this; }

    // IMessageBoxButtons: the layer routes the box's keys (MessageBoxKeyDown) and Space.
    std::size_t FocusedButton() const override
    {
        for (std::size_t place = 0; place < m_buttons.size(); ++place) {
            if (m_buttons[place].get() == Focus())
                return place;
        }
        // No button has the focus, as before Show gives it to one: the first stands in.
        return 0;
    }
    // The place must be below the number of buttons.
    void FocusButton(std::size_t place) override { SetFocus(m_buttons[place].get()); }
    void ShowPushed(std::size_t place, bool pushed) override
    {
        if (place < m_buttons.size())
            m_buttons[place]->ShowPushed(pushed);
    }

    // IMessageBoxPart
    TMessageBoxMetrics Metrics() const override
    {
        // All of the window's height but the text: margins above the text, between text and
        // buttons and below the buttons, one row of buttons, and the frame. It must match the
        // height Show computes.
        const int rest = m_scale(Margin) * 3 + m_scale(ButtonHeight) + m_frame.Top + m_frame.Bottom;
        return { WebWidgetset::Viewport(), rest, LineSpacing() };
    }

    // Greedy wrapping at spaces, as the page wraps the text.
    TTextExtent Wrap(std::string_view paragraph, double width) const override
    {
        TTextExtent extent { 0, 0 };
        std::string line;
        std::size_t start = 0;
        // The end itself is included, so an empty paragraph still passes once and counts as one
        // line.
        while (start <= paragraph.size()) {
            std::size_t end = paragraph.find(' ', start);
            if (end == std::string_view::npos)
                end = paragraph.size();
            const std::string word(paragraph.substr(start, end - start));
            const std::string longer = line.empty() ? word : line + ' ' + word;
            // A word too wide by itself stays whole on its line, so Widest can exceed the width.
            // With width 100, a space of 5 and words of 60, 30 and 50, the first two make 95 and
            // fit; the third would make 150, so the result is Widest 95 and 2 lines.
            if (!line.empty() && TextWidth(m_font, longer) > width) {
                extent.Widest = std::max(extent.Widest, TextWidth(m_font, line));
                ++extent.Lines;
                line = word;
            } else {
                line = longer;
            }
            start = end + 1;
        }
        extent.Widest = std::max(extent.Widest, TextWidth(m_font, line));
        ++extent.Lines;
        return extent;
    }

    void SetTextWidth(int width, bool wraps) override
    {
        m_textWidth = width;
        // Both values keep the text's own spaces and line breaks; only pre-wrap also breaks at the
        // width.
        SetStyle(m_text, "white-space", wraps ? "pre-wrap" : "pre");
    }

    void Show() override
    {
        const int margin = m_scale(Margin);
        const int buttonWidth = m_scale(ButtonWidth);
        const int buttonHeight = m_scale(ButtonHeight);
        const int gap = m_scale(ButtonGap);
        const auto count = int(m_buttons.size());
        // There is one gap fewer than buttons: three of 75 with gaps of 6 take 237.
        const int row = count * buttonWidth + (count - 1) * gap;
        const int caption = TextWidth("bold " + m_font, m_title) + m_scale(CaptionRoom);

        // Shown before measuring, since an element that is not displayed reports a height of 0.
        WebWindow::SetVisible(true);
        Place(m_text, { margin, margin, m_textWidth, 0 });
        // Place has just set a height of 0; taking it off lets the browser find the height the
        // text needs at this width.
        SetStyle(m_text, "height", "");
        const int textHeight = m_text["offsetHeight"].as<int>();
        const int width = std::max({ m_textWidth + 2 * margin, row + 2 * margin, caption });
        const int height = margin + textHeight + margin + buttonHeight + margin;
        int left = (width - row) / 2;
        for (const auto& button : m_buttons) {
            Place(button->Element(), { left, margin + textHeight + margin, buttonWidth, buttonHeight });
            left += buttonWidth + gap;
        }
        const int outerWidth = width + m_frame.Left + m_frame.Right;
        const int outerHeight = height + m_frame.Top + m_frame.Bottom;
        const TRect area = WebWidgetset::Viewport();
        // A box larger than the viewport starts at its top left corner: 500 in an area of 400
        // would give -50, which becomes 0.
        Place(Element(),
              { area.Left + std::max(0, (area.Width - outerWidth) / 2),
                area.Top + std::max(0, (area.Height - outerHeight) / 2), outerWidth, outerHeight });
        Place(m_client, { m_frame.Left, m_frame.Top, width, height });
        // Set before Activate, so the page's focus goes straight to the first button. The box
        // needs at least one.
        SetFocus(m_buttons.front().get());
        Activate();
        PlaceChangedUnderPointer();
    }

    TModalResult Result() const override { return m_result; }

    // IModalWindow
    void BeginModal(const IModalWindow* /*opener*/) override { ModalWindowState::Begin(*this); }
    void EndModal() override
    {
        // The run ends first; then the layer's reports hear that the box is gone from under the
        // pointer.
        ModalWindowState::End(*this);
        HiddenUnderPointer();
    }
    bool Shown() const override { return Visible(); }
    void Activate() override { WebWindow::Activate(); }

    // Only the first answer counts. The result is stored before the call, so m_answered can
    // already read it through Result, and no member is used after it.
    void Choose(TModalResult result) override
    {
        if (m_result != mrNone)
            return;
        m_result = result;
        m_answered();
    }

private:
    int LineSpacing() const { return m_scale(scaling::DesignTextHeight); }

    std::function<void()> m_answered;
    scaling::TDesignScale m_scale;
    TInsets m_frame;
    val m_client;
    val m_text;
    std::string m_title;
    std::string m_font;
    std::vector<std::unique_ptr<BoxButton>> m_buttons;
    std::unique_ptr<CloseBox> m_closeBox;
    TModalResult m_result { mrNone };
    int m_textWidth { 0 };
};

BoxButton::BoxButton(WebMessageBoxPart& box, const TMessageButton& button, const val& parent,
                     WebWindow* window)
    : WebNode(NewElement("button"), window)
    , m_box(box)
    , m_result(button.Result)
{
    Element().set("type", val("button"));
    // Keeps the button out of the browser's own Tab order, since the layer moves the focus among
    // the buttons.
    Element().set("tabIndex", -1);
    SetCaptionText(Element(), button.Caption);
    parent.call<void>("appendChild", Element());
}

void BoxButton::Press()
{
    if (Window())
        Window()->SetFocus(this);
    ShowPressed(true);
}

// A release elsewhere or a cancelled pointer comes with over false and chooses nothing.
void BoxButton::Release(bool over)
{
    ShowPressed(false);
    if (over)
        m_box.Choose(m_result);
}

void BoxButton::Activated()
{
    m_box.Choose(m_result);
}

} // namespace

// The caller owns the box; its window is on the page, hidden, until Show.
std::unique_ptr<IMessageBoxPart> WebWidgetset::CreateMessageBox(std::string_view title, std::string_view text,
                                                                TMsgButtons buttons,
                                                                std::function<void()> answered)
{
    return std::make_unique<WebMessageBoxPart>(title, text, buttons, std::move(answered));
}

} // namespace ui::web
