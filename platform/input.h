#pragma once
// What a mouse press tells besides its place.

namespace platform {

enum class MouseButton { Left, Right, Middle, Other };

// The modifier keys held at the press.
struct ShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    friend bool operator==(const ShiftState&, const ShiftState&) = default;
};

} // namespace platform
