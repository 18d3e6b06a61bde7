#include "MessageBox.h"

#include "Input.h"
#include "Modality.h"
#include "ScopeExit.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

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

TMessageTextLayout LayOutMessageText(std::string_view text, const IMessageBoxPart& box)
{
    std::vector<std::string_view> paragraphs;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        paragraphs.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    const TMessageBoxMetrics metrics = box.Metrics();
    int lines = 0;
    int widest = 0;
    for (const int eighths : { 5, 6, 7 }) {
        lines = 0;
        widest = 0;
        for (const std::string_view paragraph : paragraphs) {
            const TTextExtent extent = box.Wrap(paragraph, metrics.WorkArea.Width * eighths / 8.0);
            lines += extent.Lines;
            widest = std::max(widest, extent.Widest);
        }
        if (metrics.Rest + lines * metrics.LineSpacing <= metrics.WorkArea.Height)
            break;
    }
    return { std::max(1, widest), lines > int(paragraphs.size()) };
}

namespace {

// The box as the input funnel sees it: its keys, Space on its focused button, its close box.
class TMessageBoxInput final : public IInputWindow {
public:
    TMessageBoxInput(TMsgButtons buttons, IMessageBoxButtons& box)
        : m_buttons(buttons)
        , m_box(box)
    {
    }

    bool KeyDown(const TKeyDown& key) override { return MessageBoxKeyDown(m_buttons, m_box, key); }
    bool KeyChar(const TKeyChar& key) override { return MessageBoxKeyChar(m_buttons, m_box, key); }
    bool PushFocusedButton() override
    {
        m_pushed = m_box.FocusedButton();
        m_box.ShowPushed(*m_pushed, true);
        return true;
    }
    void ReleasePushedButton(bool click) override
    {
        if (!m_pushed)
            return;
        const std::size_t pushed = *m_pushed;
        m_pushed.reset();
        m_box.ShowPushed(pushed, false);
        if (click && pushed == m_box.FocusedButton())
            m_box.Choose(MessageButtons(m_buttons)[pushed].Result);
    }
    // The close box answers as the last button.
    void CloseRequest() override { m_box.Choose(MessageButtons(m_buttons).back().Result); }

private:
    TMsgButtons m_buttons;
    IMessageBoxButtons& m_box;
    std::optional<std::size_t> m_pushed;
};

} // namespace

TModalResult RunMessageBox(TWidgetset& widgetset, TModalRuns& runs, TInput* input, std::string_view title,
                           std::string_view text, TMsgButtons buttons)
{
    IMessageBoxPart* answeredBox = nullptr;
    const auto answered = [&] {
        if (answeredBox)
            runs.End(*answeredBox);
    };
    const std::unique_ptr<IMessageBoxPart> box = widgetset.CreateMessageBox(title, text, buttons, answered);
    answeredBox = box.get();
    const TMessageTextLayout layout = LayOutMessageText(text, *box);
    box->SetTextWidth(layout.Width, layout.Wraps);

    std::optional<TMessageBoxInput> keys;
    if (auto* boxButtons = dynamic_cast<IMessageBoxButtons*>(box.get()); boxButtons && input) {
        keys.emplace(buttons, *boxButtons);
        input->Attach(*box, *keys);
    }
    const TScopeExit detach([&] {
        if (keys)
            input->Detach(*box);
    });

    if (!runs.Run(*box, [&] { box->Show(); }))
        return mrCancel; // ended by termination
    const TModalResult result = box->Result();
    return result == mrNone ? mrCancel : result;
}

} // namespace ui
