#pragma once

// Keys as the layer sees them, whatever the toolkit. A toolkit reports a key in two steps, as
// the classic desktop does: the key going down (its code and the modifiers held), then, where
// the key types one, the character. A toolkit that knows both at once reports them one after
// the other (see TForm::KeyDown and TForm::KeyChar).

#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

// Key codes as the classic desktop numbers them: a letter's or digit's key is its upper-case
// character. Only the keys the layer's rules name are listed; a toolkit reports others as
// vkOther.
enum TKeyCode : int {
    vkNone = 0,
    vkOther = 1,
    vkTab = 9,
    vkReturn = 13,
    vkMenu = 18, // Alt itself
    vkEscape = 27,
    vkSpace = 32,
    vkLeft = 37,
    vkUp = 38,
    vkRight = 39,
    vkDown = 40,
};

enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = unsigned;

struct TKeyDown {
    int Key = vkNone;
    TShiftState Shift = 0;
};

// A typed character: Ctrl with a letter types the control character (Ctrl+A is 1); Alt with a
// letter types the letter, with Alt in Shift. 0 where the key types nothing.
struct TKeyChar {
    char32_t Char = 0;
    TShiftState Shift = 0;
};

// The character as the key routing sees it. AltGr comes as Ctrl and Alt together on the classic
// desktop (and in browsers there): a printable character typed with both held is one that AltGr
// typed ('@' is AltGr+Q on a German keyboard), and counts as typed without Ctrl and Alt. Ctrl
// and Alt with a key that AltGr gives no character type nothing or a control character, and
// stay as they are.
TKeyChar AsTyped(const TKeyChar& key);

// The focus moves round a row of `count` places (Tab and the arrow keys): the place after or
// before `current`, the last following the first. `current` -1 is before the first.
std::size_t StepRound(std::ptrdiff_t current, std::size_t count, bool forward);

// The upper case of a character of the Latin letters (Basic Latin and Latin-1); any other is
// returned as it is. Accelerators are compared in upper case.
char32_t UpperCase(char32_t character);

// The accelerator of a caption in UTF-8: the character after a single '&', in upper case;
// 0 if none. "&&" is a literal ampersand.
char32_t AcceleratorOf(std::string_view caption);

// The caption as drawn: a single '&' is not shown (its letter is underlined), "&&" shows one
// ampersand.
std::string CaptionAsShown(std::string_view caption);

// The caption as drawn, in three pieces: the text before the underlined letter, the letter (a
// whole UTF-8 sequence; empty when the caption has no '&' that marks one), and the text after.
struct TCaptionParts {
    std::string Before;
    std::string Underlined;
    std::string After;
};
TCaptionParts CaptionParts(std::string_view caption);

// The characters of a UTF-8 text.
std::u32string Utf32Of(std::string_view text);

} // namespace ui
