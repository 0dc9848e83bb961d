#pragma once
// One counting-out game played on the list of persons still in the circle,
// a round at a time.

#include <cstdint>
#include <vector>

class CircleSequence {
public:
    // n persons (n >= 1) counting out with step k (k >= 1); (n - 1) + (k - 1)
    // must fit in 32 bits. Throws std::invalid_argument otherwise.
    void Start(std::int32_t n, std::int32_t k);

    // Number of the person who leaves this round; takes them out of the
    // circle. Throws std::logic_error with fewer than two persons left.
    std::int32_t NextOut();

    // The lowest number still in: the winner once one person is left.
    // Throws std::logic_error before Start.
    std::int32_t Winner() const;

    // Persons still in the circle, in increasing number (circle order).
    const std::vector<std::int32_t>& Persons() const { return m_persons; }
    std::int32_t Remaining() const { return m_remaining; }
    std::int32_t Step() const { return m_step; }
    // Position in Persons() of the person who leaves next.
    std::int32_t Index() const { return m_index; }

private:
    std::vector<std::int32_t> m_persons;
    std::int32_t m_remaining = 0;
    std::int32_t m_step = 0;
    std::int32_t m_index = 0;
};
