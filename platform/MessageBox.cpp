#include "MessageBox.h"

#include "Application.h"
#include "Button.h"
#include "Form.h"
#include "Frame.h"
#include "Label.h"
#include "Modality.h"

#include <algorithm>
#include <array>

namespace ui {

std::span<const TMessageButton> MessageButtons(TMsgButtons buttons)
{
    static constexpr TMessageButton yesNo[] { { mrYes, "&Ja" }, { mrNo, "&Nein" } };
    static constexpr TMessageButton ok[] { { mrOk, "OK" } };
    if (buttons == mbYesNo)
        return yesNo;
    return ok;
}

bool MessageBoxKeyDown(TMsgButtons buttons, IMessageBoxButtons& box, const TKeyDown& key)
{
    if (key.Shift & (ssCtrl | ssAlt))
        return false;
    const std::span<const TMessageButton> row = MessageButtons(buttons);
    switch (key.Key) {
    case vkReturn:
        box.Choose(row[box.FocusedButton()].Result);
        return true;
    case vkEscape:
        box.Choose(row.back().Result);
        return true;
    case vkTab:
    case vkLeft:
    case vkRight:
    case vkUp:
    case vkDown: {
        const bool forward
            = key.Key == vkRight || key.Key == vkDown || (key.Key == vkTab && !(key.Shift & ssShift));
        box.FocusButton(StepRound(std::ptrdiff_t(box.FocusedButton()), row.size(), forward));
        return true;
    }
    default:
        return false;
    }
}

bool MessageBoxKeyChar(TMsgButtons buttons, IMessageBoxButtons& box, const TKeyChar& key)
{
    if (key.Char > U' ' && !(key.Shift & ssCtrl)) {
        const char32_t letter = UpperCase(key.Char);
        for (const TMessageButton& button : MessageButtons(buttons)) {
            if (AcceleratorOf(button.Caption) == letter) {
                box.Choose(button.Result);
                return true;
            }
        }
    }
    return (key.Shift & ssAlt) && key.Char != U' ';
}

namespace {

// The length of the UTF-8 sequence that starts with this byte.
std::size_t SequenceLength(unsigned char lead)
{
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// The longest start of `word`, whole characters and at least one, that fits in `width`.
std::size_t FittingStart(std::string_view word, int width,
                         const std::function<int(std::string_view)>& textWidth)
{
    std::size_t fits = std::min(word.size(), SequenceLength(static_cast<unsigned char>(word[0])));
    for (std::size_t next = fits; next < word.size();) {
        next = std::min(word.size(), next + SequenceLength(static_cast<unsigned char>(word[next])));
        if (textWidth(word.substr(0, next)) > width)
            break;
        fits = next;
    }
    return fits;
}

} // namespace

std::vector<std::string> WrapParagraph(std::string_view paragraph, int width,
                                       const std::function<int(std::string_view)>& textWidth)
{
    std::vector<std::string> lines;
    std::string line;
    bool started = false; // a line holds at least one word
    std::size_t start = 0;
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos)
            end = paragraph.size();
        std::string_view word = paragraph.substr(start, end - start);
        start = end + 1;
        if (started && textWidth(line + ' ' + std::string(word)) <= width) {
            line += ' ';
            line += word;
            continue;
        }
        if (started)
            lines.push_back(std::move(line));
        // A word wider than the line is broken where it no longer fits.
        while (!word.empty() && textWidth(word) > width) {
            const std::size_t fits = FittingStart(word, width, textWidth);
            lines.emplace_back(word.substr(0, fits));
            word.remove_prefix(fits);
        }
        line = std::string(word);
        started = true;
    }
    lines.push_back(std::move(line));
    return lines;
}

