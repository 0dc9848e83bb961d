/*
 * Writes integers as decimal UTF-16 and converts UTF-16 to UTF-8. Neither direction depends on the
 * locale or reports an error.
 */
#include "platform/text.h"

namespace platform {

Text ToText(std::int64_t value) {
    // Digits are formed from the magnitude as unsigned, so that the most
    // negative value needs no special case.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // Enough for any 64-bit magnitude; the largest one here, 2^63, has 19 digits.
    char16_t digits[20];
    int count = 0;
    do {
        // The lowest digit comes first, so 305 is stored as 5, 0, 3 and read backwards below.
        // Testing after the first digit gives zero its "0".
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    Text text;
    text.reserve(static_cast<std::size_t>(count) + 1);
    if (value < 0) {
        text.push_back(u'-');
    }
    while (count > 0) {
        text.push_back(digits[--count]);
    }
    return text;
}

std::string ToUtf8(std::u16string_view text) {
    std::string utf8;
    // Exact for ASCII only; other characters make the string grow.
    utf8.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // A pair carries ten bits in each half: D83D DE00 gives 10000 + F400 + 200 = 1F600
            // (hex). The extra increment skips the second half.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            utf8.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // The shift binds tighter than the bitwise or: E9 becomes C3 A9.
            utf8.push_back(static_cast<char>(0xC0 | c >> 6));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            utf8.push_back(static_cast<char>(0xE0 | c >> 12));
            utf8.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            utf8.push_back(static_cast<char>(0xF0 | c >> 18));
            utf8.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return utf8;
}

} // namespace platform
