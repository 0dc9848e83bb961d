// The calculation pane from the click to the caption "Berechnung", against a
// floor that has none of the list's costs: the same arithmetic, the same lines
// formatted the same way and kept in a vector, the same pauses with the
// progress label repainted in each. In one run on Qt's offscreen platform,
// each figure the median of its repetitions; then how the whole grows from
// 10000 to 20000 persons (linear is 2).

#include "arith/elimination_order.h"
#include "arith/optimal_step.h"
#include "kernel_choice.h"
#include "platform/application.h"
#include "platform/qt/conversions.h"
#include "ratio_reporter.h"
#include "window/round_line.h"
#include "window/urundreim.h"

#include <QPushButton>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

// Also the size of the buffer that takes one block of rounds in the floor, so the distance between
// pauses and the block size change together.
constexpr std::int32_t kBlock = 100; // rounds, or steps of the search, per pause
// Smaller count first: the growth lines at the end divide the time of the second by that of the
// first. Both are multiples of kBlock, so the last round also ends in a pause, with the label at
// "100 %".
const std::int64_t kCounts[] = {10000, 20000};
// Kept as text because the pane gets them through its edit field; the floor parses them. The
// second is the largest 32-bit signed value.
const char* const kSteps[] = {"3", "2147483647"};
// An odd number, so that the median is the time of one real repetition and not the mean of two.
constexpr int kRepetitions = 9;

// Borrowed from main, which owns the window and sets this before any benchmark runs.
TFrundreim* g_window = nullptr;

// Both the registration and the lookup of the results build their names here, for example
// "BM_Floor/10000/3"; the two must agree or no ratio can be formed.
std::string Name(const char* what, std::int64_t n, const char* step) {
    return std::string(what) + "/" + std::to_string(n) + "/" + step;
}

// Widens each char to one unit of the text, which is enough for the plain digits in kSteps.
platform::Text Latin1(const char* text) {
    return platform::Text(text, text + std::strlen(text));
}

// Filling in the two fields lies inside the timed loop and counts towards the figure.
void BM_Calculation(benchmark::State& state, std::int64_t n, const char* step) {
    for (auto _ : state) {
        g_window->Edit1->SetText(platform::ToText(n));
        g_window->Edit2->SetText(Latin1(step));
        // Returns when the calculation has ended.
        platform::native::WidgetOf<QPushButton>(*g_window->Button1)->click();
    }
    // One heading, n rounds and the two lines put on top: 10003 for 10000 persons. A calculation
    // that ended early fails here instead of passing for a fast one.
    if (g_window->Liste->Count() != n + 3) {
        state.SkipWithError("the calculation did not list every round");
    }
}

// Multiplies before dividing, as counter / n alone would be 0 until the end. Rounds down: 100 of
// 20000 gives "0 %", 200 gives "1 %".
platform::Text Percent(std::int64_t counter, std::int64_t n) {
    return platform::ToText(100 * counter / n) + u" %";
}

