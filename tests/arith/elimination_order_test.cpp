/*
 * Checks the order in which persons leave the circle, computed in two ways: LeavingPerson for a
 * single round and EliminationOrder for a run of rounds. The helpers turn each of them, and the
 * played CircleSequence, into a full listing of n persons, so that listings can be compared as
 * vectors. Expected values come from short written-out orders, from the reference formula and from
 * the reference simulation. Rounds and persons count from 1 throughout, and the last round names
 * the winner.
 */
#include "arith/circle_sequence.h"
#include "arith/elimination_order.h"
#include "reference/literal.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

// Asks for each round on its own, so no round can lean on the result of the one before.
std::vector<std::int64_t> OrderByLeavingPerson(std::int64_t n, std::int64_t k) {
    std::vector<std::int64_t> order;
    for (std::int32_t m = 1; m <= n; ++m) {
        order.push_back(LeavingPerson(n, k, m));
    }
    return order;
}

// Fills the listing through one EliminationOrder, block after block, each call writing straight
// into its own part of the vector.
std::vector<std::int64_t> OrderByBlocks(std::int64_t n, std::int64_t k, std::int32_t block) {
    const EliminationOrder elimination(n, k);
    std::vector<std::int64_t> order(static_cast<std::size_t>(n));
    for (std::int32_t first = 1; first <= n; first += block) {
        // The last block may be shorter: n = 7 in blocks of 3 gives counts of 3, 3 and 1. Asking
        // for a full block there would run past the listing, which Rounds refuses.
        const auto count = std::min<std::int64_t>(block, n - first + 1);
        elimination.Rounds(first, std::span(order).subspan(first - 1, count));
    }
    return order;
}

// The game gives only the n - 1 persons who leave; the winner is added so that the length matches
// the other listings.
std::vector<std::int64_t> OrderByCircle(std::int32_t n, std::int32_t k) {
    CircleSequence game;
    game.Start(n, k);
    std::vector<std::int64_t> order;
    for (std::int32_t round = 1; round < n; ++round) {
        order.push_back(game.NextOut());
    }
    order.push_back(game.Winner());
    return order;
}

struct OrderCase {
    std::int64_t n;
    std::int64_t k;
    std::vector<std::int64_t> order;
};

TEST(LeavingPerson, knownOrders) {
    // Some steps are larger than the circle and have to wrap: with n = 5 and k = 7 the count
    // passes 5 and ends on person 2.
    const OrderCase cases[] = {
        {5, 2, {2, 4, 1, 5, 3}},
        {7, 3, {3, 6, 2, 7, 5, 1, 4}},
        {5, 7, {2, 5, 1, 3, 4}},
        {10, 10, {10, 1, 3, 6, 2, 9, 5, 7, 4, 8}},
        {2, 2, {2, 1}},
        {2, 1, {1, 2}},
        {6, 1, {1, 2, 3, 4, 5, 6}},
        {1, 1, {1}},
        {1, 2147483647, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " k=" << c.k);
        EXPECT_EQ(OrderByLeavingPerson(c.n, c.k), c.order);
        EXPECT_EQ(OrderByBlocks(c.n, c.k, 3), c.order);
    }
}

TEST(LeavingPerson, lastRoundIsTheWinner) {
    const struct {
        std::int64_t n, k, last;
    } cases[] = {{41, 3, 31}, {100, 3, 91}, {20000, 3, 19037}, {20000, 2, 7233}};
    for (const auto& c : cases) {
        EXPECT_EQ(LeavingPerson(c.n, c.k, static_cast<std::int32_t>(c.n)), c.last) << c.n;
    }
}

TEST(LeavingPerson, firstLapTakesEveryKthPerson) {
    // 3 * 33 = 99 is the last multiple of 3 in a circle of 100; round 34 would wrap around.
    for (std::int32_t m = 1; m <= 33; ++m) {
        EXPECT_EQ(LeavingPerson(100, 3, m), 3 * m);
    }
}

