#pragma once
// Lane kernels of the arithmetic: many independent remainders that take one
// modular step after another through growing circle sizes, all lanes sharing
// the divisor. The lanes of a kernel call live in vector registers for the
// whole run of sizes; each lane stays below 2 * size before its reduction, so
// the smaller of t and t - size (unsigned) is the whole remainder.
//
// One set of kernels per instruction set (x86-64 baseline, AVX2, AVX-512BW),
// chosen once at run time from what the CPU offers. Tests and benchmarks may
// put another set in use by name. 16-bit lanes serve circles of up to
// kMaxSize16 persons, 32-bit lanes any other.

#include <cstdint>
#include <string_view>

namespace lanes {

inline constexpr std::int64_t kMaxSize16 = 32767;
// Vectors a kernel keeps in registers at most.
inline constexpr int kMaxVectors = 16;

template <typename Lane> struct KernelsFor {
    int lanesPerVector;
    // Lanes of one kernel call that the registers hold (blockLanes / lanesPerVector
    // vectors beside their addends): a block of steps of the search, or of
    // rounds of the listing.
    int blockLanes;
    // c[l] := SurvivorIndex(n, first + l) for the blockLanes lanes of one
    // block of steps; first >= 0, n >= 1.
    // smallOffsets: row i (i below the block's lane count) holds l mod i.
    void (*search)(std::int64_t n, std::int64_t first, const Lane* smallOffsets, Lane* c);
    // advance[v - 1], for v * lanesPerVector lanes: for size = from..to,
    // c[l] := (c[l] + addBySize[size]) mod size. Needs c[l] < from and
    // addBySize[size] < size.
    void (*advance[kMaxVectors])(Lane* c, const std::uint32_t* addBySize, std::int64_t from,
                                 std::int64_t to);
};

struct KernelSet {
    const char* name;
    KernelsFor<std::uint16_t> narrow;
    KernelsFor<std::uint32_t> wide;

    const KernelsFor<std::uint16_t>& For(std::uint16_t) const { return narrow; }
    const KernelsFor<std::uint32_t>& For(std::uint32_t) const { return wide; }
};

// The set in use: the best one the CPU runs, unless another was put in use.
const KernelSet& Kernels();

// Puts another set in use, for tests and benchmarks that compare the sets.
// Not to be called while the arithmetic runs on another thread.
void UseKernels(const KernelSet& kernels);

// Puts the set of that name (baseline, avx2 or avx512) in use, or the best
// one the CPU runs when it does not run that set or knows no such name.
// Returns the set now in use.
const KernelSet& UseKernelsNamed(std::string_view name);

// Whether the CPU runs a set's instructions.
bool Runs(const KernelSet& kernels);

// Each instruction set's kernels; the AVX ones only where the CPU runs them.
const KernelSet& BaselineKernels();
const KernelSet& Avx2Kernels();
const KernelSet& Avx512Kernels();

} // namespace lanes
