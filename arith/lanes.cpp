/*
 * Picks the kernel set the arithmetic runs on: the first call of Kernels tests the CPU and stores
 * the choice in inUse, which later calls return until UseKernels replaces it.
 */
#include "arith/lanes.h"

#include <atomic>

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

std::atomic<const KernelSet*> inUse{nullptr};

} // namespace

const KernelSet& Kernels() {
    const KernelSet* kernels = inUse.load(std::memory_order_acquire);
    if (kernels == nullptr) {
        kernels = &Best();
        // Threads racing through the first call store the same pointer, so no lock is needed.
        inUse.store(kernels, std::memory_order_release);
    }
    return *kernels;
}

// Keeps the address alone, so the set must outlive its use.
void UseKernels(const KernelSet& kernels) {
    inUse.store(&kernels, std::memory_order_release);
}

const KernelSet& UseKernelsNamed(std::string_view name) {
    const KernelSet* named = nullptr;
    for (const KernelSet* kernels : {&BaselineKernels(), &Avx2Kernels(), &Avx512Kernels()}) {
        if (name == kernels->name && Runs(*kernels)) {
            named = kernels;
        }
    }
    UseKernels(named != nullptr ? *named : Best());
    return Kernels();
}

bool Runs(const KernelSet& kernels) {
    // Sets are told apart by address; a copy of an AVX set would pass as baseline.
    if (&kernels == &Avx512Kernels()) {
        return RunsAvx512();
    }
    if (&kernels == &Avx2Kernels()) {
        return RunsAvx2();
    }
    return true;
}

} // namespace lanes
