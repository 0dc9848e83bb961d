/*
 * Runs a table of texts through ParseIntegerText and compares each result with the 32-bit value
 * expected, or with none. Blanks may lead but not trail, and a single sign comes before any
 * hexadecimal prefix.
 */
#include "platform/integer_text.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>

namespace {

struct TextCase {
    std::string_view text;
    // Empty for a text that must be refused, which keeps a refusal apart from a valid 0.
    std::optional<std::int32_t> value;
};

constexpr std::optional<std::int32_t> kInvalid = std::nullopt;

// Decimal must fit the signed range, but hexadecimal is a 32-bit pattern, negated afterwards:
// $FFFFFFFF is -1, so -$FFFFFFFF is 1, and -$80000000 wraps back to INT32_MIN. Leading zeros don't
// count, so $000000000001 passes while $100000000, needing 33 bits, fails.
TEST(ParseIntegerText, followsTheIntegerTextRule) {
    const TextCase cases[] = {
        // decimal
        {"0", 0},
        {"100", 100},
        {"   42", 42},
        {"+7", 7},
        {"-7", -7},
        {"  -0", 0},
        {"000123", 123},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"+2147483647", 2147483647},
        {"0000000002147483647", 2147483647},
        {"2147483648", kInvalid},
        {"-2147483649", kInvalid},
        {"99999999999999999999", kInvalid},
        // hexadecimal, every prefix, both cases of digits
        {"$64", 100},
        {"x1f", 31},
        {"X1F", 31},
        {"0x10", 16},
        {"0XaB", 171},
        {" -$10", -16},
        {"+0x7FFFFFFF", 2147483647},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"-$FFFFFFFF", 1},
        {"-$80000000", INT32_MIN},
        {"$000000000001", 1},
        {"$100000000", kInvalid},
        {"$", kInvalid},
        {"0x", kInvalid},
        {"-x", kInvalid},
        {"$G", kInvalid},
        {"$1 ", kInvalid},
        // not a number
        {"", kInvalid},
        {"   ", kInvalid},
        {"+", kInvalid},
        {"-", kInvalid},
        {"+-1", kInvalid},
        {"42 ", kInvalid},
        {"4 2", kInvalid},
        {"4,5", kInvalid},
        {"4.5", kInvalid},
        {"abc", kInvalid},
        {"12a", kInvalid},
        {"\t42", kInvalid},
        {"\xC2\xA0"
         "42",
         kInvalid},
        {"- 1", kInvalid},
        {"00x1", kInvalid},
    };
    for (const auto& c : cases) {
        // The quotes make blanks at either end visible in a failure message.
        EXPECT_EQ(ParseIntegerText(c.text), c.value) << '"' << c.text << '"';
    }
}

} // namespace
