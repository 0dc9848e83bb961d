#pragma once
// The rules of a spin edit, the same on every backend: the typed text stays
// as it is until a step, a write or leaving the field; reading never clamps.
// The backend's control feeds its keys, presses, timer ticks and focus
// changes through these and writes back the texts they give.

#include "platform/text.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

class SpinRules {
public:
    std::int32_t MinValue() const { return m_min; }
    std::int32_t MaxValue() const { return m_max; }
    void SetRange(std::int32_t minValue, std::int32_t maxValue);

    // The text as a number, the minimum when it is none; never clamped.
    std::int32_t Value(std::u16string_view text) const;
    // The text of a value held to the range.
    Text Clamped(std::int64_t value) const;
    // The text after `steps` steps up (down when negative) from the text's value.
    Text Stepped(std::u16string_view text, int steps) const;
    // The text to write when the focus leaves the field: an out-of-range
    // number is brought into range, anything else stays as typed.
    std::optional<Text> Leaving(std::u16string_view text) const;
    // Whether a typed character may enter the field: digits, a sign and the
    // locale's decimal point; anything else is refused with a beep.
    static bool AcceptsTyped(char16_t typed, char16_t decimalPoint);

private:
    std::int32_t m_min = 0;
    std::int32_t m_max = 100;
};

// An arrow button held with the mouse: nothing happens at the press; a
// release over the held button steps once; while it is held, a first repeat
// after kInitialRepeatMs and then one every kRepeatMs step whenever the
// pointer is over the held button.
class HeldArrow {
public:
    static constexpr int kInitialRepeatMs = 400;
    static constexpr int kRepeatMs = 100;

    // `arrow` is +1 for up, -1 for down. Returns the delay of the first repeat.
    int Press(int arrow);
    struct Repeat {
        int step;        // 0, or the held arrow when the pointer is over it
        int nextDelayMs; // when the next repeat is due
    };
    // A repeat is due; `arrowUnderPointer` is +1, -1 or 0 for neither.
    Repeat Fire(int arrowUnderPointer) const;
    // The release: the step it makes (0 or the held arrow). Ends the hold.
    int Release(int arrowUnderPointer);
    // Ends the hold without a step (focus lost, hidden, a box appearing).
    void Cancel() { m_held = 0; }
    int Held() const { return m_held; }

private:
    int m_held = 0;
};

} // namespace platform
