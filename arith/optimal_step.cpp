#include "arith/optimal_step.h"

#include "arith/lanes.h"

#include <algorithm>
#include <array>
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

// Steps are tried a block at a time, one step a lane. Blocks start at
// multiples of 100 so that the progress calls fall between blocks.
constexpr std::int32_t kBlock = 100;
constexpr int kLanes = 112; // kBlock rounded up to whole vectors; the extra lanes are ignored

template <typename Lane> class StepSearch {
public:
    explicit StepSearch(std::int32_t n)
        : m_n(n), m_baseBySize(static_cast<std::size_t>(std::max(n, 0)) + 1) {
        for (int size = 1; size < kBlock; ++size) {
            for (int l = 0; l < kLanes; ++l) {
                m_smallOffsets[size][l] = static_cast<Lane>(l % size);
            }
        }
        for (int l = 0; l < kLanes; ++l) {
            m_identity[l] = static_cast<Lane>(l);
        }
    }

    // c[l] := SurvivorIndex(n, first + l) for the block of steps from first;
    // m_baseBySize holds first mod size for every size.
    void Run(std::int64_t first) {
        m_c.fill(0);
        const std::int64_t n = m_n;
        const std::int64_t small = std::min<std::int64_t>(kBlock - 1, n);
        for (std::int64_t size = 1; size <= small; ++size) {
            lanes::AdvanceShifted(m_c.data(), m_smallOffsets[size].data(), kLanes,
                                  m_baseBySize.data(), size, size);
        }
        // Sizes below the block's end: the lanes' steps wrap (step mod size).
        const std::int64_t wrapEnd = std::min<std::int64_t>(first + kBlock - 1, n);
        lanes::AdvanceShifted(m_c.data(), m_identity.data(), kLanes, m_baseBySize.data(), kBlock,
                              wrapEnd);
        // Larger sizes: every step is its own remainder.
        std::array<Lane, kLanes> steps;
        for (int l = 0; l < kLanes; ++l) {
            steps[l] = static_cast<Lane>(first + l);
        }
        lanes::AdvanceFixed(m_c.data(), steps.data(), kLanes,
                            std::max<std::int64_t>(wrapEnd + 1, kBlock), n);
    }

    bool LeavesFirstLast(int lane) const { return m_c[lane] == 0; }

    // Moves m_baseBySize on to the next block: first mod size for first + kBlock.
    void NextBlock() {
        for (std::int64_t size = 1; size <= m_n; ++size) {
            auto& base = m_baseBySize[static_cast<std::size_t>(size)];
            const std::uint32_t moved = base + kBlock;
            const auto divisor = static_cast<std::uint32_t>(size);
            base = size < kBlock ? moved % divisor : moved >= divisor ? moved - divisor : moved;
        }
    }

private:
    std::int32_t m_n;
    std::vector<std::uint32_t> m_baseBySize;
    std::array<std::array<Lane, kLanes>, kBlock> m_smallOffsets{};
    std::array<Lane, kLanes> m_identity{};
    std::array<Lane, kLanes> m_c{};
};

template <typename Lane>
std::optional<std::int32_t> SearchSteps(std::int32_t n,
                                        const std::function<void(std::int32_t)>& progress) {
    const std::int64_t last = std::max(2, n - 1);
    StepSearch<Lane> search(n);
    for (std::int64_t first = 0; first <= last; first += kBlock) {
        search.Run(first);
        const std::int64_t end = std::min(first + kBlock, last + 1);
        for (std::int64_t s = std::max<std::int64_t>(first, 2); s < end; ++s) {
            if (search.LeavesFirstLast(static_cast<int>(s - first))) {
                if ((s + 1) % kBlock == 0) {
                    progress(static_cast<std::int32_t>(s + 1));
                }
                return static_cast<std::int32_t>(s);
            }
        }
        if (end % kBlock == 0) {
            progress(static_cast<std::int32_t>(end));
        }
        search.NextBlock();
    }
    return std::nullopt;
}

} // namespace

std::optional<std::int32_t> OptimalStep(std::int32_t n,
                                        const std::function<void(std::int32_t)>& progress) {
    if (n <= lanes::kMaxSize16) {
        return SearchSteps<std::uint16_t>(n, progress);
    }
    return SearchSteps<std::uint32_t>(n, progress);
}
