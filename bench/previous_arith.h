/*
 * Declares a search for the smallest step from 2 up that makes person 1 the last to leave, and a
 * listing of who leaves in given rounds.
 */
#pragma once
// Yesterday's search and listing kernels, a contender in the benchmark only.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace previous {

std::optional<std::int32_t> OptimalStep(std::int32_t n,
                                        const std::function<void(std::int32_t)>& progress);

class EliminationOrder {
public:
    EliminationOrder(std::int64_t n, std::int64_t k);
    void Rounds(std::int32_t firstRound, std::span<std::int64_t> out) const;

private:
    void RecurrenceRounds(std::int32_t firstRound, std::span<std::int64_t> out) const;
    const std::vector<std::uint32_t>& StepModuloTable() const;

    std::int64_t m_n;
    std::int64_t m_k;
    // Filled on first use inside const calls, so threads must not share one object unguarded.
    mutable std::vector<std::uint32_t> m_stepModulo;
};

} // namespace previous
