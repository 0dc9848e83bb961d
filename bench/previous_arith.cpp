// Yesterday's kernels (lanes stored to memory for every circle size), kept
// as a named contender so the benchmark measures the new ones against them in
// the same run.

#include "previous_arith.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

namespace previous {
namespace lanes {
inline constexpr std::int64_t kMaxSize16 = 32767;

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

namespace {

// Quotient of non-negative operands; 32-bit division is several times faster
// than 64-bit division on common x86-64 cores, and the listing's values mostly fit.
inline std::int64_t Quotient(std::int64_t a, std::int64_t b) {
    if (static_cast<std::uint64_t>(a | b) <= std::numeric_limits<std::uint32_t>::max()) {
        return static_cast<std::uint32_t>(a) / static_cast<std::uint32_t>(b);
    }
    return a / b;
}

// Follows a counting-row position back to the person standing there. With
// u = v - n - 1 one pass of the formula is u := u - (n - u div (k - 1)); all
// passes that share the quotient q subtract the same n - q, so they are taken
// in one jump. Returns nothing when more than maxJumps jumps would be needed.
std::optional<std::int64_t> TraceBack(std::int64_t n, std::int64_t k, std::int64_t u,
                                      std::int64_t maxJumps) {
    const std::int64_t divisor = k - 1;
    for (std::int64_t jumps = 0; jumps < maxJumps; ++jumps) {
        const std::int64_t q = Quotient(u, divisor);
        const std::int64_t r = u - q * divisor;
        const std::int64_t g = n - q; // u < n * (k - 1) keeps q < n
        const std::int64_t passes = r < g ? 1 : Quotient(r, g) + 1;
        u -= passes * g;
        if (u < 0) {
            return u + n + 1;
        }
    }
    return std::nullopt;
}

// Position k * m of the counting row: where the person leaving in round m stands.
std::int64_t RowPosition(std::int64_t k, std::int64_t m) {
    std::int64_t position = 0;
    if (__builtin_mul_overflow(k, m, &position)) {
        throw std::overflow_error("LeavingPerson: step times round exceeds 64 bits");
    }
    return position;
}

// A lane of the round recurrence costs a small fraction of one jump of the
// formula (which divides twice); past this many jumps per round of progress
// the recurrence is cheaper.
std::int64_t JumpBudget(std::int64_t m) {
    return m / 128 + 2;
}

} // namespace

EliminationOrder::EliminationOrder(std::int64_t n, std::int64_t k) : m_n(n), m_k(k) {
    if (n < 1 || n > std::numeric_limits<std::int32_t>::max() || k < 1) {
        throw std::invalid_argument("EliminationOrder: needs 1 <= n <= 2147483647 and k >= 1");
    }
}

const std::vector<std::uint32_t>& EliminationOrder::StepModuloTable() const {
    if (m_stepModulo.empty()) {
        m_stepModulo.resize(static_cast<std::size_t>(m_n) + 1);
        for (std::int64_t i = 1; i <= m_n; ++i) {
            m_stepModulo[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(m_k % i);
        }
    }
    return m_stepModulo;
}

void EliminationOrder::Rounds(std::int32_t firstRound, std::span<std::int64_t> out) const {
    const auto count = static_cast<std::int64_t>(out.size());
    if (firstRound < 1 || firstRound - 1 + count > m_n) {
        throw std::out_of_range("EliminationOrder: rounds outside 1..n");
    }
    std::size_t j = 0;
    for (; j < out.size(); ++j) {
        const std::int64_t m = firstRound + static_cast<std::int64_t>(j);
        const std::int64_t position = RowPosition(m_k, m);
        if (position <= m_n) {
            out[j] = position;
            continue;
        }
        const auto person = TraceBack(m_n, m_k, position - m_n - 1, JumpBudget(m));
        if (!person) {
            break; // this round and the later, dearer ones go to the recurrence
        }
        out[j] = *person;
    }
    if (j < out.size()) {
        RecurrenceRounds(firstRound + static_cast<std::int32_t>(j), out.subspan(j));
    }
}

namespace {

// The round recurrence: the index (from 0) of the person who leaves in round m
// of a circle of i persons is c = (k - 1) mod (n - m + 1) for the smallest
// circle in which that round is the first, then c := (c + k) mod i for each
// further person, up to i = n. Lane l holds round firstRound + l; all lanes
// step through the same circle sizes, so they share k mod i.
template <typename Lane>
void RunRecurrence(std::int64_t n, const std::vector<std::uint32_t>& stepModulo,
                   std::int64_t firstRound, std::span<std::int64_t> out) {
    const int width = static_cast<int>(out.size());
    std::vector<Lane> c(out.size());
    const std::int64_t startOfLane0 = n - firstRound + 1;
    // Lanes start one circle size apart, the last lane first.
    for (std::int64_t size = startOfLane0 - (width - 1); size <= startOfLane0; ++size) {
        const auto starting = static_cast<int>(startOfLane0 - size);
        const std::uint32_t km = stepModulo[static_cast<std::size_t>(size)];
        c[static_cast<std::size_t>(starting)] =
            static_cast<Lane>(km == 0 ? size - 1 : km - 1); // (k - 1) mod size
        lanes::AdvanceCommon(c.data() + starting + 1, width - starting - 1, stepModulo.data(), size,
                             size);
    }
    lanes::AdvanceCommon(c.data(), width, stepModulo.data(), startOfLane0 + 1, n);
    for (int l = 0; l < width; ++l) {
        out[static_cast<std::size_t>(l)] =
            static_cast<std::int64_t>(c[static_cast<std::size_t>(l)]) + 1;
    }
}

} // namespace

void EliminationOrder::RecurrenceRounds(std::int32_t firstRound,
                                        std::span<std::int64_t> out) const {
    const auto& table = StepModuloTable();
    // Two sizes' worth of c + (k mod i) must fit in a lane.
    if (m_n <= lanes::kMaxSize16) {
        RunRecurrence<std::uint16_t>(m_n, table, firstRound, out);
    } else {
        RunRecurrence<std::uint32_t>(m_n, table, firstRound, out);
    }
}

} // namespace previous
