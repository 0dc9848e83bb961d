#pragma once
// Who leaves the counting-out circle in a given round, by the closed formula
// (no list of persons, no simulation).

#include <cstdint>
#include <span>
#include <vector>

// Person number (1..n) of the person who leaves in round m (1..n) when n
// persons count out with step k. Exact for every n >= 1 and every k >= 1 for
// which k * m fits in 64 bits. Throws std::invalid_argument outside
// n >= 1, k >= 1, 1 <= m <= n, and std::overflow_error when k * m does not fit.
std::int64_t LeavingPerson(std::int64_t n, std::int64_t k, std::int32_t m);

// The same results for consecutive rounds of one listing, computed a block at
// a time. Rounds are independent: for cheap rounds it runs the formula, for
// expensive ones the equivalent round recurrence with a kernel's worth of
// rounds in vector lanes, sharing one divisor per circle size; the rounds it
// computed beyond those asked for serve the next call.
class EliminationOrder {
public:
    // n in 1..2147483647, k >= 1; throws std::invalid_argument otherwise.
    EliminationOrder(std::int64_t n, std::int64_t k);

    // out[j] := LeavingPerson(n, k, firstRound + j) for every j; the rounds
    // must lie in 1..n (std::out_of_range otherwise).
    void Rounds(std::int32_t firstRound, std::span<std::int64_t> out) const;

private:
    // Fills m_recurrence from round firstRound on.
    void RecurrenceRounds(std::int32_t firstRound) const;
    const std::vector<std::uint32_t>& StepModuloTable() const;

    std::int64_t m_n;
    std::int64_t m_k;
    // k mod i at index i, for i = 1..n; built on first use (the formula alone
    // never needs it).
    mutable std::vector<std::uint32_t> m_stepModulo;
    // Rounds from m_recurrenceFirst on, computed by the recurrence a whole
    // kernel's lanes at a time.
    mutable std::vector<std::int64_t> m_recurrence;
    mutable std::int64_t m_recurrenceFirst = 0;
};
