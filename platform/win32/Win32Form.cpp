// A form's window in Win32 and its menu bar: the window's messages handed to the form as its
// own calls. The menu bar is the window's own menu, outside the client area.

#include "Win32Parts.h"
#include "Win32Widgetset.h"

#include "platform/Form.h"
#include "platform/Input.h"
#include "platform/Menu.h"

#include <array>
#include <optional>
#include <vector>

namespace ui::win32 {

namespace {

DWORD StyleOf(const TForm& form)
{
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    if (form.BorderIcons() & biSystemMenu)
        style |= WS_SYSMENU;
    if (form.BorderIcons() & biMinimize)
        style |= WS_MINIMIZEBOX;
    if (form.BorderIcons() & biMaximize)
        style |= WS_MAXIMIZEBOX;
    if (form.BorderStyle() == bsSizeable)
        style |= WS_THICKFRAME;
    return style;
}

// The outer size of a window of this style whose client area has this size, at a density.
SIZE OuterSize(DWORD style, int width, int height, bool menu, int dpi)
{
    RECT rect { 0, 0, width, height };
    AdjustForDpi(rect, style, menu, 0, dpi);
    return { rect.right - rect.left, rect.bottom - rect.top };
}

// Where a window of this style lies on the screen (left, top, width, height) when its frame's
// top-left corner lies at the bounds' and its client area has their size, the menu bar's
// height taken off.
RECT OuterPlace(DWORD style, const TRect& bounds, int barHeight, bool menu, int dpi)
{
    const SIZE outer = OuterSize(style, bounds.Width, bounds.Height - barHeight, menu, dpi);
    return { bounds.Left, bounds.Top, outer.cx, outer.cy };
}

class Win32MenuPart;

class Win32FormPart final : public Win32ControlPart<IFormPart> {
public:
    explicit Win32FormPart(TForm& form)
        : Win32ControlPart(nullptr)
        , m_form(form)
    {
        Create(StyleOf(form), 0, nullptr, Wide(form.Caption()),
               OuterPlace(StyleOf(form), form.PartBounds(), 0, false, WindowDpi(nullptr)));
        m_dpi = WindowDpi(Handle());
        RegisterModal(*this, Handle());
    }
    ~Win32FormPart() override
    {
        if (m_alert)
            ClearAlert(Handle());
        UnregisterModal(*this);
        // The menu bar is the menu part's: the window must not destroy it.
        SetMenu(Handle(), nullptr);
    }

