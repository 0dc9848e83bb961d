#pragma once
// The counting-out algorithms written out step by step as they are defined,
// with no shortcut: the yardstick for the fast arithmetic in tests and
// benchmarks.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace reference {

// The formula loop, one pass at a time. Exact while n * k * (k - 1) fits in
// 63 bits.
std::int64_t LeavingPerson(std::int64_t n, std::int64_t k, std::int32_t m);

// c := (s + c) mod i for i = 1..n.
std::int32_t SurvivorIndex(std::int32_t n, std::int32_t s);

// Steps 2, 3, ... until found or s >= n, progress at multiples of 100.
std::optional<std::int32_t> OptimalStep(std::int32_t n,
                                        const std::function<void(std::int32_t)>& progress);

// The whole elimination order by playing the game on an order-statistic tree:
// an independent check for steps far too large for the formula loop.
std::vector<std::int64_t> SimulatedOrder(std::int32_t n, std::int64_t k);

} // namespace reference
