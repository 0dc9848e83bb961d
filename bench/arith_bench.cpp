// The counting-out arithmetic against its literal algorithms, every kernel
// set the CPU runs (or the one RUNDREIM_ARITH_KERNEL names), in one run.
// After the usual table it prints each pair as a ratio, and each search's
// distance from what the machine can do at most, measured in the same run by
// a loop of the search kernel's own instructions.

#include "arith/elimination_order.h"
#include "arith/lanes.h"
#include "arith/optimal_step.h"
#include "kernel_choice.h"
#include "peak.h"
#include "ratio_reporter.h"
#include "reference/literal.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kPersons = 20000;
// The largest count up to 20000 for which no step leaves person 1 last.
constexpr std::int32_t kPersonsWithoutStep = 19998;
constexpr std::int32_t kPaneBlock = 100;
const std::int64_t kListingSteps[] = {3, 1000, 20000, 21474836, 2147483647};
const std::int32_t kSearchCounts[] = {20000, kPersonsWithoutStep};

// Vector operations per lane and circle size: add, subtract, unsigned minimum.
constexpr double kOpsPerLaneStep = 3.0;
// Circle sizes per call of the peak loop: some milliseconds.
constexpr std::int64_t kPeakSizes = 1 << 20;
const peak::Set* const kPeakSets[] = {&peak::kAvx512, &peak::kAvx2, &peak::kBaseline};

const lanes::KernelSet* const kKernelSets[] = {&lanes::Avx512Kernels(), &lanes::Avx2Kernels(),
                                               &lanes::BaselineKernels()};

// The listing as the calculation pane runs it: a block of rounds per pause.
template <typename Order> void RunListing(benchmark::State& state, std::int64_t k) {
    std::vector<std::int64_t> rounds(kPaneBlock);
    for (auto _ : state) {
        const Order order(kPersons, k);
        for (std::int32_t first = 1; first <= kPersons; first += kPaneBlock) {
            order.Rounds(first, rounds);
            benchmark::DoNotOptimize(rounds.data());
        }
    }
}

void BM_Listing(benchmark::State& state, const lanes::KernelSet* kernels, std::int64_t k) {
    lanes::UseKernels(*kernels);
    RunListing<EliminationOrder>(state, k);
}

// One call of LeavingPerson per round.
void BM_ListingByCalls(benchmark::State& state, std::int64_t k) {
    for (auto _ : state) {
        for (std::int32_t m = 1; m <= kPersons; ++m) {
            benchmark::DoNotOptimize(LeavingPerson(kPersons, k, m));
        }
    }
}

void BM_ListingLiteral(benchmark::State& state, std::int64_t k) {
    for (auto _ : state) {
        for (std::int32_t m = 1; m <= kPersons; ++m) {
            benchmark::DoNotOptimize(reference::LeavingPerson(kPersons, k, m));
        }
    }
}

void BM_OptimalStep(benchmark::State& state, const lanes::KernelSet* kernels, std::int32_t n) {
    lanes::UseKernels(*kernels);
    for (auto _ : state) {
        benchmark::DoNotOptimize(OptimalStep(n, [](std::int32_t) {}));
    }
}

void BM_OptimalStepLiteral(benchmark::State& state, std::int32_t n) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(reference::OptimalStep(n, [](std::int32_t) {}));
    }
}

void BM_Peak(benchmark::State& state, const peak::Set* set) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(set->loop(kPeakSizes));
    }
}

// Vector operations per ns of a set's peak loop in this run, or 0.
double PeakOpsPerNs(const RatioReporter& reporter, const peak::Set& set) {
    const double seconds = reporter.Seconds(std::string("BM_Peak/") + set.name);
    return seconds > 0 ? kPeakSizes * set.vectors * kOpsPerLaneStep / seconds * 1e-9 : 0.0;
}

const peak::Set* PeakSetOf(const lanes::KernelSet& kernels) {
    for (const auto* set : kPeakSets) {
        if (std::string(set->name) == kernels.name) {
            return set;
        }
    }
    return nullptr;
}

std::string Name(const std::string& what, const std::string& kernel, std::int64_t arg) {
    return what + "/" + (kernel.empty() ? "" : kernel + "/") + std::to_string(arg);
}

void Register(const std::string& name, auto function, auto... args) {
    benchmark::RegisterBenchmark(name.c_str(), function, args...)->Unit(benchmark::kMillisecond);
}

