#pragma once
// What the machine can do at most with the search kernel's own instruction
// mix: the loop of its larger circle sizes (per vector an add, a subtract and
// an unsigned minimum; per size one add), with every vector in registers and
// nothing loaded or stored. Included by one file per instruction set, after
// the kernels, each compiled for its set (see CMakeLists.txt).

#include <cstdint>

namespace peak {
namespace {

// Runs sizes circle sizes over BlockVectors vectors of 16-bit lanes; returns
// a value that depends on every lane, so that nothing is left out.
template <int Bytes, int BlockVectors> std::uint64_t Loop(std::int64_t sizes) {
    using K = lanes::Kernel<std::uint16_t, Bytes, BlockVectors>;
    typename K::Vec c[BlockVectors];
    typename K::Vec step[BlockVectors];
#pragma GCC unroll 16
    for (int v = 0; v < BlockVectors; ++v) {
        // From the argument, as the kernel's come from its call: no constants to fold.
        c[v] = K::Splat(sizes + v);
        step[v] = K::Splat(sizes * 3 + v);
    }
    typename K::Vec size = K::Splat(K::kLanes);
    const typename K::Vec one = K::Splat(1);
    for (std::int64_t i = 0; i < sizes; ++i) {
#pragma GCC unroll 16
        for (int v = 0; v < BlockVectors; ++v) {
            c[v] = K::Reduce(c[v] + step[v], size);
        }
        size += one;
    }
    std::uint64_t sum = 0;
    for (int v = 0; v < BlockVectors; ++v) {
        for (int j = 0; j < K::kPerVector; ++j) {
            sum += c[v][j];
        }
    }
    return sum;
}

} // namespace
} // namespace peak
