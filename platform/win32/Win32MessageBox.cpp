// The message box in Win32: a window of the layer's own with a text and German buttons, its
// text area as wide as the layer's width rule says (platform/MessageBox.h), centred on the
// screen, owned by the window that opened it. The system's MessageBox speaks the system's
// language.

#include "Win32Parts.h"
#include "Win32Widgetset.h"

#include "platform/Input.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "platform/Scaling.h"

#include <algorithm>
#include <vector>

namespace ui::win32 {

namespace {

using namespace boxmeasure;

constexpr DWORD BoxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

class Win32MessageBoxPart;

class BoxButton final : public Win32Window {
public:
    BoxButton(Win32MessageBoxPart& box, const TMessageButton& button, HWND parent, HFONT font);
    TModalResult Result() const { return m_result; }
    void Command(WORD code) override;

private:
    Win32MessageBoxPart& m_box;
    TModalResult m_result;
};

class BoxText final : public Win32Window {
public:
    BoxText(const std::wstring& text, HWND parent, HFONT font)
    {
        CreateOfClass(L"STATIC", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, parent, text);
        SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
};

class Win32MessageBoxPart final : public IMessageBoxPart, public IMessageBoxButtons, public Win32Window {
public:
    Win32MessageBoxPart(std::string_view title, std::string_view text, TMsgButtons buttons,
                        std::function<void()> answered)
        : m_text(Wide(text))
        , m_answered(std::move(answered))
    {
        // Owned by its opener once its run begins.
        Create(BoxStyle, WS_EX_DLGMODALFRAME, nullptr, Wide(title));
        // Scaled by the density of the monitor it is on, its fonts the system's at that density.
        SetDensity(WindowDpi(Handle()));
        m_label = std::make_unique<BoxText>(m_text, Handle(), m_fonts->Text);
        for (const TMessageButton& button : MessageButtons(buttons))
            m_buttons.push_back(std::make_unique<BoxButton>(*this, button, Handle(), m_fonts->Text));
        m_title = Wide(title);
        RegisterModal(*this, Handle());
    }

    ~Win32MessageBoxPart() override
    {
        UnregisterModal(*this);
        m_buttons.clear();
        m_label.reset();
        DestroyWindow(Handle());
    }

    TMessageBoxMetrics Metrics() const override
    {
        RECT frame { 0, 0, 100, 100 };
        AdjustForDpi(frame, BoxStyle, false, WS_EX_DLGMODALFRAME, m_dpi);
        const int rest = m_scale(Margin) * 3 + m_scale(ButtonHeight) + (frame.bottom - frame.top - 100);
        const RECT area = Monitor().rcWork;
        return { { area.left, area.top, area.right - area.left, area.bottom - area.top },
                 rest,
                 LineSpacing() };
    }

    // Greedy wrapping at spaces, as the system's own text drawing wraps.
    TTextExtent Wrap(std::string_view paragraph, double width) const override
    {
        const std::wstring text = Wide(paragraph);
        const TextMeasure measure(m_fonts->Text);
        const auto widthOf = [&measure](const std::wstring& line) { return measure.Width(line); };
        TTextExtent extent { 0, 0 };
        std::wstring line;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find(L' ', start);
            if (end == std::wstring::npos)
                end = text.size();
            const std::wstring word = text.substr(start, end - start);
            const std::wstring longer = line.empty() ? word : line + L' ' + word;
            if (!line.empty() && widthOf(longer) > width) {
                extent.Widest = std::max(extent.Widest, widthOf(line));
                ++extent.Lines;
                line = word;
            } else {
                line = longer;
            }
            start = end + 1;
        }
        extent.Widest = std::max(extent.Widest, widthOf(line));
        ++extent.Lines;
        return extent;
    }

    void SetTextWidth(int width, bool wraps) override
    {
        m_textWidth = width;
        m_wraps = wraps;
    }

