// The message box the layer builds from its own window, label and buttons, over the fake
// realisation, whose font has characters of one width (FakeWidgetset::CharWidth at 11 pixels).

#include "Check.h"

#include "fake/FakeProgram.h"

#include "platform/Form.h"
#include "platform/Input.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace ui;
using fake::FakeBox;
using fake::FakeProgram;
using fake::FakeWidgetset;

namespace {

// The expected sizes below are written in this unit. It is 6 pixels, as the worked rows show: nine
// letters and a space make 60.
constexpr int C = FakeWidgetset::CharWidth;

// `count` words of nine letters, one space between them.
std::string Words(int count)
{
    // The result has 10 * count - 1 characters, since the first word has no space before it. A
    // line of ten words is therefore 10 * 60 - C = 594 pixels wide, not 600.
    std::string text;
    for (int word = 0; word < count; ++word)
        text += word ? " abcdefghi" : "abcdefghi";
    return text;
}

// A measure with characters `width` wide, lines 13 apart, over a work area.
TMessageMeasure Measure(int workWidth, int workHeight, int width = C)
{
    // The width is captured by value because the measure outlives this call. Length is counted in
    // bytes, so an umlaut is as wide as two letters: "Grübelcheck" has 11 letters but measures 12.
    return { .TextWidth = [width](std::string_view text) { return int(text.size()) * width; },
             .LineSpacing = 13,
             .WorkArea = { 0, 0, workWidth, workHeight },
             .FrameHeight = 25 };
}

int Widest(const TMessageLayout& layout)
{
    // Starting from 0 lets a layout whose only line is empty report 0, which the empty-text row
    // expects. The sum uses C, so it fits only layouts measured with the default character width.
    int widest = 0;
    for (const std::string& line : layout.Lines)
        widest = std::max(widest, int(line.size()) * C);
    return widest;
}

} // namespace

TEST_CASE("the text: as wide as the longest line, wrapped only past 5/8, 6/8 or 7/8 of the work area")
{
    // At 1024 the limits are 640, 768 and 896 pixels, which hold 10, 12 and 15 words, so 40 words
    // take 4, 4 and 3 lines. Three lines with margins, button and frame need 3 * 13 + 3 * 12 + 23
    // + 25 = 123 pixels and four need 136, so a height of 130 forces 7/8. Integer division such as
    // 640 / C * C gives the widest whole number of characters, 636.
    const struct {
        const char* row;
        int workWidth;
        int workHeight;
        std::string text;
        int lines;
        int width;
    } rows[] = {
        { "a short line keeps its width", 1024, 740, "Das dachte ich mir!", 1, 19 * C },
        { "a line break is kept", 1024, 740, "Erste Zeile.\nZweite Zeile.", 2, 13 * C },
        { "several paragraphs: as wide as the widest, which is not the last", 1024, 740,
          "Kurz.\nDer breiteste Absatz.\nMittellang.", 3, 21 * C },
        { "exactly five eighths fits on one line", 1024, 740, std::string(640 / C, 'x'), 1, 640 / C * C },
        // 40 words of 60 pixels with their space: at 5/8 of 1024 (640) ten to a line.
        { "wider than five eighths wraps there", 1024, 740, Words(40), 4, 10 * 60 - C },
        // Room for three lines only: four at 5/8 and at 6/8 (twelve words, 714), three at 7/8.
        { "too tall at 5/8 and 6/8: seven eighths", 1024, 130, Words(40), 3, 15 * 60 - C },
        { "too tall even at 7/8: seven eighths all the same", 1024, 100, Words(40), 3, 15 * 60 - C },
        { "a narrow work area wraps sooner", 800, 600, Words(20), 3, 8 * 60 - C },
        // 700 characters where 400 pixels (66 characters) fit: broken where it no longer fits.
        { "a word wider than the screen allows is broken", 640, 480, std::string(700 / C, 'w'), 2,
          400 / C * C },
        { "an empty text is one line, one pixel wide", 1024, 740, "", 1, 0 },
    };
    for (const auto& row : rows) {
        // The caption is empty and there is one button, and only the text's lines and area are
        // checked, so the minimum width of the box has no part in these results.
        const TMessageLayout layout = LayOutMessage(
            "", row.text, mbOK, Measure(row.workWidth, row.workHeight), scaling::TDesignScale {});
        CHECK_EQ(int(layout.Lines.size()), row.lines, row.row);
        CHECK_EQ(Widest(layout), row.width, row.row);
        // The text area is never narrower than one pixel, though the empty line itself measures 0.
        CHECK_EQ(layout.Text.Width, row.width > 0 ? row.width : 1, row.row);
        CHECK_EQ(layout.Text.Height, row.lines * 13, row.row);
    }
}

