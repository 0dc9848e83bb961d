#pragma once
// Lane kernels of the arithmetic: many independent remainders that take one
// modular step after another through growing circle sizes, all lanes sharing
// the divisor. Each kernel keeps every lane below 2 * size before its
// reduction, so one conditional subtraction is the whole remainder. Built for
// AVX2 and for the x86-64 baseline; the loader picks the clone the CPU runs.
// 16-bit lanes serve circles of up to kMaxSize16 persons.

#include <cstdint>

namespace lanes {

inline constexpr std::int64_t kMaxSize16 = 32767;

// For size = from..to: c[l] := (c[l] + addBySize[size]) mod size.
// Needs c[l] < size and addBySize[size] < size.
void AdvanceCommon(std::uint16_t* c, int width, const std::uint32_t* addBySize, std::int64_t from,
                   std::int64_t to);
void AdvanceCommon(std::uint32_t* c, int width, const std::uint32_t* addBySize, std::int64_t from,
                   std::int64_t to);

// For size = from..to: c[l] := (c[l] + add[l]) mod size. Needs add[l] < from.
void AdvanceFixed(std::uint16_t* c, const std::uint16_t* add, int width, std::int64_t from,
                  std::int64_t to);
void AdvanceFixed(std::uint32_t* c, const std::uint32_t* add, int width, std::int64_t from,
                  std::int64_t to);

// For size = from..to: c[l] := (c[l] + (baseBySize[size] + offset[l]) mod size) mod size,
// with one offset row for all sizes. Needs baseBySize[size] < size and offset[l] < size.
void AdvanceShifted(std::uint16_t* c, const std::uint16_t* offset, int width,
                    const std::uint32_t* baseBySize, std::int64_t from, std::int64_t to);
void AdvanceShifted(std::uint32_t* c, const std::uint32_t* offset, int width,
                    const std::uint32_t* baseBySize, std::int64_t from, std::int64_t to);

} // namespace lanes