std::vector<const lanes::KernelSet*> RunnableKernelSets() {
    std::vector<const lanes::KernelSet*> sets;
    for (const auto* kernels : kKernelSets) {
        if (lanes::Runs(*kernels)) {
            sets.push_back(kernels);
        }
    }
    return sets;
}

// Steps tried times circle sizes: the lane-steps a search needs.
double LaneSteps(std::int32_t n) {
    const auto found = OptimalStep(n, [](std::int32_t) {});
    const double tried = found ? *found - 1.0 : n - 2.0;
    return tried * n;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const lanes::KernelSet* chosen = UseKernelsFromEnvironment();
    const auto sets =
        chosen != nullptr ? std::vector<const lanes::KernelSet*>{chosen} : RunnableKernelSets();
    for (const std::int64_t k : kListingSteps) {
        for (const auto* kernels : sets) {
            Register(Name("BM_Listing", kernels->name, k), BM_Listing, kernels, k);
        }
        if (k <= 20000) {
            Register(Name("BM_ListingByCalls", "", k), BM_ListingByCalls, k);
            Register(Name("BM_ListingLiteral", "", k), BM_ListingLiteral, k);
        }
    }
    for (const auto* kernels : sets) {
        if (const auto* set = PeakSetOf(*kernels)) {
            Register(std::string("BM_Peak/") + set->name, BM_Peak, set);
        }
    }
    for (const std::int32_t n : kSearchCounts) {
        for (const auto* kernels : sets) {
            Register(Name("BM_OptimalStep", kernels->name, n), BM_OptimalStep, kernels, n);
        }
        Register(Name("BM_OptimalStepLiteral", "", n), BM_OptimalStepLiteral, n);
    }
    // Other work shares this machine's cores: CPU time is the steadier yardstick.
    RatioReporter reporter(RatioReporter::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const std::string literal = "BM_ListingLiteral/";
    std::printf("\nRatios of CPU time (this run):\n");
    for (const std::int64_t k : kListingSteps) {
        const std::string step = std::to_string(k);
        const std::string what = "listing n=20000 k=" + step;
        for (const auto* kernels : sets) {
            const std::string ours = Name("BM_Listing", kernels->name, k);
            if (k <= 20000) {
                reporter.PrintRatio(what + " " + kernels->name + " against literal", ours,
                                    literal + step);
            } else {
                // The literal loop makes n * (k - 1) passes; its cost per pass comes from k =
                // 20000.
                const double perPass = 1.0 / (kPersons * (20000.0 - 1));
                reporter.PrintRatio(what + " " + kernels->name + " against literal (extrapolated)",
                                    ours, literal + "20000", perPass * kPersons * (k - 1.0));
            }
        }
        if (k <= 20000) {
            reporter.PrintRatio(what + " by single LeavingPerson calls against literal",
                                "BM_ListingByCalls/" + step, literal + step);
        }
    }
    for (const std::int32_t n : kSearchCounts) {
        const std::string count = std::to_string(n);
        const std::string what = "OptimalStep(" + count + ")";
        const std::string literalSearch = "BM_OptimalStepLiteral/" + count;
        const double laneSteps = LaneSteps(n);
        for (const auto* kernels : sets) {
            const std::string ours = Name("BM_OptimalStep", kernels->name, n);
            reporter.PrintRatio(what + " " + kernels->name + " against literal", ours,
                                literalSearch);
            const double seconds = reporter.Seconds(ours);
            const double perVector = kernels->narrow.lanesPerVector;
            const auto* set = PeakSetOf(*kernels);
            const double opsPerNs = set ? PeakOpsPerNs(reporter, *set) : 0.0;
            if (seconds > 0 && opsPerNs > 0) {
                const double floorSeconds =
                    laneSteps * kOpsPerLaneStep / (perVector * opsPerNs) * 1e-9;
                std::printf("  %-8s %.3g lane-steps, %.1f per ns; peak %.2f vector ops per ns; "
                            "floor %.2f ms, %.2fx the floor\n",
                            kernels->name, laneSteps, laneSteps / seconds * 1e-9, opsPerNs,
                            floorSeconds * 1e3, seconds / floorSeconds);
            }
        }
    }
    benchmark::Shutdown();
    return 0;
}
