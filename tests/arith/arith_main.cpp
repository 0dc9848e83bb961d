// The arithmetic tests' main. RUNDREIM_ARITH_KERNEL (baseline, avx2 or
// avx512) runs them on that kernel set, so that scripts/test-arith.sh covers
// every set on one machine; the program itself always takes the best one.

#include "arith/lanes.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string_view>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const char* wanted = std::getenv("RUNDREIM_ARITH_KERNEL");
    if (wanted != nullptr && *wanted != '\0') {
        const lanes::KernelSet& inUse = lanes::UseKernelsNamed(wanted);
        if (std::string_view(wanted) != inUse.name) {
            std::fprintf(stderr, "RUNDREIM_ARITH_KERNEL=%s is not available here; using %s\n",
                         wanted, inUse.name);
        }
    }
    return RUN_ALL_TESTS();
}
