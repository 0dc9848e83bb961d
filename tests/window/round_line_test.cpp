/*
 * Checks the text that RoundLine makes of a round and a person against one built with
 * std::to_string, over the whole 64-bit range, and once against a literal.
 */
#include "window/round_line.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// The line as the standard library writes its numbers, in UTF-16.
std::u16string Expected(std::int64_t round, std::int64_t person) {
    const std::string text = std::to_string(round) + ".Aus\tNummer " + std::to_string(person);
    // Widening char by char is enough, as the text is pure ASCII.
    return {text.begin(), text.end()};
}

TEST(RoundLine, writesRoundTabAndPersonInPlainDecimal) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // Covers changes in digit count (9 to 10, 99 to 100), zero, negatives and both limits; kMin
    // has no positive counterpart in 64 bits.
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {1, 3},    {2, 6}, {9, 10},  {10, 9},         {99, 100},    {100, 91},    {20000, 19037},
        {1, 3647}, {0, 0}, {-7, -1}, {2147483647, 1}, {kMax, kMin}, {kMin, kMax},
    };
    for (const auto& [round, person] : cases) {
        SCOPED_TRACE(testing::Message() << round << " " << person);
        const RoundLine line(round, person);
        EXPECT_EQ(std::u16string(line.Text()), Expected(round, person));
    }
    EXPECT_EQ(std::u16string(RoundLine(2, 6).Text()), u"2.Aus\tNummer 6");
}

} // namespace
