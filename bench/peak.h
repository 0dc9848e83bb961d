#pragma once
// The peak loop of peak_loop.h, once per instruction set. Call a set's loop
// only where lanes::Runs says the CPU runs that set.

#include <cstdint>

namespace peak {

struct Set {
    const char* name;
    // Vectors of the loop and 16-bit lanes per vector, as in the search kernel.
    int vectors;
    int lanesPerVector;
    std::uint64_t (*loop)(std::int64_t sizes);
};

extern const Set kBaseline;
extern const Set kAvx2;
extern const Set kAvx512;

} // namespace peak
