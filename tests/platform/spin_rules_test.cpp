// The spin edit's rules, as every backend's spin edit follows them.

#include "platform/spin_rules.h"

#include <gtest/gtest.h>

namespace {

platform::SpinRules CountRange() {
    platform::SpinRules rules;
    rules.SetRange(1, 50);
    return rules;
}

TEST(SpinRules, readsTheTextWithoutClampingAndLeavingClamps) {
    const struct {
        platform::Text typed;
        int read;            // Value while the text stands
        platform::Text left; // the text once the focus has left
    } cases[] = {
        {u"99", 99, u"50"},
        {u"0", 0, u"1"},
        {u"-3", -3, u"1"},
        {u"50", 50, u"50"},
        {u"$10", 16, u"$10"},
        {u" 7", 7, u" 7"},
        {u"7 ", 1, u"7 "},
        {u"", 1, u""},
        {u"abc", 1, u"abc"},
        {u"4,5", 1, u"4,5"},
        {u"2147483648", 1, u"2147483648"},
        {u"0x40", 64, u"50"},
        {u"-2147483648", -2147483648, u"1"},
    };
    const platform::SpinRules rules = CountRange();
    for (const auto& c : cases) {
        EXPECT_EQ(rules.Value(c.typed), c.read);
        EXPECT_EQ(rules.Leaving(c.typed).value_or(c.typed), c.left);
    }
}

TEST(SpinRules, writingAndSteppingClamp) {
    const platform::SpinRules rules = CountRange();
    EXPECT_EQ(rules.Clamped(0), u"1");
    EXPECT_EQ(rules.Clamped(51), u"50");
    EXPECT_EQ(rules.Clamped(-9000000000), u"1");
    EXPECT_EQ(rules.Clamped(17), u"17");
    EXPECT_EQ(rules.Stepped(u"99", 1), u"50"); // from the typed value, then clamped
    EXPECT_EQ(rules.Stepped(u"99", -1), u"50");
    EXPECT_EQ(rules.Stepped(u"abc", 1), u"2"); // no number reads as the minimum
    EXPECT_EQ(rules.Stepped(u"$7FFFFFFF", 1), u"50");
    EXPECT_EQ(rules.Stepped(u"10", -1), u"9");
}

TEST(SpinRules, typingTakesDigitsSignsAndTheDecimalPointOnly) {
    for (const char16_t c : std::u16string_view(u"0123456789+-,")) {
        EXPECT_TRUE(platform::SpinRules::AcceptsTyped(c, u',')) << char(c);
    }
    for (const char16_t c : std::u16string_view(u"a$x .\u00e4")) {
        EXPECT_FALSE(platform::SpinRules::AcceptsTyped(c, u',')) << int(c);
    }
    EXPECT_TRUE(platform::SpinRules::AcceptsTyped(u'.', u'.'));
}

TEST(HeldArrow, stepsOnReleaseOverItAndRepeatsWhileHeld) {
    platform::HeldArrow held;
    EXPECT_EQ(held.Press(+1), platform::HeldArrow::kInitialRepeatMs); // no step at the press
    EXPECT_EQ(held.Held(), +1);
    const platform::HeldArrow::Repeat over = held.Fire(+1);
    EXPECT_EQ(over.step, +1);
    EXPECT_EQ(over.nextDelayMs, platform::HeldArrow::kRepeatMs);
    EXPECT_EQ(held.Fire(0).step, 0);  // the pointer moved off
    EXPECT_EQ(held.Fire(-1).step, 0); // onto the other arrow
    EXPECT_EQ(held.Release(+1), +1);
    EXPECT_EQ(held.Held(), 0);
    EXPECT_EQ(held.Release(+1), 0); // nothing held any more

    held.Press(-1);
    EXPECT_EQ(held.Release(0), 0); // released elsewhere: no step
    held.Press(-1);
    held.Cancel();
    EXPECT_EQ(held.Fire(-1).step, 0);
    EXPECT_EQ(held.Release(-1), 0);
}

} // namespace
