// A change of monitor density as Windows sends it, to the real Win32 widget set's windows: the
// window is first moved as a user's drag ends, then asked for its size at 144 dpi
// (WM_GETDPISCALEDSIZE) and told of the new density with the place Windows suggests
// (WM_DPICHANGED). Under Wine no window ever gets these: the monitor's density is the prefix's.

#include "Win32Suite.h"

#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/Label.h"

#include <string>

#undef MessageBox // the layer's, not the system's

using namespace ui;

namespace {

constexpr int NewDpi = 144;

const TFormDesign PlainDesign {
    .Name = "Plain",
    .Caption = "Gestaltet",
    .Left = 120,
    .Top = 90,
    .ClientWidth = 403,
    .ClientHeight = 229,
    .BorderStyle = bsSingle,
    .Font = { .Name = "MS Sans Serif", .Height = 11 },
    .Components = {
        { .Name = "Button1", .Kind = TKind::Button, .Left = 112, .Top = 192, .Width = 83, .Height = 25,
          .Caption = "OK" },
    },
};

const TFormDesign MaximizedDesign {
    .Name = "Maximized",
    .Caption = "Maximiert",
    .Left = 197,
    .Top = 94,
    .ClientWidth = 427,
    .ClientHeight = 254,
    .BorderStyle = bsSingle,
    .BorderIcons = {},
    .WindowState = wsMaximized,
    .Menu = "MainMenu1",
    .Font = { .Name = "MS Sans Serif", .Height = 11 },
    .Components = {
        { .Name = "MainMenu1", .Kind = TKind::MainMenu },
        { .Name = "Info1", .Kind = TKind::MenuItem, .Parent = "MainMenu1", .Caption = "&Info" },
        { .Name = "Button1", .Kind = TKind::Button, .Left = 24, .Top = 72, .Width = 33, .Height = 33,
          .Caption = "Ja" },
    },
};

// The label is narrower than its text: it grows to fit it when the window is first shown, and
// again in a larger font.
const TFormDesign LabelDesign {
    .Name = "Labelled",
    .Caption = "Beschriftet",
    .Left = 60,
    .Top = 40,
    .Width = 258,
    .Height = 158,
    .BorderStyle = bsSizeable,
    .Font = { .Name = "MS Sans Serif", .Height = 11 },
    .Components = {
        { .Name = "Label1", .Kind = TKind::Label, .Left = 8, .Top = 8, .Width = 20, .Height = 13,
          .Caption = "Grübelcheck 1.0", .Font = { .Name = "Tahoma", .Height = 11 } },
        { .Name = "Button1", .Kind = TKind::Button, .Left = 8, .Top = 40, .Width = 75, .Height = 25,
          .Caption = "OK" },
    },
};

// The design the next window is made of (the application makes its windows itself).
const TFormDesign* NextDesign = nullptr;

class TDesigned : public TForm {
public:
    TDesigned()
        : TForm(*NextDesign, {})
    {
    }
    TControl& Control(std::string_view name) const { return dynamic_cast<TControl&>(*FindComponent(name)); }
};

RECT WindowRect(HWND window)
{
    RECT rect {};
    GetWindowRect(window, &rect);
    return rect;
}

std::string Text(const RECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " "
        + std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

// Moves the window as the end of a user's drag does.
void Drag(HWND window, int left, int top)
{
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The place Windows suggests at a new density: where the window is, at the size the window asks
// for (WM_GETDPISCALEDSIZE), or else its size scaled in proportion.
RECT Suggested(HWND window, int oldDpi)
{
    const RECT now = WindowRect(window);
    SIZE size { ui::MulDiv(now.right - now.left, NewDpi, oldDpi),
                ui::MulDiv(now.bottom - now.top, NewDpi, oldDpi) };
    if (IsZoomed(window))
        return now;
    SendMessageW(window, WM_GETDPISCALEDSIZE, NewDpi, reinterpret_cast<LPARAM>(&size));
    return { now.left, now.top, now.left + size.cx, now.top + size.cy };
}

void ChangeDensity(HWND window, const RECT& suggested)
{
    RECT place = suggested;
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(NewDpi, NewDpi), reinterpret_cast<LPARAM>(&place));
}

// Handles what comes until the window lies at the place, or a while has passed. Under Wine the
// window manager's answers to earlier moves (the drag, its placing of a new window) may still be
// on their way, each setting the window where that move put it, until the last has come.
void TakesPlace(HWND window, const RECT& place)
{
    win32suite::PumpUntil([&] {
        const RECT now = WindowRect(window);
        return EqualRect(&now, &place) != FALSE;
    });
}

// Whether a STATIC shows all of its text: as wide as the text in its font.
bool ShowsWholeText(HWND label)
{
    wchar_t text[256];
    const int length = GetWindowTextW(label, text, 256);
    HDC dc = GetDC(label);
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE extent {};
    GetTextExtentPoint32W(dc, text, length, &extent);
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    RECT client;
    GetClientRect(label, &client);
    return client.right >= extent.cx;
}

HWND ChildOfClass(HWND parent, const wchar_t* className)
{
    return FindWindowExW(parent, nullptr, className, nullptr);
}

} // namespace

TEST_CASE(
    "a window moved to a monitor of 144 dpi takes the suggested place, scaled once, maximised if it was")
{
    const struct {
        const char* row;
        const TFormDesign& design;
        bool dragged;
        bool maximized;
    } rows[] = {
        { "a window at its designed place, dragged", PlainDesign, true, false },
        { "a maximised window with a menu bar", MaximizedDesign, false, true },
        { "a sizeable window with a label, dragged", LabelDesign, true, false },
    };
    for (const auto& row : rows) {
        win32suite::Win32Program program;
        TDesigned* form = nullptr;
        NextDesign = &row.design;
        program.Application->CreateForm(form);
        form->Show();
        HWND window = nullptr;
        CHECK(win32suite::PumpUntil([&] {
                  window = FindWindowW(L"Gruebelcheck", nullptr);
                  return window && IsWindowVisible(window) && !GetUpdateRect(window, nullptr, FALSE);
              }),
              row.row);
        const int oldDpi = form->DesignScale().Numerator;
        CHECK_EQ(bool(IsZoomed(window)), row.maximized, row.row);

        if (row.dragged) {
            Drag(window, 211, 137);
            win32suite::PumpPending();
            CHECK_EQ(form->Left(), 211, std::string(row.row) + ": the layer follows the drag");
            CHECK_EQ(form->Top(), 137, std::string(row.row) + ": the layer follows the drag");
        }
        const RECT suggested = Suggested(window, oldDpi);
        ChangeDensity(window, suggested);
        TakesPlace(window, suggested);

        const RECT now = WindowRect(window);
        CHECK(EqualRect(&now, &suggested),
              std::string(row.row) + ": at " + Text(now) + ", suggested " + Text(suggested));
        CHECK_EQ(bool(IsZoomed(window)), row.maximized, row.row);
        RECT client;
        GetClientRect(window, &client);
        CHECK_EQ(form->Left(), int(now.left), row.row);
        CHECK_EQ(form->Top(), int(now.top), row.row);
        CHECK_EQ(form->Width(), int(client.right), row.row);
        // The layer counts the menu bar inside the window, the system outside the client area.
        if (!row.maximized)
            CHECK_EQ(form->Height(), int(client.bottom), row.row);
        // What the window asked for is its design at 144 dpi in a frame at 144 dpi. (Wine draws
        // the frame at its own density, so the client area itself may differ.)
        if (row.design.ClientWidth && !row.maximized) {
            RECT wanted { 0, 0, ui::MulDiv(row.design.ClientWidth, NewDpi, oldDpi),
                          ui::MulDiv(row.design.ClientHeight, NewDpi, oldDpi) };
            AdjustWindowRectExForDpi(&wanted, DWORD(GetWindowLongPtrW(window, GWL_STYLE)), FALSE, 0, NewDpi);
            CHECK_EQ(int(suggested.right - suggested.left), int(wanted.right - wanted.left), row.row);
            CHECK_EQ(int(suggested.bottom - suggested.top), int(wanted.bottom - wanted.top), row.row);
        }

        // The design is scaled once, in proportion: the button's size is the design's at 144 dpi.
        const TComponentDesign& button = row.design.Components.back();
        const TControl& control = form->Control("Button1");
        CHECK_EQ(control.Width(), ui::MulDiv(button.Width, NewDpi, 96), row.row);
        CHECK_EQ(control.Height(), ui::MulDiv(button.Height, NewDpi, 96), row.row);
        RECT native;
        GetWindowRect(ChildOfClass(window, L"BUTTON"), &native);
        CHECK_EQ(int(native.right - native.left), control.Width(), row.row);

        if (HWND label = ChildOfClass(window, L"STATIC"))
            CHECK(ShowsWholeText(label), std::string(row.row) + ": the label fits its text in the new font");
    }
}

// The box is laid out anew at the new density, and may outgrow the size it asked for: it takes
// the suggested place at the size of its layout.
TEST_CASE("a message box moved to a monitor of 144 dpi takes the suggested place, laid out anew in its fonts "
          "and measures scaled")
{
    win32suite::Win32Program program;
    bool checked = false;
    program.Application->Widgetset().Post([&] {
        HWND box = nullptr;
        CHECK(win32suite::PumpUntil([&] {
                  box = GetActiveWindow();
                  return box && IsWindowVisible(box) && ChildOfClass(box, L"BUTTON")
                      && !GetUpdateRect(box, nullptr, FALSE);
              }),
              "the box is open");
        HWND button = ChildOfClass(box, L"BUTTON");
        const auto fontHeight = [&button] {
            LOGFONTW font {};
            GetObjectW(reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)), sizeof font, &font);
            return std::abs(font.lfHeight);
        };
        const long before = fontHeight();
        Drag(box, 40, 50);
        const RECT suggested = Suggested(box, 96);
        ChangeDensity(box, suggested);
        win32suite::PumpUntil([&] {
            const RECT now = WindowRect(box);
            return now.left == suggested.left && now.top == suggested.top;
        });

        const RECT now = WindowRect(box);
        CHECK(now.left == suggested.left && now.top == suggested.top,
              "at " + Text(now) + ", suggested " + Text(suggested));
        // Inside the box, in its client area's coordinates.
        const auto inside = [box](HWND child) {
            RECT place;
            GetWindowRect(child, &place);
            MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
            return place;
        };
        RECT client;
        GetClientRect(box, &client);
        const RECT place = inside(button);
        CHECK_EQ(int(place.right - place.left), ui::MulDiv(75, NewDpi, 96), "the button's width");
        CHECK_EQ(int(place.bottom - place.top), ui::MulDiv(23, NewDpi, 96), "the button's height");
        // The box's layout ends a margin below the buttons; the window is that high in a frame at
        // 144 dpi. (Wine draws the frame at its own density, so the client area itself may differ.)
        RECT wanted { 0, 0, 100, place.bottom + ui::MulDiv(12, NewDpi, 96) };
        AdjustWindowRectExForDpi(&wanted, DWORD(GetWindowLongPtrW(box, GWL_STYLE)), FALSE, 0, NewDpi);
        CHECK_EQ(int(now.bottom - now.top), int(wanted.bottom - wanted.top),
                 "the box is as tall as its layout");
        CHECK(fontHeight() > before,
              "the font grew: " + std::to_string(before) + " to " + std::to_string(fontHeight()));
        HWND text = ChildOfClass(box, L"STATIC");
        CHECK(ShowsWholeText(text), "the text fits in its new font");
        CHECK(inside(text).right + ui::MulDiv(12, NewDpi, 96) <= client.right,
              "the text lies inside, with its margin");
        checked = true;
        SendMessageW(box, WM_CLOSE, 0, 0);
    });
    program.Application->MessageBox("Diese Taste tut leider nicht!", mbOK);
    CHECK(checked, "the box was checked");
}

NEUTRAL_TEST_MAIN
