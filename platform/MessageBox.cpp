#include "MessageBox.h"

#include "Application.h"
#include "Modality.h"

#include <algorithm>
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

TModalResult RunMessageBox(std::string_view title, std::string_view text, TMsgButtons buttons)
{
    TModalRuns& runs = Application->ModalRuns();
    IMessageBoxPart* answeredBox = nullptr;
    const auto answered = [&] {
        if (answeredBox)
            runs.End(*answeredBox);
    };
    const std::unique_ptr<IMessageBoxPart> box
        = Application->Widgetset().CreateMessageBox(title, text, buttons, answered);
    answeredBox = box.get();
    const TMessageTextLayout layout = LayOutMessageText(text, *box);
    box->SetTextWidth(layout.Width, layout.Wraps);

    if (!runs.Run(*box, [&] { box->Show(); }))
        return mrCancel; // ended by termination
    const TModalResult result = box->Result();
    return result == mrNone ? mrCancel : result;
}

} // namespace ui
