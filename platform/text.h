#pragma once
// Text as the window code sees it: UTF-16 code units in a std::u16string.
// Both backends keep text as UTF-16 (QString, and Windows' wide strings), so
// whatever a field holds passes through unchanged and whole: NUL characters,
// any length, markup (never interpreted) and even a lone surrogate. A UTF-8
// std::string would need a conversion at every border, and a lone surrogate
// has no UTF-8 form at all.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

using Text = std::u16string;

// Plain decimal: a minus sign for negative values, no leading zeros, no grouping.
Text ToText(std::int64_t value);

// UTF-8 for messages of the standard library (std::exception::what); a lone
// surrogate becomes U+FFFD there.
std::string ToUtf8(std::u16string_view text);

} // namespace platform
