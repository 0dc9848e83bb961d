// The spin edit's rules, as every backend's spin edit follows them.

#include "platform/spin_rules.h"
#include "platform/text.h"
#include "spin_read_cases.h"

#include <gtest/gtest.h>

namespace {

// The rules hold only the range; the text is handed in with each call, so the tests can share them
// as const.
platform::SpinRules CountRange() {
    platform::SpinRules rules;
    rules.SetRange(spin_cases::kMin, spin_cases::kMax);
    return rules;
}

TEST(SpinRules, readsTheTextWithoutClampingAndLeavingClamps) {
    const platform::SpinRules rules = CountRange();
    for (const auto& c : spin_cases::kReadAndLeave) {
        const platform::Text typed(c.typed);
        SCOPED_TRACE(platform::ToUtf8(typed));
        EXPECT_EQ(rules.Value(typed), c.read);
        // Leaving gives a text only when the field has to change, so an empty result means that
        // the typed text stands.
        EXPECT_EQ(rules.Leaving(typed).value_or(typed), platform::Text(c.left));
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
    // This reads as 2147483647, the largest 32-bit number; one more must end at the maximum
    // instead of wrapping below the minimum.
    EXPECT_EQ(rules.Stepped(u"$7FFFFFFF", 1), u"50");
    EXPECT_EQ(rules.Stepped(u"10", -1), u"9");
}

TEST(SpinRules, typingTakesDigitsSignsAndTheDecimalPointOnly) {
    for (const char16_t c : std::u16string_view(u"0123456789+-,")) {
        EXPECT_TRUE(platform::SpinRules::AcceptsTyped(c, u',')) << char(c);
    }
    // "$" is refused as a keystroke although "$10" reads as a number, and "." is refused while the
    // decimal point is a comma.
    for (const char16_t c : std::u16string_view(u"a$x .\u00e4")) {
        EXPECT_FALSE(platform::SpinRules::AcceptsTyped(c, u',')) << int(c);
    }
    EXPECT_TRUE(platform::SpinRules::AcceptsTyped(u'.', u'.'));
}

// Steps are +1 for one arrow, -1 for the other and 0 for none. Fire and Release are told which
// arrow lies under the pointer and return the step to make, which is 0 unless that is the held
// arrow.
TEST(HeldArrow, stepsOnReleaseOverItAndRepeatsWhileHeld) {
    platform::HeldArrow held;
    EXPECT_EQ(held.Press(+1), platform::HeldArrow::kInitialRepeatMs); // no step at the press
    EXPECT_EQ(held.Held(), +1);
    const platform::HeldArrow::Repeat over = held.Fire(+1);
    EXPECT_EQ(over.step, +1);
    EXPECT_EQ(over.nextDelayMs, platform::HeldArrow::kRepeatMs);
    EXPECT_EQ(held.Fire(0).step, 0);  // the pointer moved off
    EXPECT_EQ(held.Fire(-1).step, 0); // onto the other arrow
    // The two misses before this did not end the hold: back over its arrow, the release still
    // steps.
    EXPECT_EQ(held.Release(+1), +1);
    EXPECT_EQ(held.Held(), 0);
    EXPECT_EQ(held.Release(+1), 0); // nothing held any more

    held.Press(-1);
    EXPECT_EQ(held.Release(0), 0); // released elsewhere: no step
    // A new press is needed here, since the release elsewhere ended the hold even without a step.
    held.Press(-1);
    held.Cancel();
    EXPECT_EQ(held.Fire(-1).step, 0);
    EXPECT_EQ(held.Release(-1), 0);
}

} // namespace
