#include "arith/elimination_order.h"

#include "arith/lanes.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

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

constexpr std::int64_t kUnlimited = std::numeric_limits<std::int64_t>::max();

// A lane of the round recurrence costs a small fraction of one jump of the
// formula (which divides twice); past this many jumps per round of progress
// the recurrence is cheaper. The recurrence for round m runs through about m
// lane-steps, and a jump costs about as much as 128 of them; the 2 lets the
// first rounds, whose formula needs a jump or two, take the formula.
std::int64_t JumpBudget(std::int64_t m) {
    return m / 128 + 2;
}

} // namespace

std::int64_t LeavingPerson(std::int64_t n, std::int64_t k, std::int32_t m) {
    if (n < 1 || k < 1 || m < 1 || m > n) {
        throw std::invalid_argument("LeavingPerson: needs n >= 1, k >= 1 and 1 <= m <= n");
    }
    const std::int64_t position = RowPosition(k, m);
    return position <= n ? position : *TraceBack(n, k, position - n - 1, kUnlimited);
}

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
    while (j < out.size()) {
        const std::int64_t m = firstRound + static_cast<std::int64_t>(j);
        const std::int64_t cached = m - m_recurrenceFirst;
        if (cached >= 0 && cached < static_cast<std::int64_t>(m_recurrence.size())) {
            out[j++] = m_recurrence[static_cast<std::size_t>(cached)];
            continue;
        }
        const std::int64_t position = RowPosition(m_k, m);
        if (position <= m_n) {
            out[j++] = position;
            continue;
        }
        if (const auto person = TraceBack(m_n, m_k, position - m_n - 1, JumpBudget(m))) {
            out[j++] = *person;
            continue;
        }
        // This round and the later, dearer ones go to the recurrence.
        RecurrenceRounds(static_cast<std::int32_t>(m));
    }
}

namespace {

// The round recurrence: the index (from 0) of the person who leaves in round m
// of a circle of i persons is c = (k - 1) mod (n - m + 1) for the smallest
// circle in which that round is the first, then c := (c + k) mod i for each
// further person, up to i = n. Lane l holds round firstRound + l; all lanes
// step through the same circle sizes, so they share k mod i. The rounds go
// to the kernels in chunks of at most a kernel's lanes.
template <typename Lane>
void RunRecurrence(std::int64_t n, const std::vector<std::uint32_t>& stepModulo,
                   std::int64_t firstRound, std::span<std::int64_t> out) {
    const auto& kernels = lanes::Kernels().For(Lane{});
    const int perVector = kernels.lanesPerVector;
    const int chunkLanes = kernels.blockLanes;
    std::vector<Lane> c(static_cast<std::size_t>(chunkLanes));
    for (std::size_t chunk = 0; chunk < out.size(); chunk += static_cast<std::size_t>(chunkLanes)) {
        const int width = static_cast<int>(std::min(out.size() - chunk, std::size_t(chunkLanes)));
        const std::int64_t top = n - firstRound + 1 - static_cast<std::int64_t>(chunk);
        std::fill(c.begin(), c.end(), Lane{0});
        // Lanes start one circle size apart, the last lane first.
        for (std::int64_t size = top - (width - 1); size <= top; ++size) {
            const auto starting = static_cast<int>(top - size);
            const std::uint32_t km = stepModulo[static_cast<std::size_t>(size)];
            c[static_cast<std::size_t>(starting)] =
                static_cast<Lane>(km == 0 ? size - 1 : km - 1); // (k - 1) mod size
            const auto add = static_cast<Lane>(km);
            const auto divisor = static_cast<Lane>(size);
            for (int l = starting + 1; l < width; ++l) {
                const auto t = static_cast<Lane>(c[static_cast<std::size_t>(l)] + add);
                const auto less = static_cast<Lane>(t - divisor); // wraps above t when t < size
                c[static_cast<std::size_t>(l)] = less < t ? less : t;
            }
        }
        const int vectors = (width + perVector - 1) / perVector;
        kernels.advance[vectors - 1](c.data(), stepModulo.data(), top + 1, n);
        for (int l = 0; l < width; ++l) {
            out[chunk + static_cast<std::size_t>(l)] =
                static_cast<std::int64_t>(c[static_cast<std::size_t>(l)]) + 1;
        }
    }
}

} // namespace

void EliminationOrder::RecurrenceRounds(std::int32_t firstRound) const {
    const auto& table = StepModuloTable();
    const auto recurrence = [&](auto lane) {
        // Whole vectors of a kernel; the rounds beyond those asked for are
        // kept for the next call.
        const auto& kernels = lanes::Kernels().For(lane);
        const std::int64_t lanes = kernels.blockLanes;
        m_recurrence.resize(static_cast<std::size_t>(std::min(lanes, m_n - firstRound + 1)));
        m_recurrenceFirst = firstRound;
        RunRecurrence<decltype(lane)>(m_n, table, firstRound, m_recurrence);
    };
    // Two sizes' worth of c + (k mod i) must fit in a lane.
    if (m_n <= lanes::kMaxSize16) {
        recurrence(std::uint16_t{});
    } else {
        recurrence(std::uint32_t{});
    }
}
