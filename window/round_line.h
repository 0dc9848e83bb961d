#pragma once
// The line of one round of the listing: the round, ".Aus", a tab, "Nummer "
// and the person. Written digit by digit into a fixed buffer, without a
// general-purpose formatter: a listing makes up to 20000 of them between the
// click and its result. Plain C++, so any text type can take the UTF-16 units.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

class RoundLine {
public:
    RoundLine(std::int64_t round, std::int64_t person) {
        Append(round);
        Append(u".Aus\tNummer ");
        Append(person);
    }
    // UTF-16 code units; valid as long as this object lives.
    std::u16string_view Text() const { return {m_text.data(), m_size}; }

private:
    void Append(std::u16string_view text) {
        for (const char16_t unit : text) {
            m_text[m_size++] = unit;
        }
    }
    void Append(std::int64_t number) {
        // The magnitude as unsigned, so that the smallest value has one too.
        std::uint64_t rest = static_cast<std::uint64_t>(number);
        if (number < 0) {
            m_text[m_size++] = u'-';
            rest = 0 - rest;
        }
        std::array<char16_t, 20> digits{};
        std::size_t count = 0;
        do {
            digits[count++] = static_cast<char16_t>(u'0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        while (count > 0) {
            m_text[m_size++] = digits[--count];
        }
    }

    // Two numbers of at most 20 characters each, and the 12 between them.
    std::array<char16_t, 2 * 20 + 12> m_text{};
    std::size_t m_size = 0;
};
