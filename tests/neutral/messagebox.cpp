// The message box's width rule, over the fake realisation, whose font has characters of one
// width (FakeWidgetset::CharWidth) and whose box needs 100 pixels besides its text.

#include "Check.h"

#include "fake/FakeProgram.h"

#include "platform/MessageBox.h"

#include <string>

using namespace ui;
using fake::FakeProgram;
using fake::FakeWidgetset;

namespace {

// `count` words of nine letters, one space between them.
std::string Words(int count)
{
    std::string text;
    for (int word = 0; word < count; ++word)
        text += word ? " abcdefghi" : "abcdefghi";
    return text;
}

} // namespace

TEST_CASE("as wide as the longest line, wrapped only past 5/8, 6/8 or 7/8 of the work area")
{
    constexpr int C = FakeWidgetset::CharWidth;
    const struct {
        const char* row;
        int workWidth;
        int workHeight;
        std::string text;
        int width;
        bool wraps;
    } rows[] = {
        { "a short line keeps its width", 1024, 740, "Das dachte ich mir!", 19 * C, false },
        { "a line break is kept, and is no wrap", 1024, 740, "Erste Zeile.\nZweite Zeile.", 13 * C, false },
        { "several paragraphs: as wide as the widest, wherever it is", 1024, 740,
          "Kurz.\nDer breiteste Absatz.\nMittellang.", 21 * C, false },
        { "exactly five eighths fits on one line", 1024, 740, std::string(640 / C, 'x'), 640 / C * C, false },
        // 40 words of 60 pixels with their space: at 5/8 of 1024 (640) ten to a line.
        { "wider than five eighths wraps there", 1024, 740, Words(40), 10 * 60 - C, true },
        // With room for three lines only: four at 5/8 and at 6/8 (twelve words, 714), three at
        // 7/8 (fifteen, 894).
        { "too tall at 5/8 and 6/8: seven eighths", 1024, 139, Words(40), 15 * 60 - C, true },
        { "too tall even at 7/8: seven eighths all the same", 1024, 100, Words(40), 15 * 60 - C, true },
        { "a narrow work area wraps sooner", 800, 600, Words(20), 8 * 60 - C, true },
        { "an empty text is one pixel wide", 1024, 740, "", 1, false },
    };
    for (const auto& row : rows) {
        FakeProgram program([&](FakeWidgetset& set) { set.Work = { 0, 0, row.workWidth, row.workHeight }; });
        std::string text = row.text;
        fake::FakeBox box(*program.Set, "Grübelcheck", text, mbOK, [] {});
        const TMessageTextLayout layout = LayOutMessageText(text, box);
        CHECK_EQ(layout.Width, row.width, row.row);
        CHECK_EQ(layout.Wraps, row.wraps, row.row);
    }
}

TEST_CASE("the box is given the text area the rule reckons before it is shown")
{
    FakeProgram program([](FakeWidgetset& set) { set.Work = { 0, 0, 800, 600 }; });
    int width = 0;
    bool wraps = false;
    program.Set->Post([&] {
        width = program.Set->OpenBox()->TextWidth;
        wraps = program.Set->OpenBox()->Wraps;
        program.Set->OpenBox()->Answer(mrOk);
    });
    program.Application->MessageBox(Words(20), mbOK);
    CHECK_EQ(width, 8 * 60 - FakeWidgetset::CharWidth);
    CHECK(wraps);
}

NEUTRAL_TEST_MAIN
