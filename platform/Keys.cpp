/*
 * Reduces typed characters and caption letters to forms that can be compared, and splits captions
 * for drawing. Decode walks UTF-8 text by moving its caller's index. AcceleratorOf, CaptionAsShown
 * and CaptionParts each apply the ampersand rules in their own loop, so a change to those rules
 * has to be made in all three.
 */
#include "Keys.h"

namespace ui {

namespace {

// The character that starts at `at` in UTF-8, and where the next one starts.
char32_t Decode(std::string_view text, std::size_t& at)
{
    // The caller ensures that `at` is inside the text. Bytes C3 A9 give 3, then (3 << 6) | 0x29 =
    // 0xE9.
    const auto lead = static_cast<unsigned char>(text[at++]);
    int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t character = following == 3 ? lead & 0x07u
        : following == 2                ? lead & 0x0Fu
        : following == 1                ? lead & 0x1Fu
                                        : lead;
    // A sequence cut off by the end of the text yields the bits read so far.
    for (; following > 0 && at < text.size(); --following)
        character = (character << 6) | (static_cast<unsigned char>(text[at++]) & 0x3Fu);
    return character;
}

} // namespace

char32_t UpperCase(char32_t character)
{
    if (character >= U'a' && character <= U'z')
        return character - 0x20;
    // à to þ
    if (character >= 0xE0 && character <= 0xFE)
        return character - 0x20;
    return character;
}

TKeyChar AsTyped(const TKeyChar& key)
{
    const bool control = key.Char < U' ' || (key.Char >= 0x7f && key.Char < 0xa0); // Delete too
    if (control || (key.Shift & (ssCtrl | ssAlt)) != (ssCtrl | ssAlt))
        return key;
    return { key.Char, key.Shift & ~(ssCtrl | ssAlt) };
}

char32_t AcceleratorOf(std::string_view caption)
{
    std::size_t at = 0;
    while (at < caption.size()) {
        // An '&' that ends the caption marks nothing.
        if (Decode(caption, at) != U'&' || at >= caption.size())
            continue;
        const char32_t next = Decode(caption, at);
        if (next != U'&') // "&&" is a literal ampersand
            return UpperCase(next);
    }
    return 0;
}

std::string CaptionAsShown(std::string_view caption)
{
    std::string shown;
    for (std::size_t at = 0; at < caption.size(); ++at) {
        // Going byte by byte is enough: no byte of a multibyte UTF-8 sequence equals '&'.
        if (caption[at] == '&' && at + 1 < caption.size())
            ++at;
        shown += caption[at];
    }
    return shown;
}

TCaptionParts CaptionParts(std::string_view caption)
{
    TCaptionParts parts;
    std::string* into = &parts.Before;
    for (std::size_t at = 0; at < caption.size(); ++at) {
        if (caption[at] != '&' || at + 1 == caption.size()) {
            *into += caption[at];
            continue;
        }
        ++at;
        if (caption[at] == '&' || into != &parts.Before) {
            *into += caption[at]; // "&&", or a second '&' after the letter: shown as it is
            continue;
        }
        // The letter after the first single '&', a whole UTF-8 sequence, is underlined.
        std::size_t end = at;
        Decode(caption, end);
        parts.Underlined = caption.substr(at, end - at);
        // The loop's own increment then lands on `end`. "S&ave" gives "S", "a" and "ve".
        at = end - 1;
        into = &parts.After;
    }
    return parts;
}

std::u32string Utf32Of(std::string_view text)
{
    std::u32string characters;
    for (std::size_t at = 0; at < text.size();)
        characters += Decode(text, at);
    return characters;
}

std::size_t StepRound(std::ptrdiff_t current, std::size_t count, bool forward)
{
    const auto places = std::ptrdiff_t(count);
    // `count` must not be zero. The remainder of a negative number is negative, so `places` is
    // added: from 0 back among 3, -1 becomes 2.
    return std::size_t(((current + (forward ? 1 : -1)) % places + places) % places);
}

} // namespace ui
