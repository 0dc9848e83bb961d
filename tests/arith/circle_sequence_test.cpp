/*
 * Plays the circle game round by round and compares who leaves, and who is left, with orders
 * written out by hand. Play drives a CircleSequence from Start to Winner and checks its state
 * after each round; the first two tests use it, while the last two call the class directly for its
 * starting state and for calls it must refuse.
 */
#include "arith/circle_sequence.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

struct Game {
    std::vector<std::int32_t> out;
    std::int32_t winner;
};

// One person has to remain for Winner, so n persons make n - 1 rounds; a circle of one plays none.
// With n = 5 and k = 2, persons 2, 4, 1 and 5 leave and 3 wins.
Game Play(std::int32_t n, std::int32_t k) {
    CircleSequence game;
    game.Start(n, k);
    Game result{{}, 0};
    for (std::int32_t round = 1; round < n; ++round) {
        result.out.push_back(game.NextOut());
        EXPECT_EQ(game.Remaining(), n - round);
        EXPECT_TRUE(std::is_sorted(game.Persons().begin(), game.Persons().end()));
        EXPECT_LT(game.Index(), game.Remaining());
    }
    result.winner = game.Winner();
    return result;
}

TEST(CircleSequence, playsKnownGames) {
    const struct {
        std::int32_t n, k;
        std::vector<std::int32_t> out;
        std::int32_t winner;
    } cases[] = {
        {7, 3, {3, 6, 2, 7, 5, 1}, 4},
        {5, 2, {2, 4, 1, 5}, 3},
        {1, 3, {}, 1},
        {1, 2147483647, {}, 1},
        {2, 2, {2}, 1},
        {5, 1, {1, 2, 3, 4}, 5},
        {3, 5, {2, 3}, 1},
        {4, 4, {4, 1, 3}, 2},
    };
    for (const auto& c : cases) {
        const Game game = Play(c.n, c.k);
        EXPECT_EQ(game.out, c.out) << c.n << " " << c.k;
        EXPECT_EQ(game.winner, c.winner) << c.n << " " << c.k;
    }
}

TEST(CircleSequence, startingValuesOfTheCirclePane) {
    // The first lap ends at 39. Counting on over 40 and 41 reaches 1; then 2, 4, 5 takes out 5, as
    // 3 has gone already.
    const Game game = Play(41, 3);
    const std::vector<std::int32_t> firstLap = {3,  6,  9,  12, 15, 18, 21, 24,
                                                27, 30, 33, 36, 39, 1,  5,  10};
    EXPECT_EQ(std::vector<std::int32_t>(game.out.begin(), game.out.begin() + 16), firstLap);
    EXPECT_EQ(game.out.back(), 16);
    EXPECT_EQ(game.winner, 31);
}

TEST(CircleSequence, startSetsUpTheCircle) {
    CircleSequence game;
    game.Start(4, 6);
    EXPECT_EQ(game.Persons(), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(game.Remaining(), 4);
    EXPECT_EQ(game.Step(), 6);
    // The index counts from zero and wraps: (6 - 1) mod 4 = 1, which is person 2.
    EXPECT_EQ(game.Index(), 1);
}

TEST(CircleSequence, refusesCallsOutOfOrder) {
    CircleSequence game;
    EXPECT_THROW(game.Winner(), std::logic_error);
    EXPECT_THROW(game.NextOut(), std::logic_error);
    EXPECT_THROW(game.Start(0, 3), std::invalid_argument);
    EXPECT_THROW(game.Start(3, 0), std::invalid_argument);
    // The largest step is refused for fifty persons but accepted for two below, so the limit
    // depends on both values.
    EXPECT_THROW(game.Start(50, std::numeric_limits<std::int32_t>::max()), std::invalid_argument);
    EXPECT_NO_THROW(game.Start(2, std::numeric_limits<std::int32_t>::max()));
    EXPECT_EQ(game.NextOut(), 1); // an odd count of two persons ends on the first
    EXPECT_THROW(game.NextOut(), std::logic_error);
    EXPECT_EQ(game.Winner(), 2);
}

} // namespace
