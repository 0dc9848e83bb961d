#include "arith/optimal_step.h"

#include "arith/lanes.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

std::int32_t SurvivorIndex(std::int32_t n, std::int32_t s) {
    if (s < 1) {
        throw std::invalid_argument("SurvivorIndex: needs s >= 1");
    }
    if (n <= 0) {
        return 0;
    }
    if (s == 1) {
        return n - 1; // the count never wraps
    }
    std::int64_t c = 0;
    std::int64_t i = 1;
    // While the circle is no larger than the step, every size wraps.
    for (; i < n && i < s; ++i) {
        c = (c + s) % (i + 1);
    }
    // From here c + s < 2 * (i + 1): runs of sizes without a wrap are jumped.
    while (i < n) {
        const std::int64_t run = std::min((i - c - 1) / (s - 1), n - i);
        if (run > 0) {
            c += run * s;
            i += run;
        } else {
            ++i;
            c += s - i;
        }
    }
    return static_cast<std::int32_t>(c);
}

namespace {

// Row i of a block's table holds l mod i for each lane l, for the sizes i
// below the block's lane count.
template <typename Lane> std::vector<Lane> BuildSmallOffsets(int block) {
    std::vector<Lane> rows(static_cast<std::size_t>(block) * block);
    for (int i = 1; i < block; ++i) {
        int offset = 0;
        for (int l = 0; l < block; ++l) {
            rows[static_cast<std::size_t>(i) * block + l] = static_cast<Lane>(offset);
            offset = offset + 1 == i ? 0 : offset + 1;
        }
    }
    return rows;
}

// Built once for each block size in use.
template <typename Lane, int Block> const std::vector<Lane>& SmallOffsetsOf() {
    static const std::vector<Lane> table = BuildSmallOffsets<Lane>(Block);
    return table;
}

template <typename Lane> const std::vector<Lane>& SmallOffsets(int block) {
    switch (block) {
    case 32:
        return SmallOffsetsOf<Lane, 32>();
    case 64:
        return SmallOffsetsOf<Lane, 64>();
    case 96:
        return SmallOffsetsOf<Lane, 96>();
    case 128:
        return SmallOffsetsOf<Lane, 128>();
    case 192:
        return SmallOffsetsOf<Lane, 192>();
    case 256:
        return SmallOffsetsOf<Lane, 256>();
    case 512:
        return SmallOffsetsOf<Lane, 512>();
    default:
        throw std::logic_error("OptimalStep: no table for this block of steps");
    }
}

// Steps are tried a block at a time, one step a lane, from step 0 (steps 0
// and 1 are ignored). The progress calls owed for the steps of a block are
// made once the block is done.
template <typename Lane>
std::optional<std::int32_t> SearchSteps(std::int32_t n,
                                        const std::function<void(std::int32_t)>& progress) {
    const auto& kernels = lanes::Kernels().For(Lane{});
    const int block = kernels.blockLanes;
    const auto& offsets = SmallOffsets<Lane>(block);
    std::vector<Lane> c(static_cast<std::size_t>(block));
    const std::int64_t last = std::int64_t{n} - 1;
    std::int64_t nextProgress = kProgressInterval;
    for (std::int64_t first = 0; first <= last; first += block) {
        kernels.search(n, first, offsets.data(), c.data());
        const std::int64_t end = std::min(first + block, last + 1);
        std::optional<std::int32_t> found;
        for (std::int64_t s = std::max<std::int64_t>(first, 2); s < end; ++s) {
            if (c[static_cast<std::size_t>(s - first)] == 0) {
                found = static_cast<std::int32_t>(s);
                break;
            }
        }
        // The literal search calls progress(s) after trying step s - 1.
        const std::int64_t reached = found ? *found + 1 : end;
        for (; nextProgress <= reached; nextProgress += kProgressInterval) {
            progress(static_cast<std::int32_t>(nextProgress));
        }
        if (found) {
            return found;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::int32_t> OptimalStep(std::int32_t n,
                                        const std::function<void(std::int32_t)>& progress) {
    if (n <= 2) {
        return 2; // step 2 alone is tried, and every circle of two or fewer ends on person 1
    }
    if (n <= lanes::kMaxSize16) {
        return SearchSteps<std::uint16_t>(n, progress);
    }
    return SearchSteps<std::uint32_t>(n, progress);
}
