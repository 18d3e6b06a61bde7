// Text on the button face in the real Win32 widget set: drawn in the button text colour, the
// face colour's pair, which a high-contrast scheme sets apart from the window text colour. The
// suite gives the two colours of its own (SetSysColors, for this Wine session alone).

#include "Win32Suite.h"

#include "platform/Form.h"

#include <cstdio>
#include <string>

#undef MessageBox // the layer's, not the system's

using namespace ui;

namespace {

constexpr COLORREF ButtonText = RGB(0, 0, 255);
constexpr COLORREF WindowText = RGB(255, 0, 0);

const TFormDesign LabelDesign {
    .Name = "Coloured",
    .Caption = "Farben",
    .ClientWidth = 300,
    .ClientHeight = 200,
    .Font = { .Name = "MS Sans Serif", .Height = 11 },
    .Components = {
        { .Name = "Label1", .Kind = TKind::Label, .Left = 8, .Top = 8, .Width = 120, .Height = 13,
          .Caption = "Grübelcheck 1.0" },
    },
};

class TColoured : public TForm {
public:
    TColoured()
        : TForm(LabelDesign, {})
    {
    }
};

void UseOwnColours()
{
    const int elements[] = { COLOR_BTNTEXT, COLOR_WINDOWTEXT };
    const COLORREF colours[] = { ButtonText, WindowText };
    SetSysColors(2, elements, colours);
}

// The text colour that the window gives its child for drawing, as the child asks for it.
COLORREF TextColourOf(HWND child, UINT message)
{
    HDC dc = GetDC(child);
    SendMessageW(GetParent(child), message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(child));
    const COLORREF colour = GetTextColor(dc);
    ReleaseDC(child, dc);
    return colour;
}

std::string Hex(COLORREF colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06lx", static_cast<unsigned long>(colour));
    return text;
}

} // namespace

TEST_CASE("a label's text is drawn in the button text colour")
{
    win32suite::Win32Program program;
    UseOwnColours();
    TColoured* form = nullptr;
    program.Application->CreateForm(form);
    form->Show();
    HWND label = nullptr;
    CHECK(win32suite::PumpUntil([&] {
        HWND window = FindWindowW(L"Gruebelcheck", nullptr);
        label = window ? FindWindowExW(window, nullptr, L"STATIC", nullptr) : nullptr;
        return label != nullptr;
    }));
    const COLORREF colour = TextColourOf(label, WM_CTLCOLORSTATIC);
    CHECK(colour == ButtonText, Hex(colour));
}

TEST_CASE("a box's text and buttons are drawn in the button text colour")
{
    win32suite::Win32Program program;
    UseOwnColours();
    bool checked = false;
    program.Application->Widgetset().Post([&] {
        HWND box = nullptr;
        CHECK(win32suite::PumpUntil([&] {
                  box = GetActiveWindow();
                  return box && FindWindowExW(box, nullptr, L"STATIC", nullptr);
              }),
              "the box is open");
        const struct {
            const char* row;
            const wchar_t* className;
            UINT message;
        } rows[] = {
            { "the text", L"STATIC", WM_CTLCOLORSTATIC },
            { "a button", L"BUTTON", WM_CTLCOLORBTN },
        };
        for (const auto& row : rows) {
            const COLORREF colour
                = TextColourOf(FindWindowExW(box, nullptr, row.className, nullptr), row.message);
            CHECK(colour == ButtonText, std::string(row.row) + ": " + Hex(colour));
        }
        checked = true;
        SendMessageW(box, WM_CLOSE, 0, 0);
    });
    program.Application->MessageBox("Diese Taste tut leider nicht!", mbOK);
    CHECK(checked, "the box was checked");
}

NEUTRAL_TEST_MAIN
