#pragma once
// The smallest counting step that leaves person number 1 last.

#include <cstdint>
#include <functional>
#include <optional>

// Index (from 0) of the person left last when n persons count out with step
// s: the survivor recurrence c := (s + c) mod i for i = 1..n. 0 for n <= 0.
// Throws std::invalid_argument for s < 1.
std::int32_t SurvivorIndex(std::int32_t n, std::int32_t s);

// Tries the steps 2, 3, ..., n - 1 (only 2 for n <= 3) in turn and returns the
// first with SurvivorIndex(n, s) == 0, or nothing. Defined for every n: for
// n <= 2 the answer is 2. After trying step s - 1 it
// calls progress(s) whenever s is a multiple of 100, also when s - 1 was found.
// Steps tried between two progress calls of the search; the calculation pane
// pauses its listing as often.
inline constexpr std::int32_t kProgressInterval = 100;

std::optional<std::int32_t> OptimalStep(std::int32_t n,
                                        const std::function<void(std::int32_t)>& progress);
