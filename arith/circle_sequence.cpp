/*
 * Plays the game literally: Start lists persons 1 to n and sets the first leaver's index, then
 * each NextOut erases that person and works out the next index.
 */
#include "arith/circle_sequence.h"

#include <cstdint>
#include <limits>
#include <numeric>
#include <stdexcept>

void CircleSequence::Start(std::int32_t n, std::int32_t k) {
    // NextOut forms Index + Step - 1 with Index below n.
    const std::int64_t largestCount = std::int64_t{n} - 1 + (std::int64_t{k} - 1);
    if (n < 1 || k < 1 || largestCount > std::numeric_limits<std::int32_t>::max()) {
        throw std::invalid_argument(
            "CircleSequence: needs n >= 1, k >= 1 and n + k - 2 in 32 bits");
    }
    m_persons.resize(static_cast<std::size_t>(n));
    std::iota(m_persons.begin(), m_persons.end(), 1);
    m_remaining = n;
    m_step = k;
    m_index = (k - 1) % n;
}

std::int32_t CircleSequence::NextOut() {
    if (m_remaining < 2) {
        throw std::logic_error("CircleSequence: no round left to play");
    }
    const auto leaving = m_persons.begin() + m_index;
    const std::int32_t person = *leaving;
    m_persons.erase(leaving);
    --m_remaining;
    // The erase moved the next person into m_index, so step - 1 places remain to count: for n = 5,
    // k = 3, index 2 removes person 3, then (2 + 2) % 4 = 0 removes person 1.
    m_index = (m_index + m_step - 1) % m_remaining;
    return person;
}

std::int32_t CircleSequence::Winner() const {
    if (m_remaining < 1) {
        throw std::logic_error("CircleSequence: no game started");
    }
    return m_persons.front();
}
