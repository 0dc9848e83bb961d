#pragma once
// Reading a whole number typed by the user, shared by every field that takes
// one: leading blanks, an optional sign, then decimal digits or a hexadecimal
// prefix ("$", "x", "X", "0x", "0X") with hex digits, and nothing after.
// Decimal values must lie in the 32-bit signed range; up to 8 significant hex
// digits give a 32-bit pattern read as signed ("$FFFFFFFF" is -1), negated
// after a minus sign.

#include <cstdint>
#include <optional>
#include <string_view>

// The value, or nothing when the text is not such a number.
// Characters are compared by code, so a UTF-8 text and its UTF-16 form read
// alike: nothing outside ASCII belongs to a number.
std::optional<std::int32_t> ParseIntegerText(std::string_view text);
std::optional<std::int32_t> ParseIntegerText(std::u16string_view text);
