/*
 * Reads a text as a 32-bit integer from front to back: blanks, an optional sign, then a prefixed
 * hexadecimal or a decimal number that must fill the rest. The range is judged on the digit string
 * without its leading zeros, before any arithmetic, so the sums below cannot overflow. Text that
 * fails a check gives nullopt.
 */
#include "plain_integer_text.h"

#include <string>

namespace {

const std::string kDecimalDigits = "0123456789";
const std::string kHexDigits = "0123456789abcdefABCDEF";

bool AllOf(std::string_view text, const std::string& alphabet) {
    return text.find_first_not_of(alphabet) == std::string_view::npos;
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
    // The last digit stays, so "000" becomes "0" and not an empty string.
    while (digits.size() > 1 && digits.front() == '0') {
        digits.remove_prefix(1);
    }
    return digits;
}

// Compares two digit strings without leading zeros by their value.
bool NotAbove(std::string_view digits, std::string_view limit) {
    // Without leading zeros the longer string is the larger number; at equal length, character
    // order is numeric order.
    if (digits.size() != limit.size()) {
        return digits.size() < limit.size();
    }
    return digits <= limit;
}

std::uint32_t HexValue(char c) {
    const auto at = kHexDigits.find(c);
    // 'A' is found at 16 and gives 10, as 'a' does; c must be a hexadecimal digit.
    return static_cast<std::uint32_t>(at < 16 ? at : at - 6);
}

} // namespace

std::optional<std::int32_t> PlainIntegerText(std::string_view text) {
    // Any number of leading blanks (code 32 only).
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    // At most one sign.
    bool minus = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        minus = text.front() == '-';
        text.remove_prefix(1);
    }
    // Hexadecimal prefix, longest first.
    std::string_view hex;
    bool isHex = false;
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.substr(0, prefix.size()) == prefix) {
            hex = text.substr(prefix.size());
            isHex = true;
            break;
        }
    }
    if (isHex) {
        if (hex.empty() || !AllOf(hex, kHexDigits)) {
            return std::nullopt;
        }
        const std::string_view significant = WithoutLeadingZeros(hex);
        if (significant.size() > 8) {
            return std::nullopt;
        }
        std::uint32_t pattern = 0;
        for (const char c : significant) {
            pattern = pattern * 16 + HexValue(c);
        }
        if (minus) {
            // Negates modulo 2^32: "-$FFFFFFFF" becomes 1, while "$FFFFFFFF" without the minus
            // becomes -1 below.
            pattern = ~pattern + 1;
        }
        return static_cast<std::int32_t>(pattern);
    }
    if (text.empty() || !AllOf(text, kDecimalDigits)) {
        return std::nullopt;
    }
    const std::string_view significant = WithoutLeadingZeros(text);
    if (!NotAbove(significant, minus ? "2147483648" : "2147483647")) {
        return std::nullopt;
    }
    // 64 bits, because 2147483648 must fit until the minus is applied.
    std::int64_t value = 0;
    for (const char c : significant) {
        value = value * 10 + (c - '0');
    }
    return static_cast<std::int32_t>(minus ? -value : value);
}
