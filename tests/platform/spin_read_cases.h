#pragma once
// The spin edit's one table of reading and leaving: what a text reads as
// while it stands, and what it becomes once the focus leaves, in the circle
// pane's count range 1 to 50. The plain rules and every backend's spin edit
// are held to it alike.

#include <cstdint>
#include <string_view>

namespace spin_cases {

inline constexpr int kMin = 1;
inline constexpr int kMax = 50;

struct ReadCase {
    std::u16string_view typed;
    std::int32_t read;        // Value while the text stands
    std::u16string_view left; // the text once the focus has left
};

inline constexpr ReadCase kReadAndLeave[] = {
    {u"99", 99, u"50"},
    {u"0", 0, u"1"},
    {u"-3", -3, u"1"},
    {u"50", 50, u"50"},
    {u"25", 25, u"25"},
    {u"$10", 16, u"$10"},
    {u"$40", 64, u"50"},
    {u" 7", 7, u" 7"},
    {u"7 ", 1, u"7 "},
    {u"", 1, u""},
    {u"abc", 1, u"abc"},
    {u"4,5", 1, u"4,5"},
    {u"2147483648", 1, u"2147483648"},
    {u"0x40", 64, u"50"},
    {u"-2147483648", -2147483647 - 1, u"1"},
};

} // namespace spin_cases