TEST_CASE("a word broken at the edge keeps its characters whole and loses none")
{
    const std::string word = "Grübelcheck-Intelligenztest-Ergebnisübersicht";
    // WrapParagraph is called directly with room for ten bytes, far less than the word, so
    // breaking inside it cannot be avoided.
    const std::vector<std::string> lines
        = WrapParagraph(word, 10 * C, [](std::string_view text) { return int(text.size()) * C; });
    std::string joined;
    for (const std::string& line : lines) {
        CHECK(int(line.size()) * C <= 10 * C, line);
        // UTF-8 continuation bytes have the form 10xxxxxx, which the mask 0xC0 reduces to 0x80. A
        // line beginning with one would mean that a character had been cut in two.
        CHECK(!line.empty() && (static_cast<unsigned char>(line[0]) & 0xC0) != 0x80, line);
        joined += line;
    }
    // Joining with nothing in between must give back the word exactly, so breaking may neither
    // drop a byte nor add a hyphen.
    CHECK_EQ(joined, word);
}

TEST_CASE("the classic measures at 96, 144 and 192 dpi: margins, buttons, a row centred, the caption's room")
{
    // At 144 dpi the classic 75 by 23 button comes to 112.5 by 34.5, and the expected 113 by 35
    // shows that halves are rounded up.
    const struct {
        int dpi;
        int margin;
        int buttonWidth;
        int buttonHeight;
        int gap;
    } rows[] = { { 96, 12, 75, 23, 6 }, { 144, 18, 113, 35, 9 }, { 192, 24, 150, 46, 12 } };
    for (const auto& row : rows) {
        const std::string name = std::to_string(row.dpi) + " dpi";
        const scaling::TDesignScale scale { row.dpi, 96 };
        const int width = C * row.dpi / 96; // the font grows with the density
        const TMessageLayout layout
            = LayOutMessage("Grübelcheck", "Sind Sie sicher?", mbYesNo, Measure(1920, 1040, width), scale);
        const int text = 16 * width;
        const int buttonRow = 2 * row.buttonWidth + row.gap;
        const int caption = 12 * width + scale(boxmeasure::CaptionRoom); // 12 bytes in "Grübelcheck"
        // The widest of three needs wins. At 96 dpi the text needs 96 + 24 = 120, the buttons 156
        // + 24 = 180 and the caption 72 + 128 = 200, so the box is 200 wide. The caption wins at
        // the other two densities too, with 300 and 400.
        CHECK_EQ(layout.Width, std::max({ text + 2 * row.margin, buttonRow + 2 * row.margin, caption }),
                 name);
        // Three margins: above the text, between text and buttons, and below the buttons. The line
        // stays 13 high at each density, because Measure fixes it and only the character width is
        // scaled here.
        CHECK_EQ(layout.Height, 3 * row.margin + 13 + row.buttonHeight, name);
        const TRect textArea { row.margin, row.margin, text, 13 };
        CHECK(layout.Text == textArea, name);
        CHECK_EQ(layout.Buttons.size(), 2u, name);
        // The row is centred as a whole, while the text stays at the left margin. At 96 dpi it
        // starts at (200 - 156) / 2 = 22, which puts the second button at 22 + 75 + 6 = 103.
        const int left = (layout.Width - buttonRow) / 2;
        const TRect first { left, 2 * row.margin + 13, row.buttonWidth, row.buttonHeight };
        CHECK(layout.Buttons[0] == first, name);
        const TRect second { left + row.buttonWidth + row.gap, 2 * row.margin + 13, row.buttonWidth,
                             row.buttonHeight };
        CHECK(layout.Buttons[1] == second, name);
    }
}

namespace {

// Opens a Ja/Nein box, lets `act` do what it does once the box shows, and gives the answer.
TModalResult Answer(FakeProgram& program, const std::function<void(FakeBox&)>& act,
                    std::string_view text = "Sind Sie sicher?")
{
    // MessageBox does not return until the box is answered, so the work has to be queued
    // beforehand and runs while the box is open. That also keeps the captured references valid.
    // Whatever `act` does must lead to an answer, or the call would never come back.
    program.Set->Post([&] { act(*program.Set->OpenBox()); });
    return program.Application->MessageBox(text, mbYesNo);
}

TKey KeyInto(const FakeBox& box, TKeyDown down, char32_t typed, bool up = false)
{
    // The key is addressed to the box's own window. A `typed` of 0 stands for a key that types
    // nothing, as with the arrows, Alt and releases.
    return { &box.Window, down, typed, false, up };
}

} // namespace

namespace {

// A key as a row gives it: going down with the character it types, or going up.
struct TStroke {
    TKeyDown down;
    // The defaults let a row give an arrow as the key alone; only a release has to spell out all
    // three values.
    char32_t typed = 0;
    bool up = false;
};

} // namespace

