#pragma once
// The kernels of lanes.h as templates over lane type and vector width. Only
// the lanes_*.cpp files include this, each compiled for one instruction set;
// everything here has internal linkage and uses no library code (beyond
// always-inlined intrinsics), so no
// function built for a wider instruction set can be shared with the rest of
// the program.

#include "arith/lanes.h"

#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lanes {
namespace {

template <typename Lane, int Bytes, int V> struct Kernel {
    typedef Lane Vec __attribute__((vector_size(Bytes)));
    static constexpr int kPerVector = Bytes / static_cast<int>(sizeof(Lane));
    static constexpr int kLanes = kPerVector * V;

    static Vec Splat(std::int64_t x) { return Vec{} + static_cast<Lane>(x); }
    static Vec Load(const Lane* p) {
        Vec v;
        __builtin_memcpy(&v, p, sizeof v);
        return v;
    }
    static void Store(Lane* p, Vec v) { __builtin_memcpy(p, &v, sizeof v); }
    static Vec Min(Vec a, Vec b) {
#if defined(__SSE2__) && !defined(__SSE4_1__)
        if constexpr (Bytes == 16 && sizeof(Lane) == 2) {
            // No unsigned 16-bit minimum before SSE4.1; a saturating subtraction gives it.
            return a - reinterpret_cast<Vec>(_mm_subs_epu16(reinterpret_cast<__m128i>(a),
                                                            reinterpret_cast<__m128i>(b)));
        }
#endif
        return a < b ? a : b;
    }
    // t mod size for t < 2 * size: t - size wraps above t exactly when t < size.
    static Vec Reduce(Vec t, Vec size) {
        return Min(t, t - size);
    }

    static void Search(std::int64_t n, std::int64_t first, const Lane* smallOffsets, Lane* out) {
        Vec c[V];
        Vec lane[V];
#pragma GCC unroll 16
        for (int v = 0; v < V; ++v) {
            c[v] = Vec{};
            for (int j = 0; j < kPerVector; ++j) {
                lane[v][j] = static_cast<Lane>(v * kPerVector + j);
            }
        }
        // Sizes below the block's lane count: step mod size from a table row.
        const std::int64_t smallEnd = n < kLanes - 1 ? n : kLanes - 1;
        for (std::int64_t i = 1; i <= smallEnd; ++i) {
            const Vec size = Splat(i);
            const Vec base = Splat(first % i);
            const Lane* row = smallOffsets + i * kLanes;
#pragma GCC unroll 16
            for (int v = 0; v < V; ++v) {
                const Vec add = Reduce(Load(row + v * kPerVector) + base, size);
                c[v] = Reduce(c[v] + add, size);
            }
        }
        // Sizes up to the block's last step: step mod size is first mod size
        // plus the lane, wrapped once at most; first = q * i + b throughout.
        const std::int64_t wrapEnd = first + kLanes - 1 < n ? first + kLanes - 1 : n;
        std::int64_t q = first / kLanes;
        std::int64_t b = first % kLanes;
        const Vec one = Splat(1);
        Vec size = Splat(kLanes);
        for (std::int64_t i = kLanes; i <= wrapEnd; ++i, size += one) {
            const Vec base = Splat(b);
            if (b + kLanes <= i) { // no lane wraps
#pragma GCC unroll 16
                for (int v = 0; v < V; ++v) {
                    c[v] = Reduce(c[v] + (lane[v] + base), size);
                }
            } else {
#pragma GCC unroll 16
                for (int v = 0; v < V; ++v) {
                    c[v] = Reduce(c[v] + Reduce(lane[v] + base, size), size);
                }
            }
            b -= q;
            while (b < 0) {
                b += i + 1;
                --q;
            }
        }
        // Larger sizes: every step is its own remainder.
        Vec step[V];
#pragma GCC unroll 16
        for (int v = 0; v < V; ++v) {
            step[v] = lane[v] + Splat(first);
        }
        const std::int64_t from = wrapEnd + 1 > kLanes ? wrapEnd + 1 : kLanes;
        size = Splat(from);
        for (std::int64_t i = from; i <= n; ++i) {
#pragma GCC unroll 16
            for (int v = 0; v < V; ++v) {
                c[v] = Reduce(c[v] + step[v], size);
            }
            size += one;
        }
#pragma GCC unroll 16
        for (int v = 0; v < V; ++v) {
            Store(out + v * kPerVector, c[v]);
        }
    }

    static void Advance(Lane* c, const std::uint32_t* addBySize, std::int64_t from,
                        std::int64_t to) {
        Vec x[V];
#pragma GCC unroll 16
        for (int v = 0; v < V; ++v) {
            x[v] = Load(c + v * kPerVector);
        }
        Vec size = Splat(from);
        const Vec one = Splat(1);
        for (std::int64_t i = from; i <= to; ++i) {
            const Vec add = Splat(addBySize[i]);
#pragma GCC unroll 16
            for (int v = 0; v < V; ++v) {
                x[v] = Reduce(x[v] + add, size);
            }
            size += one;
        }
#pragma GCC unroll 16
        for (int v = 0; v < V; ++v) {
            Store(c + v * kPerVector, x[v]);
        }
    }
};

template <typename Lane, int Bytes, int BlockVectors, int... V>
constexpr KernelsFor<Lane> MakeKernels(std::integer_sequence<int, V...>) {
    return {Kernel<Lane, Bytes, 1>::kPerVector,
            Kernel<Lane, Bytes, BlockVectors>::kLanes,
            &Kernel<Lane, Bytes, BlockVectors>::Search,
            {&Kernel<Lane, Bytes, V + 1>::Advance...}};
}

// BlockVectors: as many vectors as the registers hold beside the addends.
template <int Bytes, int BlockVectors> constexpr KernelSet MakeKernelSet(const char* name) {
    constexpr auto vectors = std::make_integer_sequence<int, kMaxVectors>{};
    return {name, MakeKernels<std::uint16_t, Bytes, BlockVectors>(vectors),
            MakeKernels<std::uint32_t, Bytes, BlockVectors>(vectors)};
}

} // namespace
} // namespace lanes
