#include "arith/lanes.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// scripts/test-arith.sh runs the arithmetic tests once per kernel set through
// RUNDREIM_ARITH_KERNEL, which their main reads; this checks that the set
// asked for is the one in use.
TEST(ArithKernels, theSetAskedForIsInUse) {
    const lanes::KernelSet* const sets[] = {&lanes::Avx512Kernels(), &lanes::Avx2Kernels(),
                                            &lanes::BaselineKernels()};
    const char* wanted = std::getenv("RUNDREIM_ARITH_KERNEL");
    const lanes::KernelSet* expected = nullptr;
    for (const auto* set : sets) {
        if (expected == nullptr && lanes::Runs(*set)) {
            expected = set; // the best one the CPU runs
        }
    }
    for (const auto* set : sets) {
        if (wanted != nullptr && std::string(wanted) == set->name && lanes::Runs(*set)) {
            expected = set;
        }
    }
    ASSERT_NE(expected, nullptr);
    EXPECT_STREQ(lanes::Kernels().name, expected->name);
    EXPECT_TRUE(lanes::Runs(lanes::BaselineKernels()));
}

TEST(ArithKernels, blocksAreWholeVectors) {
    for (const auto* set :
         {&lanes::Avx512Kernels(), &lanes::Avx2Kernels(), &lanes::BaselineKernels()}) {
        EXPECT_EQ(set->narrow.lanesPerVector, 2 * set->wide.lanesPerVector) << set->name;
        for (const auto advance : set->narrow.advance) {
            EXPECT_NE(advance, nullptr) << set->name;
        }
    }
    EXPECT_EQ(lanes::Avx512Kernels().narrow.lanesPerVector, 32);
    EXPECT_EQ(lanes::Avx2Kernels().narrow.lanesPerVector, 16);
    EXPECT_EQ(lanes::BaselineKernels().narrow.lanesPerVector, 8);
}

} // namespace
