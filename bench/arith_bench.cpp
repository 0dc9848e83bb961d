// The counting-out arithmetic against its literal algorithms, in one run.
// After the usual table it prints each production/literal pair as a ratio.

#include "arith/elimination_order.h"
#include "arith/optimal_step.h"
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

// The listing as the calculation pane runs it: a block of rounds per pause.
void BM_Listing(benchmark::State& state) {
    const std::int64_t k = state.range(0);
    std::vector<std::int64_t> rounds(kPaneBlock);
    for (auto _ : state) {
        const EliminationOrder order(kPersons, k);
        for (std::int32_t first = 1; first <= kPersons; first += kPaneBlock) {
            order.Rounds(first, rounds);
            benchmark::DoNotOptimize(rounds.data());
        }
    }
}

// One call of LeavingPerson per round.
void BM_ListingByCalls(benchmark::State& state) {
    const std::int64_t k = state.range(0);
    for (auto _ : state) {
        for (std::int32_t m = 1; m <= kPersons; ++m) {
            benchmark::DoNotOptimize(LeavingPerson(kPersons, k, m));
        }
    }
}

void BM_ListingLiteral(benchmark::State& state) {
    const std::int64_t k = state.range(0);
    for (auto _ : state) {
        for (std::int32_t m = 1; m <= kPersons; ++m) {
            benchmark::DoNotOptimize(reference::LeavingPerson(kPersons, k, m));
        }
    }
}

void BM_OptimalStep(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(OptimalStep(n, [](std::int32_t) {}));
    }
}

void BM_OptimalStepLiteral(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(reference::OptimalStep(n, [](std::int32_t) {}));
    }
}

BENCHMARK(BM_Listing)
    ->Arg(3)
    ->Arg(1000)
    ->Arg(20000)
    ->Arg(21474836)
    ->Arg(2147483647)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListingByCalls)->Arg(3)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListingLiteral)->Arg(3)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptimalStep)->Arg(20000)->Arg(kPersonsWithoutStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptimalStepLiteral)
    ->Arg(20000)
    ->Arg(kPersonsWithoutStep)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const std::string listing = "BM_Listing/";
    const std::string literal = "BM_ListingLiteral/";
    std::printf("\nRatios (production against the literal algorithm, this run):\n");
    for (const char* k : {"3", "1000", "20000"}) {
        reporter.PrintRatio(("listing n=20000 k=" + std::string(k)), listing + k, literal + k);
        reporter.PrintRatio(("  by single LeavingPerson calls, k=" + std::string(k)),
                            "BM_ListingByCalls/" + std::string(k), literal + k);
    }
    // The literal loop makes n * (k - 1) passes; its cost per pass comes from k = 20000.
    const double perPass = 1.0 / (kPersons * (20000.0 - 1));
    for (const std::int64_t k : {21474836LL, 2147483647LL}) {
        const std::string name = listing + std::to_string(k);
        reporter.PrintRatio(("listing n=20000 k=" + std::to_string(k) + " (literal extrapolated)"),
                            name, literal + "20000", perPass * kPersons * (k - 1.0));
        const double quarter = reporter.Seconds(literal + "20000") / 4;
        if (quarter > 0) {
            std::printf("  against a quarter of the literal at k=20000: %.3f of it\n",
                        reporter.Seconds(name) / quarter);
        }
    }
    reporter.PrintRatio("OptimalStep(20000)", "BM_OptimalStep/20000",
                        "BM_OptimalStepLiteral/20000");
    const std::string without = std::to_string(kPersonsWithoutStep);
    reporter.PrintRatio(("OptimalStep(" + without + "), no step"), "BM_OptimalStep/" + without,
                        "BM_OptimalStepLiteral/" + without);
    benchmark::Shutdown();
    return 0;
}
