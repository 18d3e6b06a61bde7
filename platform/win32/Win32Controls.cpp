// Buttons, labels, panels and bevels in Win32: buttons and labels of the system's classes,
// panels and bevels drawn with the classic 3-D edges.

#include "Win32Parts.h"
#include "Win32Widgetset.h"

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/PointerReports.h"

namespace ui::win32 {

// Realises buttons, labels, panels and bevels as child windows, and makes the font handles that
// text is drawn with. The factory methods at the end each build one part, whose constructor
// creates its window at once inside the parent's, so the parent must already have a handle. Each
// part keeps a reference to its owner and reads it again while handling messages, so the owner
// must outlive the window. Messages a part does not finish itself go on to
// Win32ControlPart::Message.
HFONT Font::Make(const TFont& font, int pixelHeight)
{
    // The previous handle dies here, so whoever still holds one from an earlier call must be given
    // the new one.
    Release();
    const std::wstring face = Wide(font.Name ? font.Name : "MS Sans Serif");
    // A negative height asks for the height of the characters, without internal leading: 13
    // becomes -13, an em of 13 pixels rather than a line cell of 13.
    m_font = CreateFontW(-pixelHeight, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                         DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    return m_font;
}

void Font::Release()
{
    if (m_font)
        DeleteObject(m_font);
    // Cleared so that a second release, or a Make after one, does not delete the same handle
    // twice.
    m_font = nullptr;
}

namespace {

// WS_CLIPSIBLINGS keeps overlapping controls of one parent from painting over each other.
constexpr DWORD ChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

// May be null, so callers test the result before reporting.
TPointerReports* Reports()
{
    return Win32Widgetset::Instance().Reports();
}

// A press or release on a control that keeps no clicks goes to the window beneath.
LRESULT PassToParent(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND parent = GetParent(control);
    // The halves are signed: 0xFFFB must be read as -5, not 65531, when the point lies left of or
    // above the control.
    POINT at { short(LOWORD(lParam)), short(HIWORD(lParam)) };
    // Moves the point into the parent's client coordinates: with the control at (40, 30), a press
    // at (5, 6) arrives as (45, 36).
    MapWindowPoints(control, parent, &at, 1);
    // Sent, not posted, so the parent has handled it before this returns. A parent that is itself
    // a panel passes it further up the same way.
    return SendMessageW(parent, message, wParam, MAKELPARAM(at.x, at.y));
}

class Win32ButtonPart final : public Win32ControlPart<IButtonPart> {
public:
    Win32ButtonPart(TButton& owner, IControlPart& parent)
        : Win32ControlPart(&parent)
        , m_owner(owner)
    {
        // No BS_DEFPUSHBUTTON and no dialog manager: the layer decides what Enter presses.
        CreateOfClass(L"BUTTON", ChildStyle | BS_PUSHBUTTON, 0, ParentHandle(), Wide(owner.Caption()),
                      InitialPlace(owner.PartBounds()));
    }

    void SetCaption(std::string_view caption) override { SetText(caption); }
    void SetTabStop(bool /*tabStop*/) override {}
    // The BUTTON draws itself pushed in; it never sees Space, which the layer handles.
    void ShowPushed(bool pushed) override { SendMessageW(Handle(), BM_SETSTATE, pushed, 0); }

    // A click of the mouse, or an activation without it (BM_CLICK).
    void Command(WORD code) override
    {
        if (code == BN_CLICKED)
            ButtonClicked(Handle(), [this] { m_owner.Click(); });
    }
    const TControl* Control() const override { return &m_owner; }

protected:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_MOUSEMOVE:
            if (TPointerReports* reports = Reports()) {
                POINT at { short(LOWORD(lParam)), short(HIWORD(lParam)) };
                // The report takes the button's place and the pointer both in screen coordinates,
                // while the message carries client ones.
                ClientToScreen(Handle(), &at);
                RECT place;
                GetWindowRect(Handle(), &place);
                reports->Reported(
                    Handle(), { place.left, place.top, place.right - place.left, place.bottom - place.top },
                    { at.x, at.y });
            }
            {
                // The system's class handles the movement first and its result is kept, so the
                // owner's handler runs last and cannot change what is returned.
                const LRESULT result = Default(message, wParam, lParam);
                m_owner.MouseMove();
                return result;
            }
        case WM_WINDOWPOSCHANGED:
            // Only noted here; the message still goes on to the base class.
            PositionChanged(*reinterpret_cast<const WINDOWPOS*>(lParam));
            break;
        case WM_GETDLGCODE:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        default:
            break;
        }
        return Win32ControlPart::Message(message, wParam, lParam);
    }

private:
    TButton& m_owner;
};

class Win32LabelPart final : public Win32ControlPart<ILabelPart> {
public:
    Win32LabelPart(TLabel& owner, IControlPart& parent)
        : Win32ControlPart(&parent)
        , m_owner(owner)
        , m_alignment(owner.Alignment())
        , m_wordWrap(owner.WordWrap())
    {
        // SS_NOTIFY: a click on the label stays with it and never reaches the window beneath.
        CreateOfClass(L"STATIC", ChildStyle | SS_NOTIFY | SS_NOPREFIX | TextStyle(), 0, ParentHandle(),
                      Wide(owner.Caption()), InitialPlace(owner.PartBounds()));
    }

