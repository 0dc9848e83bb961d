#pragma once
// The integer text rule once more, written plainly from its wording and
// sharing no code with platform/integer_text: the other side of the
// differential fuzz test.

#include <cstdint>
#include <optional>
#include <string_view>

std::optional<std::int32_t> PlainIntegerText(std::string_view text);
