/*
 * Reads a typed whole number in one pass for both narrow and UTF-16 text. Parse strips leading
 * blanks and one sign, then StartsHex decides whether ParseHex or ParseDecimal takes the rest.
 * Failure at any step comes back as an empty optional, never as a partial value.
 */
#include "platform/integer_text.h"

#include <cstdint>
#include <limits>

namespace {

template <typename Char> int HexDigit(Char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

template <typename Char>
bool StartsHex(std::basic_string_view<Char> digits, std::size_t& prefixLength) {
    // A bare prefix such as "$" is accepted here and then refused by ParseHex, which finds no
    // digits left.
    if (!digits.empty() && (digits[0] == '$' || digits[0] == 'x' || digits[0] == 'X')) {
        prefixLength = 1;
        return true;
    }
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        prefixLength = 2;
        return true;
    }
    return false;
}

template <typename Char>
std::optional<std::int32_t> ParseHex(std::basic_string_view<Char> digits, bool negative) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint32_t pattern = 0;
    for (const Char c : digits) {
        const int digit = HexDigit(c);
        // Tested before the shift, which would push the top four bits out. Leading zeros leave the
        // pattern at 0 and so don't count toward the eight digits.
        if (digit < 0 || pattern > 0x0FFFFFFFu) {
            return std::nullopt; // not a digit, or a ninth significant digit
        }
        pattern = pattern << 4 | static_cast<std::uint32_t>(digit);
    }
    // Two's-complement negation of the 32-bit pattern.
    if (negative) {
        // Unsigned arithmetic wraps without undefined behaviour: "-$FFFFFFFF" gives 1, and
        // "-$80000000" keeps its pattern.
        pattern = 0u - pattern;
    }
    return static_cast<std::int32_t>(pattern);
}

template <typename Char>
std::optional<std::int32_t> ParseDecimal(std::basic_string_view<Char> digits, bool negative) {
    if (digits.empty()) {
        return std::nullopt;
    }
    // The negative side reaches one further, 2147483648, which is representable here because the
    // minimum is widened to 64 bits before it is negated.
    const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
                                        : std::int64_t{std::numeric_limits<std::int32_t>::max()};
    std::int64_t magnitude = 0;
    for (const Char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        // Checking after each digit keeps the magnitude small enough that the next multiplication
        // by 10 can't overflow, however long the text.
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

template <typename Char> std::optional<std::int32_t> Parse(std::basic_string_view<Char> text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // Blanks are not skipped after the sign, so "- 5" fails at the blank.
    const std::basic_string_view<Char> rest = text.substr(pos);
    std::size_t prefixLength = 0;
    if (StartsHex(rest, prefixLength)) {
        return ParseHex(rest.substr(prefixLength), negative);
    }
    return ParseDecimal(rest, negative);
}

} // namespace

std::optional<std::int32_t> ParseIntegerText(std::string_view text) {
    return Parse(text);
}

std::optional<std::int32_t> ParseIntegerText(std::u16string_view text) {
    return Parse(text);
}