TEST_CASE("the box's keys, fed through the input funnel")
{
    // Each row ends in an answer, which shows where the focus was. Two times Right over two
    // buttons comes back to Ja; Tab once reaches Nein. Ctrl+N types 14 and not 'n', so the box
    // stays open and the Enter after it still finds Ja focused.
    const struct {
        const char* row;
        std::vector<TStroke> keys;
        TModalResult answer;
    } rows[] = {
        { "Enter chooses the focused button, the first", { { { vkReturn, 0 }, U'\r' } }, mrYes },
        { "Escape chooses the last", { { { vkEscape, 0 }, 27 } }, mrNo },
        { "plain n chooses Nein", { { { 'N', 0 }, U'n' } }, mrNo },
        { "Alt+N chooses Nein", { { { 'N', ssAlt }, U'n' } }, mrNo },
        { "Tab, then Enter: Nein", { { { vkTab, 0 }, U'\t' }, { { vkReturn, 0 }, U'\r' } }, mrNo },
        { "Right, Right, then Enter: round to Ja",
          { { { vkRight, 0 } }, { { vkRight, 0 } }, { { vkReturn, 0 }, U'\r' } },
          mrYes },
        { "Ctrl+N chooses nothing; Enter then Ja",
          { { { 'N', ssCtrl }, 14 }, { { vkReturn, 0 }, U'\r' } },
          mrYes },
        { "Space down and up chooses the focused button",
          { { { vkTab, 0 }, U'\t' }, { { vkSpace, 0 }, U' ' }, { { vkSpace, 0 }, 0, true } },
          mrNo },
    };
    for (const auto& row : rows) {
        FakeProgram program;
        const TModalResult answer = Answer(program, [&](FakeBox& box) {
            // The strokes are queued in order, not handled on the spot, so each meets the state
            // the one before it left.
            for (const TStroke& key : row.keys)
                program.Set->PostKeyEvent(KeyInto(box, key.down, key.typed, key.up));
        });
        CHECK_EQ(answer, row.answer, row.row);
    }
}

TEST_CASE("what the box leaves to the window system: Alt+Space, and Alt alone leaves no menu mode")
{
    FakeProgram program;
    // Each flag starts as the opposite of what is checked at the end, so the test fails if the
    // callback never runs.
    bool altSpaceTaken = true;
    bool altUpTaken = false;
    bool altXTaken = false;
    Answer(program, [&](FakeBox& box) {
        // Keys go straight into the input funnel here, since the return value is the point: true
        // means the layer took the key, false leaves it to the window system. On Windows Alt+Space
        // opens the system menu, so it must be left.
        TInput& input = program.Application->Input();
        altSpaceTaken = input.Key(KeyInto(box, { vkSpace, ssAlt }, U' '));
        altXTaken = input.Key(KeyInto(box, { 'X', ssAlt }, U'x'));
        // Alt has to go down first, so that the release after it counts as Alt pressed alone. On
        // Windows such a release would start menu mode, hence the layer has to take it.
        input.Key(KeyInto(box, { vkMenu, ssAlt }, 0));
        altUpTaken = input.Key(KeyInto(box, { vkMenu, 0 }, 0, true));
        // None of the keys above chooses a button, so without this answer the box would stay open.
        program.Set->PostAnswer(mrNo);
    });
    CHECK(!altSpaceTaken);
    CHECK(altXTaken);
    CHECK(altUpTaken);
}

TEST_CASE("the close box answers as the last button, and the first answer wins over it")
{
    const struct {
        const char* row;
        TMsgButtons buttons;
        bool answerFirst;
        TModalResult answer;
    } rows[] = {
        { "Ja/Nein: Nein", mbYesNo, false, mrNo },
        { "OK: OK", mbOK, false, mrOk },
        { "Ja chosen, then the close box: Ja", mbYesNo, true, mrYes },
    };
    for (const auto& row : rows) {
        FakeProgram program;
        program.Set->Post([&] {
            FakeBox& box = *program.Set->OpenBox();
            // Answer and close request come in the same queued call, before the box's loop can act
            // on the first. The close request finds a box already answered and must not turn Ja
            // into Nein.
            if (row.answerFirst)
                box.Answer(mrYes);
            program.Application->Input().CloseRequest(&box.Window, TCloseSource::User);
        });
        // With mbOK the only button is also the last, so closing answers mrOk.
        CHECK_EQ(program.Application->MessageBox("Frage?", row.buttons), row.answer, row.row);
    }
}