TEST(LeavingPerson, refusesCallsOutsideItsDomain) {
    EXPECT_THROW(LeavingPerson(0, 3, 1), std::invalid_argument);
    EXPECT_THROW(LeavingPerson(5, 0, 1), std::invalid_argument);
    EXPECT_THROW(LeavingPerson(5, -2, 1), std::invalid_argument);
    EXPECT_THROW(LeavingPerson(5, 3, 0), std::invalid_argument);
    EXPECT_THROW(LeavingPerson(5, 3, 6), std::invalid_argument);
    // Here the third round counts to three times k, which no longer fits in 64 signed bits, while
    // twice k still does.
    EXPECT_THROW(LeavingPerson(5'000'000'000LL, std::numeric_limits<std::int64_t>::max() / 2, 3),
                 std::overflow_error);
}

TEST(EliminationOrder, refusesRoundsOutsideTheListing) {
    const EliminationOrder order(10, 3);
    std::vector<std::int64_t> out(3);
    EXPECT_THROW(order.Rounds(0, out), std::out_of_range);
    // Three results from round 9 would need a round 11 of 10; from round 8 they end exactly on the
    // last one.
    EXPECT_THROW(order.Rounds(9, out), std::out_of_range);
    EXPECT_NO_THROW(order.Rounds(8, out));
    EXPECT_THROW(EliminationOrder(0, 3), std::invalid_argument);
    EXPECT_THROW(EliminationOrder(10, 0), std::invalid_argument);
}

// Every small circle and step, against the formula loop and the game.
TEST(LeavingPerson, smallCirclesAgreeWithLiteralLoopAndGame) {
    for (std::int32_t n = 1; n <= 60; ++n) {
        // Steps up to 3 * n make the count go round the circle several times, and blocks of 7
        // leave a short last block for many of the sizes.
        for (std::int32_t k = 1; k <= 3 * n; ++k) {
            std::vector<std::int64_t> literal;
            for (std::int32_t m = 1; m <= n; ++m) {
                literal.push_back(reference::LeavingPerson(n, k, m));
            }
            ASSERT_EQ(OrderByLeavingPerson(n, k), literal) << "n=" << n << " k=" << k;
            ASSERT_EQ(OrderByBlocks(n, k, 7), literal) << "n=" << n << " k=" << k;
            ASSERT_EQ(OrderByCircle(n, k), literal) << "n=" << n << " k=" << k;
        }
    }
}

// Large circles, with steps up to the largest the pane accepts: against the
// literal loop where it is quick, otherwise against a played game.
TEST(LeavingPerson, largeCirclesAgreeWithIndependentSimulation) {
    // The fixed seed repeats the same generator output on every run, so a failing trial can be run
    // again.
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<std::int32_t> count(2, 20000);
    const std::int64_t steps[] = {2, 3, 7, 999, 20000, 21474836, 2147483647};
    for (int trial = 0; trial < 24; ++trial) {
        // Trials 0 to 3 use the full 20000 persons with the first four steps, trials 4 to 6 the
        // remaining steps with a random count, and the rest draw both.
        const std::int32_t n = trial < 4 ? 20000 : count(random);
        const std::int64_t k = trial < 7 ? steps[trial]
                                         : std::uniform_int_distribution<std::int64_t>(
                                               1, std::numeric_limits<std::int32_t>::max())(random);
        SCOPED_TRACE(testing::Message() << "n=" << n << " k=" << k);
        const auto expected = reference::SimulatedOrder(n, k);
        ASSERT_EQ(OrderByBlocks(n, k, 100), expected);
        // At least two persons take part, so rounds 2 and n - 1 exist in each trial; for small
        // circles some of these rounds coincide.
        for (std::int32_t m : {1, 2, n / 2, n - 1, n}) {
            ASSERT_EQ(LeavingPerson(n, k, m), expected[m - 1]) << "m=" << m;
        }
        if (k <= 1000) {
            for (std::int32_t m = n - 150; m <= n; ++m) {
                ASSERT_EQ(reference::LeavingPerson(n, k, m), expected[m - 1]);
            }
        }
    }
}

// Rounds asked for in any order, again and overlapping, give the same results
// as a listing from the first round on.
TEST(EliminationOrder, roundsInAnyOrder) {
    const std::int32_t n = 3000;
    const std::int64_t k = 2147483647;
    const auto expected = reference::SimulatedOrder(n, k);
    const EliminationOrder order(n, k);
    // The calls jump backwards, repeat 2450 and overlap 2500, so a result that depended on the
    // call before would show. The first one ends at 2901 + 99 = 3000, the last round.
    const struct {
        std::int32_t first, count;
    } calls[] = {{2901, 100}, {1, 100},  {2500, 1},  {2450, 300},
                 {2450, 300}, {2999, 2}, {1200, 700}};
    for (const auto& call : calls) {
        std::vector<std::int64_t> out(static_cast<std::size_t>(call.count));
        order.Rounds(call.first, out);
        const auto from = expected.begin() + (call.first - 1);
        EXPECT_EQ(out, std::vector<std::int64_t>(from, from + call.count)) << call.first;
    }
}

// Beyond 16-bit lanes, and block sizes that split the listing unevenly.
TEST(EliminationOrder, wideCirclesAndOddBlocks) {
    const std::int32_t n = 40000;
    const std::int64_t k = 123457;
    const auto expected = reference::SimulatedOrder(n, k);
    EXPECT_EQ(OrderByBlocks(n, k, 100), expected);
    EXPECT_EQ(OrderByBlocks(5000, 7777, 1), reference::SimulatedOrder(5000, 7777));
    // Blocks of 4999 leave a single round for the second call; the blocks of 1 above make 5000
    // calls.
    EXPECT_EQ(OrderByBlocks(5000, 7777, 4999), reference::SimulatedOrder(5000, 7777));
}

} // namespace
