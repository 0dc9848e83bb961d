#pragma once
// RUNDREIM_ARITH_KERNEL (baseline, avx2 or avx512) puts that kernel set in
// use for a benchmark's whole run; without it the arithmetic takes the best
// set the CPU runs, as the program does.

#include "arith/lanes.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

// The set put in use, or nullptr when the variable is unset or empty.
inline const lanes::KernelSet* UseKernelsFromEnvironment() {
    const char* wanted = std::getenv("RUNDREIM_ARITH_KERNEL");
    if (wanted == nullptr || *wanted == '\0') {
        return nullptr;
    }
    const lanes::KernelSet& inUse = lanes::UseKernelsNamed(wanted);
    if (std::string_view(wanted) != inUse.name) {
        std::fprintf(stderr, "RUNDREIM_ARITH_KERNEL=%s is not available here; using %s\n", wanted,
                     inUse.name);
    }
    return &inUse;
}
