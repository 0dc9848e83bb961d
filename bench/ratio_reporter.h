#pragma once
// A console reporter that also keeps each benchmark's mean real time (or CPU
// time, for programs measured on a busy machine), so that a benchmark program
// can print ratios measured in the same run. A benchmark run in repetitions
// is kept by the median of its repetitions, which one slow moment of a
// shared machine does not move.

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    enum class Clock { Real, Cpu };
    explicit RatioReporter(Clock clock = Clock::Real) : m_clock(clock) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) {
                continue;
            }
            const double time =
                m_clock == Clock::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
            // By name and arguments, without the repetition count.
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) {
                name += "/" + run.run_name.args;
            }
            m_seconds[name] = time / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration (the median over repetitions, if any), or 0 when
    // the benchmark did not run.
    double Seconds(const std::string& name) const {
        const auto found = m_seconds.find(name);
        return found == m_seconds.end() ? 0.0 : found->second;
    }

    // One line: ours, the yardstick (scaled), and how many times faster ours is.
    void PrintRatio(const std::string& what, const std::string& ours, const std::string& yardstick,
                    double yardstickScale = 1.0) const {
        const double a = Seconds(ours);
        const double b = Seconds(yardstick) * yardstickScale;
        if (a > 0 && b > 0) {
            std::printf("%-58s %10.4f s  against %12.4f s  ratio %12.2fx\n", what.c_str(), a, b,
                        b / a);
        }
    }

private:
    Clock m_clock;
    std::map<std::string, double> m_seconds;
};
