#pragma once
// How an error box shows a message of any length: lines no wider than the
// box may grow, breaking at blanks where there are any and anywhere where
// there are none, and no more lines than the screen holds. When the whole
// does not fit, the middle is left out ("…"), so that the start and the end
// stay in view. Each backend measures the characters with its box's own font;
// the rule itself is the same on every platform.
//
// Only what can be shown is measured: a message of a million characters
// costs no more than one of a few thousand.

#include "platform/text.h"

#include <functional>
#include <string_view>

namespace platform {

// The width of one character (a code point, or a lone surrogate) in pixels.
using CharWidth = std::function<int(char32_t)>;

// What stands where the middle of a message is left out.
inline constexpr char16_t kElision = u'\u2026';

struct BoxText {
    // The lines to show, separated by '\n'.
    Text shown;
    // The middle of the message is left out.
    bool elided = false;
    // The message fits as it is: within the lines, breaking at blanks and at
    // its own line breaks alone. A box may then lay it out itself.
    bool fitsAsItIs = false;
};

// Lays out `text` in lines at most `maxWidth` wide, at most `maxLines` of
// them (both at least 1). Line breaks in the text ("\n", "\r\n") stay line
// breaks; a blank where a line is broken is left out.
BoxText LayOutBoxText(std::u16string_view text, int maxWidth, int maxLines, const CharWidth& width);

// What Ctrl+C in an error box copies, in the form Windows' own boxes use:
// a line of dashes, the caption, dashes, the text, dashes, the button,
// dashes; each line ends in `lineEnd`.
Text BoxCopyText(const Text& caption, const Text& text, const Text& button,
                 std::u16string_view lineEnd);

} // namespace platform