    void Show() override
    {
        // Its monitor's density may have changed since it was made.
        if (const int dpi = WindowDpi(Handle()); dpi != m_dpi) {
            m_textWidth = MulDiv(m_textWidth, dpi, m_dpi);
            SetDensity(dpi);
        }
        const SIZE size = Arrange(Measure(*m_fonts, m_scale, m_textWidth));
        const RECT area = Monitor().rcWork;
        SetWindowPos(Handle(), nullptr, area.left + (area.right - area.left - size.cx) / 2,
                     area.top + (area.bottom - area.top - size.cy) / 2, size.cx, size.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(Handle(), SW_SHOW);
        SetForegroundWindow(Handle());
        SetActiveWindow(Handle());
        GiveFocus(m_buttons.front()->Handle());
        m_modal.Shown();
    }

    TModalResult Result() const override { return m_result; }

    void BeginModal(const IModalWindow* opener) override { m_modal.Begin(Handle(), WindowOf(opener)); }
    void EndModal() override { m_modal.End(Handle()); }
    void Activate() override { win32::Activate(Handle()); }
    bool Shown() const override { return IsWindowVisible(Handle()); }

    void Choose(TModalResult result) override
    {
        if (m_result != mrNone)
            return;
        m_result = result;
        m_answered();
    }

    std::size_t FocusedButton() const override
    {
        HWND focused = FocusedControlIn(Handle());
        for (std::size_t place = 0; place < m_buttons.size(); ++place) {
            if (m_buttons[place]->Handle() == focused)
                return place;
        }
        return 0;
    }
    void FocusButton(std::size_t place) override { GiveFocus(m_buttons[place]->Handle()); }
    void ShowPushed(std::size_t place, bool pushed) override
    {
        SendMessageW(m_buttons[place]->Handle(), BM_SETSTATE, pushed, 0);
    }

protected:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        // The close box, Alt+F4 and the window manager close for the user; a WM_CLOSE of no
        // SC_CLOSE of the box's own comes from another program. The layer answers either.
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                RequestClose(TCloseSource::User);
                return 0;
            }
            break;
        case WM_CLOSE:
            RequestClose(TCloseSource::Program);
            return 0;
        case WM_ACTIVATE:
            WindowActivated(Handle(), LOWORD(wParam) != WA_INACTIVE);
            return 0;
        case WM_GETDPISCALEDSIZE: {
            // The size the box wants at the new density, before the system suggests its place.
            const int dpi = int(wParam);
            const Fonts fonts(dpi);
            const Layout layout
                = Measure(fonts, scaling::DesignScale({ dpi }), MulDiv(m_textWidth, dpi, m_dpi));
            *reinterpret_cast<SIZE*>(lParam) = OuterSize(layout, dpi);
            return TRUE;
        }
        case WM_DPICHANGED: {
            // Moved to a monitor of another density: fonts and measures anew, at the place and
            // size the system suggests.
            const RECT place = *reinterpret_cast<const RECT*>(lParam);
            const int dpi = int(LOWORD(wParam));
            m_textWidth = MulDiv(m_textWidth, dpi, m_dpi);
            SetDensity(dpi);
            Arrange(Measure(*m_fonts, m_scale, m_textWidth));
            SetWindowPos(Handle(), nullptr, place.left, place.top, place.right - place.left,
                         place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
            InvalidateRect(Handle(), nullptr, TRUE);
            return 0;
        }
        default:
            break;
        }
        return Win32Window::Message(message, wParam, lParam);
    }

private:
    void RequestClose(TCloseSource source)
    {
        if (TInput* input = LayerInput())
            input->CloseRequest(this, source);
    }

    MONITORINFO Monitor() const { return MonitorOf(Handle()); }

    int LineSpacing() const
    {
        TEXTMETRICW metrics {};
        GetTextMetricsW(TextMeasure(m_fonts->Text).Dc(), &metrics);
        return metrics.tmHeight + metrics.tmExternalLeading;
    }

    // The system's fonts for boxes and captions at a density.
    struct Fonts {
        explicit Fonts(int dpi)
        {
            const NONCLIENTMETRICSW metrics = NonClientMetrics(dpi);
            Text = CreateFontIndirectW(&metrics.lfMessageFont);
            Caption = CreateFontIndirectW(&metrics.lfCaptionFont);
        }
        Fonts(const Fonts&) = delete;
        Fonts& operator=(const Fonts&) = delete;
        ~Fonts()
        {
            DeleteObject(Text);
            DeleteObject(Caption);
        }
        HFONT Text;
        HFONT Caption;
    };

    // Where the text and the buttons go, and the client area's size.
    struct Layout {
        RECT Text; // left, top, width, height
        int ButtonsLeft, ButtonsTop, ButtonWidth, ButtonHeight, Gap;
        int Width, Height;
    };

