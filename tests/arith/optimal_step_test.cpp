/*
 * Holds SurvivorIndex and OptimalStep to fixed answers and to their counterparts in the reference
 * namespace. RunOptimalStep runs one search and keeps both its answer and the progress values it
 * reported, so a test can compare the two together. The answer expected is the smallest step from
 * 2 up that leaves index 0 last, or an empty optional when the search finds none.
 */
#include "arith/optimal_step.h"
#include "reference/literal.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// An empty step means the search found none; progress keeps the reported values in the order they
// came.
struct Search {
    std::optional<std::int32_t> step;
    std::vector<std::int32_t> progress;
};

Search RunOptimalStep(std::int32_t n) {
    Search result;
    result.step = OptimalStep(n, [&](std::int32_t s) { result.progress.push_back(s); });
    return result;
}

// Gives an empty list below 100. Hundreds(11600) has 116 values, the calls expected for 20000
// people before the search ends at step 11614.
std::vector<std::int32_t> Hundreds(std::int32_t upTo) {
    std::vector<std::int32_t> calls;
    for (std::int32_t s = 100; s <= upTo; s += 100) {
        calls.push_back(s);
    }
    return calls;
}

TEST(SurvivorIndex, knownSurvivors) {
    // Indices count from 0: with 3 people and step 2, index 1 goes first, then 0, so 2 is left.
    // Step 1 removes people in order and leaves n - 1, and counts of 1 or less give 0.
    const struct {
        std::int32_t n, s, index;
    } cases[] = {{41, 3, 30}, {100, 3, 90}, {2, 2, 0}, {3, 2, 2},        {1, 5, 0},
                 {0, 5, 0},   {-4, 5, 0},   {7, 1, 6}, {20000, 1, 19999}};
    for (const auto& c : cases) {
        EXPECT_EQ(SurvivorIndex(c.n, c.s), c.index) << c.n << " " << c.s;
    }
    EXPECT_THROW(SurvivorIndex(5, 0), std::invalid_argument);
}

TEST(SurvivorIndex, agreesWithLiteralRecurrence) {
    for (std::int32_t n = 1; n <= 300; ++n) {
        // Going past twice the count covers steps that lead round the whole circle more than once.
        for (std::int32_t s = 1; s <= 2 * n + 5; ++s) {
            ASSERT_EQ(SurvivorIndex(n, s), reference::SurvivorIndex(n, s)) << n << " " << s;
        }
    }
    // These include the steps just below, at and just above the count, and the largest 32-bit
    // value, to which nothing can be added without overflow in that type.
    for (std::int32_t s : {2, 3, 17, 1000, 19999, 20000, 20001, 2147483647}) {
        EXPECT_EQ(SurvivorIndex(20000, s), reference::SurvivorIndex(20000, s)) << s;
    }
}

TEST(OptimalStep, knownSteps) {
    const struct {
        std::int32_t n;
        std::optional<std::int32_t> step;
        std::vector<std::int32_t> progress;
    } cases[] = {
        {2, 2, {}},
        {3, std::nullopt, {}},
        {4, 2, {}},
        {5, 4, {}},
        {6, 3, {}},
        {7, std::nullopt, {}},
        {10, 8, {}},
        {41, 16, {}},
        {100, std::nullopt, {100}},
        {1000, std::nullopt, Hundreds(1000)},
        {20000, 11614, Hundreds(11600)},
    };
    for (const auto& c : cases) {
        const auto result = RunOptimalStep(c.n);
        EXPECT_EQ(result.step, c.step) << c.n;
        EXPECT_EQ(result.progress, c.progress) << c.n;
    }
}

TEST(OptimalStep, countsUpToHundredWithoutStep) {
    const std::vector<std::int32_t> expected = {3,  7,  11, 13, 18, 19, 27, 34, 35, 40, 43, 53, 55,
                                                61, 67, 73, 80, 83, 84, 85, 86, 89, 94, 98, 100};
    std::vector<std::int32_t> without;
    for (std::int32_t n = 2; n <= 100; ++n) {
        // This asks whether the optional is empty, not whether its value is zero.
        if (!RunOptimalStep(n).step) {
            without.push_back(n);
        }
    }
    EXPECT_EQ(without, expected);
}

// Same steps tried, same answer and the same progress calls as the literal
// search, for every count up to 2000 (and the odd counts below 2).
TEST(OptimalStep, agreesWithLiteralSearch) {
    for (std::int32_t n = -1; n <= 2000; ++n) {
        Search literal;
        literal.step =
            reference::OptimalStep(n, [&](std::int32_t s) { literal.progress.push_back(s); });
        const auto fast = RunOptimalStep(n);
        ASSERT_EQ(fast.step, literal.step) << n;
        ASSERT_EQ(fast.progress, literal.progress) << n;
    }
}

// Every count is allowed: for two persons or fewer step 2 alone is tried, and
// it leaves person 1 last.
TEST(OptimalStep, countsOfTwoOrFewer) {
    const struct {
        std::int32_t n;
        std::optional<std::int32_t> step;
    } cases[] = {{std::numeric_limits<std::int32_t>::min(), 2}, {-1, 2}, {0, 2}, {1, 2}, {2, 2}};
    for (const auto& c : cases) {
        const auto result = RunOptimalStep(c.n);
        EXPECT_EQ(result.step, c.step) << c.n;
        EXPECT_EQ(result.progress, std::vector<std::int32_t>{}) << c.n;
        EXPECT_EQ(reference::SurvivorIndex(c.n, 2), 0) << c.n;
    }
}

// Counts beyond 16-bit lanes take the wide path.
TEST(OptimalStep, wideCircle) {
    const std::int32_t n = 40001;
    const auto result = RunOptimalStep(n);
    ASSERT_TRUE(result.step.has_value());
    EXPECT_EQ(reference::SurvivorIndex(n, *result.step), 0);
    // A smaller step that also leaves index 0 last would mean the search had skipped the right
    // answer.
    for (std::int32_t s = 2; s < *result.step; ++s) {
        ASSERT_NE(SurvivorIndex(n, s), 0) << s;
    }
    // The bound is one past the step, so an answer of 199 would have to come with a call for 200
    // as well.
    EXPECT_EQ(result.progress, Hundreds(*result.step + 1));
}

} // namespace
