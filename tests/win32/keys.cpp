// Keys as Windows sends them, into the real Win32 widget set: the character reaches the form's
// key routing and its key filter.

#include "Win32Suite.h"

#include "platform/Form.h"

#include <string>

using namespace ui;

namespace {

const TFormDesign FilterDesign {
    .Name = "Filter",
    .Caption = "Tasten",
    .ClientWidth = 300,
    .ClientHeight = 200,
    .KeyPreview = true,
    .Components = {},
};

class TFilter : public TForm {
public:
    TFilter()
        : TForm(FilterDesign, {})
    {
        OnKeyPress = [this](char32_t& key) { seen += key; };
    }
    std::u32string seen;
};

HWND ActiveWindow()
{
    return GetActiveWindow();
}

} // namespace

TEST_CASE("a key typed into a form reaches its key filter once")
{
    win32suite::Win32Program program;
    TFilter* form = nullptr;
    program.Application->CreateForm(form);
    form->Show();
    CHECK(win32suite::PumpUntil([] { return ActiveWindow() != nullptr; }), "the form is active");
    PostMessageW(ActiveWindow(), WM_KEYDOWN, 'X', 0x002D0001);
    CHECK(win32suite::PumpUntil([form] { return !form->seen.empty(); }), "the filter saw a key");
    CHECK(form->seen == U"x");
}

NEUTRAL_TEST_MAIN