    // A form's bounds place its frame on the screen; its size is the inside of the frame, the
    // menu bar included, as the layer counts it. While the design is scaled for a new density,
    // the window waits for the place the system suggests.
    void SetBounds(const TRect& bounds) override
    {
        if (m_rescaling)
            return;
        const RECT place = OuterPlace(DWORD(GetWindowLongPtrW(Handle(), GWL_STYLE)), bounds, m_barHeight,
                                      m_menu != nullptr, m_dpi);
        RECT now;
        GetWindowRect(Handle(), &now);
        if (now.left == place.left && now.top == place.top && now.right - now.left == place.right
            && now.bottom - now.top == place.bottom)
            return;
        SetWindowPos(Handle(), nullptr, place.left, place.top, place.right, place.bottom,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Shown as a top-level window shows: activated, and scaled for its monitor's density.
    void SetVisible(bool visible) override { visible ? Show(false, false) : Hide(); }
    // The window itself holds the focus, not one of its controls.
    bool Focused() const override { return GetFocus() == Handle(); }

    void SetCaption(std::string_view caption) override { SetText(caption); }
    void KeepFixedSize(int width, int height) override
    {
        RECT rect;
        GetWindowRect(Handle(), &rect);
        SetBounds({ rect.left, rect.top, width, height });
    }
    void AttachMenu(IMenuPart& menu) override;
    TRect ScreenArea() const override
    {
        const MONITORINFO info = Monitor();
        return RectOf(info.rcMonitor);
    }
    TRect WorkArea() const override { return RectOf(Monitor().rcWork); }
    void CoverWorkArea() override
    {
        const RECT area = Monitor().rcWork;
        SetWindowPos(Handle(), nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void Show(bool maximized, bool /*first*/) override
    {
        // Scaled for its monitor's density before it shows, once, where the design is laid out
        // for another: made on a monitor of another density than the system's, or its monitor's
        // density changed while it was hidden (no WM_DPICHANGED need have come).
        if (const int dpi = WindowDpi(Handle()); dpi != m_dpi) {
            m_dpi = dpi;
            SetProgramIcons(Handle(), dpi);
        }
        m_form.DensityChanged({ m_dpi });
        ShowWindow(Handle(), maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
        SetForegroundWindow(Handle());
        SetActiveWindow(Handle());
        m_modal.Shown();
        m_form.Shown();
    }
    void Hide() override { ShowWindow(Handle(), SW_HIDE); }
    bool HasFocusedControl() const override { return FocusedControlIn(Handle()) != nullptr; }
    // The frame is Windows' own, at the density and in the sizes of its theme; the menu bar lies
    // inside, as the layer counts it.
    std::optional<TInsets> SystemFrame() const override
    {
        RECT rect {};
        AdjustForDpi(rect, DWORD(GetWindowLongPtrW(Handle(), GWL_STYLE)), false, 0, m_dpi);
        return TInsets { -rect.left, -rect.top, rect.right, rect.bottom };
    }

    void MakeAlert(std::string_view text) override { m_alert = AnnotateAlert(Handle(), Text(), Wide(text)); }
    // The system's box without an icon sounds the default beep, whatever its buttons.
    void SoundAlert(TMsgButtons /*buttons*/) override { MessageBeep(MB_OK); }

    void BeginModal(const IModalWindow* opener) override { m_modal.Begin(Handle(), WindowOf(opener)); }
    void EndModal() override { m_modal.End(Handle()); }
    void Activate() override { win32::Activate(Handle()); }
    bool Shown() const override { return IsWindowVisible(Handle()); }

    POINT ChildOrigin() const override { return { 0, m_barHeight }; }

    // The menu bar's height as the layer counts it, once it has placed the bar: the window is
    // sized anew only when it changes (a maximised window that is sized anew is no longer one).
    void BarPlaced(int height)
    {
        if (height == m_barHeight)
            return;
        m_barHeight = height;
        RECT rect;
        GetWindowRect(Handle(), &rect);
        SetBounds({ rect.left, rect.top, m_form.Width(), m_form.Height() });
    }

protected:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The window's messages by group: each acts on the messages of its group and gives the
    // result that ends a message, or none where the class is to go on with it.
    using Handled = std::optional<LRESULT>;
    Handled Placement(UINT message, WPARAM wParam, LPARAM lParam);
    Handled Activation(UINT message, WPARAM wParam, LPARAM lParam);
    Handled Painting(UINT message, WPARAM wParam, LPARAM lParam);
    Handled Closing(UINT message, WPARAM wParam, LPARAM lParam);
    Handled Pointer(UINT message, WPARAM wParam, LPARAM lParam);
    Handled MenuAndKeys(UINT message, WPARAM wParam, LPARAM lParam);
    void Pressed(TPointerButton button);
    void Released(TPointerButton button, POINT at);

    MONITORINFO Monitor() const { return MonitorOf(Handle()); }
    void ChangeDensity(int dpi, const RECT& suggested);
    bool ScaledSize(int dpi, SIZE& size) const;
    static TRect RectOf(const RECT& rect)
    {
        return { rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top };
    }

    void ReportSize()
    {
        if (IsIconic(Handle()))
            return;
        RECT window;
        RECT client;
        GetWindowRect(Handle(), &window);
        GetClientRect(Handle(), &client);
        m_form.Resized(window.left, window.top, client.right, client.bottom + m_barHeight);
    }

    TForm& m_form;
    ModalWindowState m_modal;
    Win32MenuPart* m_menu { nullptr };
    int m_barHeight { 0 };
    int m_dpi { 96 };
    bool m_rescaling { false };
    bool m_exposed { false };
    bool m_pressed { false };
    bool m_alert { false };
};

class Win32MenuItemPart final : public IMenuItemPart {
public:
    Win32MenuItemPart(HMENU bar, UINT id)
        : m_bar(bar)
        , m_id(id)
    {
    }
    void SetCaption(std::string_view caption) override
    {
        const std::wstring text = Wide(caption);
        ModifyMenuW(m_bar, m_id, MF_BYCOMMAND | MF_STRING, m_id, text.c_str());
    }

private:
    HMENU m_bar;
    UINT m_id;
};

class Win32MenuPart final : public IMenuPart {
public:
    Win32MenuPart()
        : m_bar(CreateMenu())
    {
    }
    ~Win32MenuPart() override { DestroyMenu(m_bar); }

    std::unique_ptr<IMenuItemPart> AddItem(TMenuItem& item) override
    {
        const auto id = UINT(100 + m_items.size());
        AppendMenuW(m_bar, MF_STRING, id, L"");
        m_items.push_back(&item);
        return std::make_unique<Win32MenuItemPart>(m_bar, id);
    }
    int BarHeight() const override
    {
        if (m_window) {
            MENUBARINFO info {};
            info.cbSize = sizeof info;
            if (GetMenuBarInfo(m_window->Handle(), OBJID_MENU, 0, &info)
                && info.rcBar.bottom > info.rcBar.top)
                return info.rcBar.bottom - info.rcBar.top;
        }
        return GetSystemMetrics(SM_CYMENU);
    }
    void PlaceBar(const TRect& bounds) override
    {
        if (m_window)
            m_window->BarPlaced(bounds.Height);
    }

    HMENU Bar() const { return m_bar; }
    void AttachTo(Win32FormPart& window) { m_window = &window; }
    void Choose(UINT id) const
    {
        if (id >= 100 && id - 100 < m_items.size())
            m_items[id - 100]->Click();
    }

private:
    HMENU m_bar;
    std::vector<TMenuItem*> m_items;
    Win32FormPart* m_window { nullptr };
};

void Win32FormPart::AttachMenu(IMenuPart& menu)
{
    m_menu = dynamic_cast<Win32MenuPart*>(&menu);
    if (!m_menu)
        return;
    m_menu->AttachTo(*this);
    SetMenu(Handle(), m_menu->Bar());
    RECT rect;
    GetWindowRect(Handle(), &rect);
    SetBounds({ rect.left, rect.top, m_form.Width(), m_form.Height() });
}

// The window's messages, handed to each group in turn; what none of them ends goes on to the
// class (which answers the session's messages for every window of the program).
LRESULT Win32FormPart::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    static constexpr std::array groups { &Win32FormPart::Placement, &Win32FormPart::Activation,
                                         &Win32FormPart::Painting,  &Win32FormPart::Closing,
                                         &Win32FormPart::Pointer,   &Win32FormPart::MenuAndKeys };
    for (const auto group : groups)
        if (const Handled result = (this->*group)(message, wParam, lParam))
            return *result;
    return Win32ControlPart::Message(message, wParam, lParam);
}

// Every move, a drag's end too, and every resize: the layer knows where the window is. A new
// density scales the design anew.
Win32FormPart::Handled Win32FormPart::Placement(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
    case WM_MOVE:
        ReportSize();
        return 0;
    case WM_WINDOWPOSCHANGED:
        // The class goes on to send WM_MOVE and WM_SIZE.
        PositionChanged(*reinterpret_cast<const WINDOWPOS*>(lParam));
        return std::nullopt;
    case WM_GETDPISCALEDSIZE:
        return LRESULT(ScaledSize(int(wParam), *reinterpret_cast<SIZE*>(lParam)));
    case WM_DPICHANGED:
        ChangeDensity(int(LOWORD(wParam)), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETWORKAREA)
            m_form.WorkAreaChanged();
        return std::nullopt;
    case WM_DISPLAYCHANGE:
        m_form.WorkAreaChanged();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Activated, the window gives the focus back to the control that had it; given the focus
// itself, it hands it on to that control.
Win32FormPart::Handled Win32FormPart::Activation(UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_ACTIVATE:
        WindowActivated(Handle(), LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_SETFOCUS:
        if (HWND saved = FocusedControlIn(Handle()); saved && IsWindowEnabled(saved))
            ::SetFocus(saved);
        return 0;
    default:
        return std::nullopt;
    }
}

// The first paint tells the form that its window is on the screen; the class paints.
Win32FormPart::Handled Win32FormPart::Painting(UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (message == WM_PAINT && !m_exposed) {
        m_exposed = true;
        m_form.FirstExposed();
    }
    return std::nullopt;
}

// The window system asks to close the window: for the user (the frame's close button, Alt+F4,
// the window manager; WM_SYSCOMMAND with SC_CLOSE), or for another program (a WM_CLOSE that no
// SC_CLOSE of the window's own made). The layer decides, for either, whether the form hears it.
Win32FormPart::Handled Win32FormPart::Closing(UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    TCloseSource source;
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)
        source = TCloseSource::User;
    else if (message == WM_CLOSE)
        source = TCloseSource::Program;
    else
        return std::nullopt;
    if (TInput* input = LayerInput())
        input->CloseRequest(this, source);
    return 0;
}

// Presses and releases on the window itself, outside its controls, go to the layer, which makes a
// click of the primary button's. The window keeps the pointer while a button is held; a press
// whose capture is lost before the release ends outside.
Win32FormPart::Handled Win32FormPart::Pointer(UINT message, WPARAM /*wParam*/, LPARAM lParam)
{
    const POINT at { short(LOWORD(lParam)), short(HIWORD(lParam)) };
    switch (message) {
    case WM_LBUTTONDOWN:
        Pressed(TPointerButton::Primary);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        Pressed(TPointerButton::Other);
        return 0;
    case WM_LBUTTONUP:
        Released(TPointerButton::Primary, at);
        return 0;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        Released(TPointerButton::Other, at);
        return 0;
    case WM_CAPTURECHANGED:
        if (m_pressed) {
            m_pressed = false;
            if (TInput* input = LayerInput())
                input->SurfaceReleased(this, TPointerButton::Primary, false);
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void Win32FormPart::Pressed(TPointerButton button)
{
    if (button == TPointerButton::Primary) {
        m_pressed = true;
        SetCapture(Handle());
    }
    if (TInput* input = LayerInput())
        input->SurfacePressed(this, button);
}

void Win32FormPart::Released(TPointerButton button, POINT at)
{
    if (button == TPointerButton::Primary) {
        // Releasing the capture ends a press (WM_CAPTURECHANGED): this one ends here.
        m_pressed = false;
        if (GetCapture() == Handle())
            ReleaseCapture();
    }
    RECT client;
    GetClientRect(Handle(), &client);
    if (TInput* input = LayerInput())
        input->SurfaceReleased(this, button, PtInRect(&client, at));
}

// A command of the menu bar (from no control, code 0) chooses its item. Keys reach the menu bar
// only through the layer (Alt with an accelerator); Alt alone or F10 does not make the bar take
// the keyboard.
Win32FormPart::Handled Win32FormPart::MenuAndKeys(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (lParam == 0 && HIWORD(wParam) == 0 && m_menu) {
            m_menu->Choose(LOWORD(wParam));
            return 0;
        }
        return std::nullopt;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == 0)
            return 0;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// The size the window wants at a new density, asked before the system suggests a place for it:
// the layer's size at that density with the frame at that density. A maximised window takes
// what the system gives it.
bool Win32FormPart::ScaledSize(int dpi, SIZE& size) const
{
    if (IsZoomed(Handle()))
        return false;
    const TPoint wanted = m_form.SizeAtDensity({ dpi });
    size = OuterSize(DWORD(GetWindowLongPtrW(Handle(), GWL_STYLE)), wanted.X, wanted.Y - m_barHeight,
                     m_menu != nullptr, dpi);
    return true;
}

// Moved to a monitor of another density: the design is scaled anew, once, and the window takes
// the place the system suggests, at the size the layer gave it there: the size it asked for
// (WM_GETDPISCALEDSIZE), unless a window laid out anew at the density (a message box) outgrew
// it. A maximised window takes the suggested place and size as they are, and stays maximised:
// it is not placed anew where it already is (Wine would take the window manager's maximised
// state from it).
void Win32FormPart::ChangeDensity(int dpi, const RECT& suggested)
{
    RECT place = suggested;
    m_dpi = dpi;
    SetProgramIcons(Handle(), dpi);
    m_rescaling = true;
    m_form.DensityChanged({ dpi });
    m_rescaling = false;
    if (!IsZoomed(Handle())) {
        const SIZE size = OuterSize(DWORD(GetWindowLongPtrW(Handle(), GWL_STYLE)), m_form.Width(),
                                    m_form.Height() - m_barHeight, m_menu != nullptr, dpi);
        place.right = place.left + size.cx;
        place.bottom = place.top + size.cy;
    }
    RECT now;
    GetWindowRect(Handle(), &now);
    if (!EqualRect(&now, &place))
        SetWindowPos(Handle(), nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ReportSize();
}

} // namespace

std::unique_ptr<IFormPart> Win32Widgetset::CreateForm(TForm& form)
{
    return std::make_unique<Win32FormPart>(form);
}

std::unique_ptr<IMenuPart> Win32Widgetset::CreateMainMenu(TMainMenu& /*menu*/)
{
    return std::make_unique<Win32MenuPart>();
}

} // namespace ui::win32