TMessageLayout LayOutMessage(std::string_view title, std::string_view text, TMsgButtons buttons,
                             const TMessageMeasure& measure, scaling::TDesignScale scale)
{
    using namespace boxmeasure;
    const int margin = scale(Margin);
    const int buttonWidth = scale(ButtonWidth);
    const int buttonHeight = scale(ButtonHeight);
    const int gap = scale(ButtonGap);
    const int rest = 3 * margin + buttonHeight + measure.FrameHeight;

    std::vector<std::string_view> paragraphs;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        paragraphs.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    // As wide as the longest line; wrapped at 5/8, 6/8 or 7/8 of the work area, the first at
    // which the box fits in height.
    TMessageLayout layout;
    for (const int eighths : { 5, 6, 7 }) {
        layout.Lines.clear();
        for (const std::string_view paragraph : paragraphs) {
            for (std::string& line :
                 WrapParagraph(paragraph, measure.WorkArea.Width * eighths / 8, measure.TextWidth))
                layout.Lines.push_back(std::move(line));
        }
        if (rest + int(layout.Lines.size()) * measure.LineSpacing <= measure.WorkArea.Height)
            break;
    }
    int textWidth = 1;
    for (const std::string& line : layout.Lines)
        textWidth = std::max(textWidth, measure.TextWidth(line));
    const int textHeight = int(layout.Lines.size()) * measure.LineSpacing;

    const int count = int(MessageButtons(buttons).size());
    const int row = count * buttonWidth + (count - 1) * gap;
    const int caption = measure.TextWidth(title) + scale(CaptionRoom);
    layout.Width = std::max({ textWidth + 2 * margin, row + 2 * margin, caption });
    layout.Height = margin + textHeight + margin + buttonHeight + margin;
    layout.Text = { margin, margin, textWidth, textHeight };
    for (int place = 0, left = (layout.Width - row) / 2; place < count; ++place, left += buttonWidth + gap)
        layout.Buttons.push_back({ left, 2 * margin + textHeight, buttonWidth, buttonHeight });
    return layout;
}

namespace {

constexpr std::array<std::string_view, 2> ButtonNames { "Button1", "Button2" };
constexpr std::array<std::string_view, 2> AnswerNames { "Answer1", "Answer2" };

// The box's design: a label for the text and a button for each answer; the sizes come from the
// layout, once the parts can measure.
struct TMessageDesign {
    TMessageDesign(std::string_view title, TMsgButtons buttons, const TFont& font)
    {
        Form.Name = "MessageBox";
        Form.Caption = title;
        Form.BorderStyle = bsSingle;
        Form.BorderIcons = biSystemMenu;
        Form.Font = font;
        Form.Components.push_back({ .Name = "Text", .Kind = TKind::Label });
        int place = 0;
        for (const TMessageButton& button : MessageButtons(buttons)) {
            Form.Components.push_back({ .Name = ButtonNames[place],
                                        .Kind = TKind::Button,
                                        .Caption = button.Caption,
                                        .TabOrder = place,
                                        .OnClick = AnswerNames[place] });
            ++place;
        }
    }
    TFormDesign Form;
};

class TMessageForm final : private TMessageDesign, public TForm, public IMessageBoxButtons {
public:
    TMessageForm(std::string_view title, std::string_view text, TMsgButtons buttons, const TFont& font)
        : TMessageDesign(title, buttons, font)
        , TForm(Form, Handlers(this, buttons))
        , m_title(title)
        , m_text(text)
        , m_buttons(buttons)
    {
        Field(m_label, "Text");
        for (std::size_t place = 0; place < MessageButtons(buttons).size(); ++place) {
            TButton*& button = m_buttonControls.emplace_back();
            Field(button, ButtonNames[place]);
        }
    }

    // Made, laid out on the screen of the window it opens over, and told it is an alert.
    void Prepare(const IModalWindow* opener)
    {
        HandleNeeded();
        Part().MakeAlert(m_text);
        m_opener = dynamic_cast<const IFormPart*>(opener);
        LayOut();
        Centre();
    }

    // IMessageBoxButtons
    std::size_t FocusedButton() const override
    {
        for (std::size_t place = 0; place < m_buttonControls.size(); ++place) {
            if (m_buttonControls[place]->Focused())
                return place;
        }
        return 0;
    }
    void FocusButton(std::size_t place) override { m_buttonControls[place]->SetFocus(); }
    // The first answer wins. The box hides at once, as the classic box does: keys typed after
    // the answer wait until its run has returned (Modality.h), for what its caller opens next.
    void Choose(TModalResult result) override
    {
        if (ModalResult() != mrNone)
            return;
        SetModalResult(result);
        Hide();
    }

    // IInputWindow: the box's own keys, then the focused button's (Space).
    bool KeyDown(const TKeyDown& key) override { return MessageBoxKeyDown(m_buttons, *this, key); }
    bool KeyChar(const TKeyChar& key) override { return MessageBoxKeyChar(m_buttons, *this, key); }
    // The close box answers as the last button.
    void CloseRequest() override { Choose(MessageButtons(m_buttons).back().Result); }
    bool AltAloneEntersMenu() const override { return false; }

