#include "arith/lanes.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lanes {
namespace {

bool RunsAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

bool RunsAvx512() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512bw");
}

const KernelSet& Best() {
    if (RunsAvx512()) {
        return Avx512Kernels();
    }
    if (RunsAvx2()) {
        return Avx2Kernels();
    }
    return BaselineKernels();
}

const KernelSet& Choose() {
    const char* wanted = std::getenv("RUNDREIM_ARITH_KERNEL");
    if (wanted == nullptr || *wanted == '\0') {
        return Best();
    }
    const struct {
        const char* name;
        bool runs;
        const KernelSet& (*kernels)();
    } choices[] = {
        {"baseline", true, &BaselineKernels},
        {"avx2", RunsAvx2(), &Avx2Kernels},
        {"avx512", RunsAvx512(), &Avx512Kernels},
    };
    for (const auto& choice : choices) {
        if (std::strcmp(wanted, choice.name) == 0 && choice.runs) {
            return choice.kernels();
        }
    }
    const KernelSet& best = Best();
    std::fprintf(stderr, "RUNDREIM_ARITH_KERNEL=%s is not available here; using %s\n", wanted,
                 best.name);
    return best;
}

std::atomic<const KernelSet*> inUse{nullptr};

} // namespace

const KernelSet& Kernels() {
    const KernelSet* kernels = inUse.load(std::memory_order_acquire);
    if (kernels == nullptr) {
        static const KernelSet& chosen = Choose();
        kernels = &chosen;
        inUse.store(kernels, std::memory_order_release);
    }
    return *kernels;
}

void UseKernels(const KernelSet& kernels) {
    inUse.store(&kernels, std::memory_order_release);
}

bool Runs(const KernelSet& kernels) {
    if (&kernels == &Avx512Kernels()) {
        return RunsAvx512();
    }
    if (&kernels == &Avx2Kernels()) {
        return RunsAvx2();
    }
    return true;
}

} // namespace lanes
