#pragma once
// An edit field with up and down buttons that keeps the typed text as it is
// (see SpinRules): Value reads the text without clamping, writing Value
// clamps, and leaving the field brings an out-of-range number into range.

#include "platform/control.h"

#include <cstdint>

namespace platform {

class SpinEdit : public Control {
public:
    explicit SpinEdit(Control& parent);

    std::int32_t MinValue() const;
    std::int32_t MaxValue() const;
    void SetRange(std::int32_t minValue, std::int32_t maxValue);

    Text GetText() const;
    void SetText(const Text& text);

    // The text as a number, the minimum when it is none; never clamped.
    std::int32_t Value() const;
    // Writes the value held to the range.
    void SetValue(std::int64_t value);
};

} // namespace platform