    // The size it would have at that density: laid out with its font at that density's height.
    TPoint SizeAtDensity(const TScreenDensity& density) const override
    {
        const scaling::TDesignScale scale = scaling::DesignScale(density);
        const TFont& font = Form.Font;
        m_label->SetFont(font, scale(font.Height));
        const TPoint size = SizeOf(LayoutAt(scale), scale);
        m_label->SetFont(font, DesignScale()(font.Height));
        return size;
    }

    void WorkAreaChanged() override
    {
        if (!Visible())
            return;
        LayOut();
        Centre();
    }

protected:
    void ApplyVisible() override
    {
        TForm::ApplyVisible();
        if (Visible())
            Part().SoundAlert(m_buttons);
    }

    // Laid out anew; centred anew while it is not on the screen yet (scaled for its screen as it shows).
    void Rescaled() override
    {
        LayOut();
        if (!Part().Shown())
            Centre();
    }

private:
    static THandlers Handlers(TMessageForm* box, TMsgButtons buttons)
    {
        THandlers handlers;
        std::size_t place = 0;
        for (const TMessageButton& button : MessageButtons(buttons))
            handlers[AnswerNames[place++]]
                = TNotifyEvent([box, result = button.Result] { box->Choose(result); });
        return handlers;
    }

    IFormPart& Part() const { return *static_cast<IFormPart*>(TControl::Part()); }

    // Its screen's: the opener's until it shows, its own afterwards.
    TRect WorkArea() const { return (m_opener && !Part().Shown() ? m_opener : &Part())->WorkArea(); }

    // The layout at a scale, measured in the label's font as it is now.
    TMessageLayout LayoutAt(scaling::TDesignScale scale) const
    {
        const TInsets frame = ClassicFrame(bsSingle, scale);
        const TMessageMeasure measure {
            .TextWidth = [this](std::string_view line) { return m_label->TextWidth(line); },
            .LineSpacing = m_label->LineSpacing(),
            .WorkArea = WorkArea(),
            .FrameHeight = frame.Top + frame.Bottom,
        };
        return LayOutMessage(m_title, m_text, m_buttons, measure, scale);
    }

    // The window's size for a layout: the program's own frame, where it draws one, lies inside.
    TPoint SizeOf(const TMessageLayout& layout, scaling::TDesignScale scale) const
    {
        const TInsets own = CurrentWidgetset().DrawsOwnFrames() ? ClassicFrame(bsSingle, scale) : TInsets {};
        return { layout.Width + own.Left + own.Right, layout.Height + own.Top + own.Bottom };
    }

    void LayOut()
    {
        const TMessageLayout layout = LayoutAt(DesignScale());
        std::string lines;
        for (const std::string& line : layout.Lines)
            lines += (lines.empty() ? "" : "\n") + line;
        m_label->SetCaption(lines);
        m_label->SetBounds(layout.Text.Left, layout.Text.Top, layout.Text.Width, layout.Text.Height);
        for (std::size_t place = 0; place < m_buttonControls.size(); ++place) {
            const TRect& bounds = layout.Buttons[place];
            m_buttonControls[place]->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
        }
        const TPoint size = SizeOf(layout, DesignScale());
        SetBounds(Left(), Top(), size.X, size.Y);
        KeepFixedSize();
    }

    // Centred on the work area, with its frame: the program's own lies inside the window; the
    // system's lies outside it.
    void Centre()
    {
        const TInsets frame = CurrentWidgetset().DrawsOwnFrames()
            ? TInsets {}
            : Part().SystemFrame().value_or(ClassicFrame(bsSingle, scaling::TDesignScale {}));
        const int outerWidth = Width() + frame.Left + frame.Right;
        const int outerHeight = Height() + frame.Top + frame.Bottom;
        const TRect area = WorkArea();
        SetBounds(area.Left + std::max(0, (area.Width - outerWidth) / 2),
                  area.Top + std::max(0, (area.Height - outerHeight) / 2), Width(), Height());
    }

    std::string m_title;
    std::string m_text;
    TMsgButtons m_buttons;
    TLabel* m_label { nullptr };
    std::vector<TButton*> m_buttonControls;
    const IFormPart* m_opener { nullptr };
};

} // namespace

TModalResult RunMessageBox(TApplication& application, std::string_view text, TMsgButtons buttons)
{
    TMessageForm box(application.Title(), text, buttons, application.Widgetset().MessageFont());
    box.Prepare(application.ModalRuns().Opener());
    const TModalResult result = box.ShowModal();
    return result == mrNone ? mrCancel : result;
}

} // namespace ui