    void SetCaption(std::string_view caption) override { SetText(caption); }
    void SetAlignment(TAlignment alignment) override
    {
        m_alignment = alignment;
        UpdateStyle();
    }
    void SetWordWrap(bool wordWrap) override
    {
        m_wordWrap = wordWrap;
        UpdateStyle();
    }
    int TextWidth(std::string_view text) const override
    {
        return TextMeasure(CurrentFont().Handle()).Width(Wide(text));
    }
    // The STATIC draws its lines tmHeight apart (DrawText leaves external leading out): the same
    // for the fonts of boxes and designs, which have none.
    int LineSpacing() const override
    {
        // Zeroed, so a failed query yields a spacing of 0 rather than garbage.
        TEXTMETRICW metrics {};
        GetTextMetricsW(TextMeasure(CurrentFont().Handle()).Dc(), &metrics);
        return metrics.tmHeight + metrics.tmExternalLeading;
    }

    HBRUSH ControlColours(HDC dc) override
    {
        // This colour fills behind the letters and the returned brush fills the rest.
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        // The owner's state is read at each request for colours, so a change of it shows at the
        // next painting.
        SetTextColor(dc, m_owner.Enabled() ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT));
        return FaceBrush();
    }

private:
    DWORD TextStyle() const
    {
        // Alignment is tested first: for centred text the word wrap setting has no effect on the
        // style.
        if (m_alignment == taCenter)
            return SS_CENTER;
        return m_wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
    }
    void UpdateStyle()
    {
        const LONG_PTR old = GetWindowLongPtrW(Handle(), GWL_STYLE);
        // Only the type bits are exchanged; SS_NOTIFY, SS_NOPREFIX and the window styles stay.
        // Going from unwrapped left to centred, low bits 0x18C become 0x180, then 0x181.
        const LONG_PTR style = (old & ~LONG_PTR(SS_TYPEMASK)) | LONG_PTR(TextStyle());
        if (style == old)
            return;
        SetWindowLongPtrW(Handle(), GWL_STYLE, style);
        // Erases too, since the text laid out the old way would otherwise remain around the new.
        InvalidateRect(Handle(), nullptr, TRUE);
    }

    TLabel& m_owner;
    // Set before the constructor's body runs, because TextStyle() reads both fields while the
    // window is being created.
    TAlignment m_alignment;
    bool m_wordWrap;
};

class Win32PanelPart final : public Win32ControlPart<IControlPart> {
public:
    Win32PanelPart(const TPanel& owner, IControlPart& parent)
        : Win32ControlPart(&parent)
        , m_owner(owner)
    {
        // WS_CLIPCHILDREN keeps the panel's own painting off the controls inside it.
        Create(ChildStyle | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, ParentHandle(), {},
               InitialPlace(owner.PartBounds()));
    }

protected:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // BeginPaint also validates the area; without it Windows would keep sending WM_PAINT.
            HDC dc = BeginPaint(Handle(), &paint);
            RECT frame;
            GetClientRect(Handle(), &frame);
            // BF_ADJUST shrinks the frame by the edge drawn, so a bevel lands inside the border: a
            // 100 by 50 client area leaves (2, 2) to (98, 48).
            if (m_owner.BorderStyle() == bsSingle)
                DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
            // Any bevel that is neither bvNone nor bvLowered is drawn raised.
            if (m_owner.BevelOuter() != bvNone)
                DrawEdge(dc, &frame, m_owner.BevelOuter() == bvLowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
                         BF_RECT);
            EndPaint(Handle(), &paint);
            return 0;
        }
        case WM_SIZE:
            // The edges lie on the border: at a new size all of it is painted anew.
            InvalidateRect(Handle(), nullptr, TRUE);
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            return PassToParent(Handle(), message, wParam, lParam);
        default:
            break;
        }
        return Win32ControlPart::Message(message, wParam, lParam);
    }

private:
    const TPanel& m_owner;
};

class Win32BevelPart final : public Win32ControlPart<IControlPart> {
public:
    Win32BevelPart(const TBevel& owner, IControlPart& parent)
        : Win32ControlPart(&parent)
        , m_owner(owner)
    {
        Create(ChildStyle, 0, ParentHandle(), {}, InitialPlace(owner.PartBounds()));
    }

protected:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_NCHITTEST:
            // The hit test goes on to the window beneath, so the bevel takes no mouse messages.
            return HTTRANSPARENT; // for the eye alone
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(Handle(), &paint);
            RECT frame;
            GetClientRect(Handle(), &frame);
            if (m_owner.Shape() == bsTopLine) {
                // A lowered rule: shadow above, highlight below.
                frame.bottom = frame.top + 2;
                DrawEdge(dc, &frame, EDGE_ETCHED, BF_TOP);
            } else {
                // Every shape other than bsTopLine is drawn as a full etched box.
                DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
            }
            EndPaint(Handle(), &paint);
            return 0;
        }
        default:
            break;
        }
        return Win32ControlPart::Message(message, wParam, lParam);
    }

private:
    const TBevel& m_owner;
};

} // namespace

std::unique_ptr<IButtonPart> Win32Widgetset::CreateButton(TButton& button, IControlPart& parent)
{
    return std::make_unique<Win32ButtonPart>(button, parent);
}

std::unique_ptr<ILabelPart> Win32Widgetset::CreateLabel(TLabel& label, IControlPart& parent)
{
    return std::make_unique<Win32LabelPart>(label, parent);
}

std::unique_ptr<IControlPart> Win32Widgetset::CreatePanel(TPanel& panel, IControlPart& parent)
{
    return std::make_unique<Win32PanelPart>(panel, parent);
}

std::unique_ptr<IControlPart> Win32Widgetset::CreateBevel(TBevel& bevel, IControlPart& parent)
{
    return std::make_unique<Win32BevelPart>(bevel, parent);
}

} // namespace ui::win32
