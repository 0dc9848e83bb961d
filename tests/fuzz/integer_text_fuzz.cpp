// Differential fuzz target: ParseIntegerText against the plain reading of the
// same rule, and its UTF-16 form against its byte form. Any difference, or
// any sanitizer report, is a finding.

#include "plain_integer_text.h"
#include "platform/integer_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void Print(const char* who, std::optional<std::int32_t> value) {
    if (value) {
        std::fprintf(stderr, "  %s: %d\n", who, *value);
    } else {
        std::fprintf(stderr, "  %s: invalid\n", who);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto ours = ParseIntegerText(text);
    const auto plain = PlainIntegerText(text);
    if (ours != plain) {
        std::fprintf(stderr, "ParseIntegerText differs for \"%.*s\":\n", static_cast<int>(size),
                     text.data());
        Print("ParseIntegerText", ours);
        Print("plain reading", plain);
        std::abort();
    }
    // The same text as UTF-16 code units: bytes past ASCII become code units
    // past ASCII, which belong to no number either way.
    std::u16string wide;
    for (const std::uint8_t byte : std::basic_string_view<std::uint8_t>(data, size)) {
        wide.push_back(byte < 0x80 ? char16_t{byte} : static_cast<char16_t>(0x100 + byte));
    }
    if (ParseIntegerText(wide) != ours) {
        std::fprintf(stderr, "ParseIntegerText of UTF-16 differs for \"%.*s\"\n",
                     static_cast<int>(size), text.data());
        Print("bytes", ours);
        Print("UTF-16", ParseIntegerText(wide));
        std::abort();
    }
    return 0;
}