TEST_CASE(
    "the box opens centred on the work area, its focus on the first button, its text an alert, with a sound")
{
    // The work area does not start at 0, 0, so centring that forgot to add its origin would show.
    FakeProgram program([](FakeWidgetset& set) { set.Work = { 100, 50, 800, 600 }; });
    Answer(program, [&](FakeBox& box) {
        const fake::FakeForm& window = box.Window;
        // 16 characters; the frame the window system adds is the classic one at 96 dpi.
        const int width = std::max({ 16 * C + 24, 2 * 75 + 6 + 24, 12 * C + 128 });
        const int height = 12 + 13 + 12 + 23 + 12;
        CHECK_EQ(window.Bounds.Width, width);
        CHECK_EQ(window.Bounds.Height, height);
        CHECK_EQ(window.Bounds.Left, 100 + (800 - (width + 6)) / 2);
        CHECK_EQ(window.Bounds.Top, 50 + (600 - (height + 25)) / 2);
        CHECK_EQ(box.Title(), std::string("Grübelcheck"));
        CHECK_EQ(box.Text, std::string("Sind Sie sicher?"));
        CHECK_EQ(box.Label().Caption, std::string("Sind Sie sicher?"));
        CHECK_EQ(box.Focused(), 0);
        CHECK_EQ(window.Sounds, 1);
        CHECK_EQ(box.Buttons().size(), 2u);
        // Captions keep their '&' here, since the mark is what gives the buttons their
        // accelerators.
        CHECK_EQ(box.Buttons()[0]->Caption, std::string("&Ja"));
        CHECK_EQ(box.Buttons()[1]->Caption, std::string("&Nein"));
        program.Set->PostAnswer(mrNo);
    });
}

TEST_CASE("the layer decides the lines: the label is given them with line breaks")
{
    FakeProgram program([](FakeWidgetset& set) { set.Work = { 0, 0, 800, 600 }; });
    Answer(
        program,
        [&](FakeBox& box) {
            // At 5/8 of 800 (500 pixels) eight words of 60 to a line.
            CHECK_EQ(box.Label().Caption, Words(8) + "\n" + Words(8) + "\n" + Words(4) + "\nNeue Zeile.");
            CHECK_EQ(box.Label().Bounds.Width, 8 * 60 - C);
            CHECK_EQ(box.Label().Bounds.Height, 4 * 13);
            program.Set->PostAnswer(mrYes);
        },
        Words(20) + "\nNeue Zeile.");
}

TEST_CASE("laid out anew at a new density, at the size foretold, and centred anew when the work area changes")
{
    FakeProgram program([](FakeWidgetset& set) { set.Work = { 0, 0, 1000, 700 }; });
    Answer(program, [&](FakeBox& box) {
        // The fake exposes the owning form as const, but the density and work area calls change
        // it.
        auto& form = const_cast<TForm&>(box.Window.Owner);
        const int width = box.Window.Bounds.Width;
        // Asked before the change, as a forecast only: the font height of 11 checked next shows
        // that it altered nothing. The size after DensityChanged must equal it.
        const TPoint predicted = form.SizeAtDensity({ 192 }); // what the window system is told first
        CHECK_EQ(box.Label().FontHeight, 11);
        form.DensityChanged({ 192 });
        CHECK_EQ(box.Window.Bounds.Width, predicted.X);
        CHECK_EQ(box.Window.Bounds.Height, predicted.Y);
        CHECK_EQ(box.Buttons()[0]->Bounds.Width, 150);
        CHECK_EQ(box.Label().Bounds.Width, 2 * 16 * C);
        // Again the caption wins: max(240, 360, 400) = 400, twice the width at 96 dpi.
        CHECK_EQ(box.Window.Bounds.Width, std::max({ 2 * 16 * C + 48, 300 + 12 + 48, 2 * 12 * C + 256 }));
        CHECK(box.Window.Bounds.Width > width);
        // The fixed size has to follow the new bounds, or the window would be held to the old
        // ones.
        CHECK_EQ(box.Window.FixedSize.Width, box.Window.Bounds.Width);

        // The new area must be in place before the form is told, because the position is worked
        // out from it. At 390 it is narrower than the window with its frame, 406, so centring
        // would give -8 and the left edge is held at 0.
        program.Set->Work = { 0, 0, 390, 844 };
        form.WorkAreaChanged();
        const int left = (390 - (box.Window.Bounds.Width + 6)) / 2;
        CHECK_EQ(box.Window.Bounds.Left, left > 0 ? left : 0);
        CHECK_EQ(box.Window.Bounds.Top, (844 - (box.Window.Bounds.Height + 25)) / 2);
        program.Set->PostAnswer(mrNo);
    });
}

TEST_CASE("a box opened after termination closes at once with mrCancel, never shown")
{
    FakeProgram program;
    program.Application->Terminate();
    // Lets the termination take effect before the box is asked for.
    program.Set->Drain();
    // Nothing is queued to answer this box, so the call has to return by itself. mrCancel belongs
    // to neither button of mbYesNo, so the caller can tell it from a real choice.
    CHECK_EQ(program.Application->MessageBox("Zu spät.", mbYesNo), mrCancel);
    CHECK(program.Set->BoxesShown.empty());
}

NEUTRAL_TEST_MAIN
