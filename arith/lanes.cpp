#include "arith/lanes.h"

#include <algorithm>

namespace lanes {
namespace {

// t - size wraps to a huge value exactly when t < size, so the smaller of the
// two is t mod size for every t < 2 * size.
template <typename Lane> inline Lane Reduce(Lane t, Lane size) {
    return std::min(t, static_cast<Lane>(t - size));
}

template <typename Lane>
inline void AdvanceCommonImpl(Lane* c, int width, const std::uint32_t* addBySize, std::int64_t from,
                              std::int64_t to) {
    for (std::int64_t size = from; size <= to; ++size) {
        const auto add = static_cast<Lane>(addBySize[size]);
        const auto s = static_cast<Lane>(size);
        for (int l = 0; l < width; ++l) {
            c[l] = Reduce(static_cast<Lane>(c[l] + add), s);
        }
    }
}

template <typename Lane>
inline void AdvanceFixedImpl(Lane* c, const Lane* add, int width, std::int64_t from,
                             std::int64_t to) {
    for (std::int64_t size = from; size <= to; ++size) {
        const auto s = static_cast<Lane>(size);
        for (int l = 0; l < width; ++l) {
            c[l] = Reduce(static_cast<Lane>(c[l] + add[l]), s);
        }
    }
}

template <typename Lane>
inline void AdvanceShiftedImpl(Lane* c, const Lane* offset, int width,
                               const std::uint32_t* baseBySize, std::int64_t from,
                               std::int64_t to) {
    for (std::int64_t size = from; size <= to; ++size) {
        const auto base = static_cast<Lane>(baseBySize[size]);
        const auto s = static_cast<Lane>(size);
        for (int l = 0; l < width; ++l) {
            const Lane r = Reduce(static_cast<Lane>(base + offset[l]), s);
            c[l] = Reduce(static_cast<Lane>(c[l] + r), s);
        }
    }
}

} // namespace

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define LANE_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define LANE_CLONES
#endif

LANE_CLONES void AdvanceCommon(std::uint16_t* c, int width, const std::uint32_t* addBySize,
                               std::int64_t from, std::int64_t to) {
    AdvanceCommonImpl(c, width, addBySize, from, to);
}
LANE_CLONES void AdvanceCommon(std::uint32_t* c, int width, const std::uint32_t* addBySize,
                               std::int64_t from, std::int64_t to) {
    AdvanceCommonImpl(c, width, addBySize, from, to);
}
LANE_CLONES void AdvanceFixed(std::uint16_t* c, const std::uint16_t* add, int width,
                              std::int64_t from, std::int64_t to) {
    AdvanceFixedImpl(c, add, width, from, to);
}
LANE_CLONES void AdvanceFixed(std::uint32_t* c, const std::uint32_t* add, int width,
                              std::int64_t from, std::int64_t to) {
    AdvanceFixedImpl(c, add, width, from, to);
}
LANE_CLONES void AdvanceShifted(std::uint16_t* c, const std::uint16_t* offset, int width,
                                const std::uint32_t* baseBySize, std::int64_t from,
                                std::int64_t to) {
    AdvanceShiftedImpl(c, offset, width, baseBySize, from, to);
}
LANE_CLONES void AdvanceShifted(std::uint32_t* c, const std::uint32_t* offset, int width,
                                const std::uint32_t* baseBySize, std::int64_t from,
                                std::int64_t to) {
    AdvanceShiftedImpl(c, offset, width, baseBySize, from, to);
}

} // namespace lanes