    Layout Measure(const Fonts& fonts, const scaling::TDesignScale& scale, int textWidth) const
    {
        const int margin = scale(Margin);
        Layout layout {};
        layout.ButtonWidth = scale(ButtonWidth);
        layout.ButtonHeight = scale(ButtonHeight);
        layout.Gap = scale(ButtonGap);
        // The text's height at its width, as the label draws it.
        RECT text { 0, 0, std::max(1, textWidth), 0 };
        DrawTextW(TextMeasure(fonts.Text).Dc(), m_text.c_str(), int(m_text.size()), &text,
                  DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (m_wraps ? DT_WORDBREAK : 0));
        const int width = std::max(int(text.right), textWidth);
        const int height = text.bottom;

        const auto count = int(m_buttons.size());
        const int row = count * layout.ButtonWidth + (count - 1) * layout.Gap;
        const int caption = TextMeasure(fonts.Caption).Width(m_title) + scale(CaptionRoom);
        layout.Width = std::max({ width + 2 * margin, row + 2 * margin, caption });
        layout.Height = margin + height + margin + layout.ButtonHeight + margin;
        layout.Text = { margin, margin, width, height };
        layout.ButtonsLeft = (layout.Width - row) / 2;
        layout.ButtonsTop = margin + height + margin;
        return layout;
    }

    static SIZE OuterSize(const Layout& layout, int dpi)
    {
        RECT outer { 0, 0, layout.Width, layout.Height };
        AdjustForDpi(outer, BoxStyle, false, WS_EX_DLGMODALFRAME, dpi);
        return { outer.right - outer.left, outer.bottom - outer.top };
    }

    // Puts the text and the buttons in place; the box's outer size.
    SIZE Arrange(const Layout& layout)
    {
        MoveWindow(m_label->Handle(), layout.Text.left, layout.Text.top, layout.Text.right,
                   layout.Text.bottom, FALSE);
        int left = layout.ButtonsLeft;
        for (const auto& button : m_buttons) {
            MoveWindow(button->Handle(), left, layout.ButtonsTop, layout.ButtonWidth, layout.ButtonHeight,
                       FALSE);
            left += layout.ButtonWidth + layout.Gap;
        }
        return OuterSize(layout, m_dpi);
    }

    // The box's density: its measures' scale and its fonts, given to the text and the buttons.
    void SetDensity(int dpi)
    {
        m_dpi = dpi;
        m_scale = scaling::DesignScale({ dpi });
        SetProgramIcons(Handle(), dpi);
        auto fonts = std::make_unique<Fonts>(dpi);
        if (m_label)
            SendMessageW(m_label->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(fonts->Text), FALSE);
        for (const auto& button : m_buttons)
            SendMessageW(button->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(fonts->Text), FALSE);
        m_fonts = std::move(fonts);
    }

    std::wstring m_text;
    std::wstring m_title;
    std::function<void()> m_answered;
    int m_dpi { 96 };
    scaling::TDesignScale m_scale;
    std::unique_ptr<Fonts> m_fonts;
    std::unique_ptr<BoxText> m_label;
    std::vector<std::unique_ptr<BoxButton>> m_buttons;
    ModalWindowState m_modal;
    TModalResult m_result { mrNone };
    int m_textWidth { 0 };
    bool m_wraps { false };
};

BoxButton::BoxButton(Win32MessageBoxPart& box, const TMessageButton& button, HWND parent, HFONT font)
    : m_box(box)
    , m_result(button.Result)
{
    CreateOfClass(L"BUTTON", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, parent, Wide(button.Caption));
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

// A click of the mouse, or an activation without it (BM_CLICK).
void BoxButton::Command(WORD code)
{
    if (code == BN_CLICKED)
        ButtonClicked(Handle(), [this] { m_box.Choose(m_result); });
}

} // namespace

std::unique_ptr<IMessageBoxPart> Win32Widgetset::CreateMessageBox(std::string_view title,
                                                                  std::string_view text, TMsgButtons buttons,
                                                                  std::function<void()> answered)
{
    return std::make_unique<Win32MessageBoxPart>(title, text, buttons, std::move(answered));
}

} // namespace ui::win32
