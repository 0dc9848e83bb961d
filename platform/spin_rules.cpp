/*
 * Turns a field's text into a number and back, and tells when a held arrow steps. Only texts
 * written here are held to the range; a number read from typed text may lie outside it.
 */
#include "platform/spin_rules.h"

#include "platform/integer_text.h"

#include <algorithm>

namespace platform {

// minValue must not exceed maxValue, since std::clamp in Clamped requires ordered bounds.
void SpinRules::SetRange(std::int32_t minValue, std::int32_t maxValue) {
    m_min = minValue;
    m_max = maxValue;
}

std::int32_t SpinRules::Value(std::u16string_view text) const {
    return ParseIntegerText(text).value_or(m_min);
}

Text SpinRules::Clamped(std::int64_t value) const {
    return ToText(std::clamp<std::int64_t>(value, m_min, m_max));
}

Text SpinRules::Stepped(std::u16string_view text, int steps) const {
    // Adding in 64 bits keeps a step beyond the int32 limits from overflowing. With 0 to 100,
    // "250" stepped by -1 becomes 249 and is written as "100".
    return Clamped(std::int64_t{Value(text)} + steps);
}

std::optional<Text> SpinRules::Leaving(std::u16string_view text) const {
    const auto typed = ParseIntegerText(text);
    if (typed && (*typed < m_min || *typed > m_max)) {
        return Clamped(*typed);
    }
    return std::nullopt;
}

bool SpinRules::AcceptsTyped(char16_t typed, char16_t decimalPoint) {
    return (typed >= u'0' && typed <= u'9') || typed == u'+' || typed == u'-' ||
           typed == decimalPoint;
}

int HeldArrow::Press(int arrow) {
    m_held = arrow;
    return kInitialRepeatMs;
}

HeldArrow::Repeat HeldArrow::Fire(int arrowUnderPointer) const {
    return {m_held != 0 && arrowUnderPointer == m_held ? m_held : 0, kRepeatMs};
}

int HeldArrow::Release(int arrowUnderPointer) {
    const int step = m_held != 0 && arrowUnderPointer == m_held ? m_held : 0;
    m_held = 0;
    return step;
}

} // namespace platform