// The calculation as the pane makes it, with a vector in place of the list.
void BM_Floor(benchmark::State& state, std::int64_t n, const char* step) {
    auto& app = *platform::Application::Instance();
    // Parsed once, outside the timed loop.
    const std::int64_t k = std::atoll(step);
    std::vector<platform::Text> lines;
    for (auto _ : state) {
        // Keeps the vector's capacity, so later iterations add their lines without growing it
        // again.
        lines.clear();
        g_window->Button1->SetCaption(u"Stopp");
        lines.push_back(u"Reihenfolge des Ausscheidens für Weite " + Latin1(step));
        // Built anew in each iteration, so that its set-up is part of the measured time.
        const EliminationOrder order(n, k);
        std::array<std::int64_t, kBlock> leaving{};
        for (std::int32_t first = 1; first <= n; first += kBlock) {
            // The last block may be shorter: for n = 250 the blocks hold 100, 100 and 50 rounds.
            // Entries of the buffer beyond count are stale and are not read.
            const auto count =
                static_cast<std::size_t>(std::min<std::int64_t>(kBlock, n - first + 1));
            order.Rounds(first, std::span(leaving).first(count));
            for (std::size_t j = 0; j < count; ++j) {
                // Rounds count from 1 and the buffer from 0: in the block starting at 101,
                // leaving[0] belongs to round 101.
                const std::int32_t m = first + static_cast<std::int32_t>(j);
                lines.emplace_back(RoundLine(m, leaving[j]).Text());
                if (m % kBlock == 0) {
                    g_window->Label1->SetCaption(Percent(m, n));
                    app.ProcessMessages();
                }
            }
        }
        // The search comes after the rounds and starts the percentage afresh, now from the step it
        // has reached. An empty result becomes "-" in the line below.
        const auto found = OptimalStep(static_cast<std::int32_t>(n), [&](std::int32_t s) {
            g_window->Label1->SetCaption(Percent(s, n));
            app.ProcessMessages();
        });
        // Inserting at the front moves every line already there, but only once per calculation, as
        // both lines go in together.
        lines.insert(lines.begin(),
                     {u"Optimale Weite " + (found ? platform::ToText(*found) : u"-"), u" "});
        g_window->Label1->SetCaption(u"");
        g_window->Button1->SetCaption(u"Berechnung");
        benchmark::DoNotOptimize(lines.data());
    }
    if (static_cast<std::int64_t>(lines.size()) != n + 3) {
        state.SkipWithError("the floor did not make every line");
    }
}

// The function must accept the state followed by n and step, which are handed on to it unchanged
// at each call.
void Register(const std::string& name, auto function, std::int64_t n, const char* step) {
    benchmark::RegisterBenchmark(name.c_str(), function, n, step)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the application is built, since Qt picks its platform then. A value set by
    // the caller is kept, so the run can also use a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    benchmark::Initialize(&argc, argv);
    UseKernelsFromEnvironment();
    platform::Application application(argv[0]);
    application.SetTitle(TFrundreim::Title());
    // Declared after the application and therefore destroyed before it, as Qt's widgets require.
    auto window = std::make_unique<TFrundreim>();
    window->ShowCentred();
    g_window = window.get();

    // Side by side: each calculation next to its floor.
    for (const std::int64_t n : kCounts) {
        for (const char* step : kSteps) {
            Register(Name("BM_Calculation", n, step), BM_Calculation, n, step);
            Register(Name("BM_Floor", n, step), BM_Floor, n, step);
        }
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nMedians of %d repetitions (this run). Goals: calculation at most 1.5x its "
                "floor at n=20000, growth 10000 -> 20000 at most 2.2:\n",
                kRepetitions);
    std::printf("%-8s %-12s %14s %14s %9s\n", "n", "step", "calculation", "floor", "ratio");
    for (const std::int64_t n : kCounts) {
        for (const char* step : kSteps) {
            const double whole = reporter.Seconds(Name("BM_Calculation", n, step));
            const double floor = reporter.Seconds(Name("BM_Floor", n, step));
            // A pair is printed only if both times are positive, which also keeps the division
            // from meeting a zero.
            if (whole > 0 && floor > 0) {
                std::printf("%-8lld %-12s %11.2f ms %11.2f ms %8.2fx\n", static_cast<long long>(n),
                            step, whole * 1e3, floor * 1e3, whole / floor);
            }
        }
    }
    for (const char* step : kSteps) {
        for (const char* what : {"BM_Calculation", "BM_Floor"}) {
            const double small = reporter.Seconds(Name(what, kCounts[0], step));
            const double large = reporter.Seconds(Name(what, kCounts[1], step));
            if (small > 0 && large > 0) {
                // what + 3 skips the "BM_", leaving "Calculation" or "Floor".
                std::printf("growth %-16s step %-11s %lld -> %lld persons: %.2fx\n", what + 3, step,
                            static_cast<long long>(kCounts[0]), static_cast<long long>(kCounts[1]),
                            large / small);
            }
        }
    }
    benchmark::Shutdown();
    return 0;
}
