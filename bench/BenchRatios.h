#pragma once
// A benchmark main that ends with ratios between benchmarks of the same run, each with its
// spread: with --benchmark_repetitions=N every repetition of the one is paired with the same
// repetition of the other, and the line gives the median ratio and the lowest and highest.
// Run with --benchmark_enable_random_interleaving so the pairs are timed side by side.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quill::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
    // Times per iteration of each repetition, by name without the repetition suffix; CPU time
    // when the benchmark measures it (process CPU for MeasureProcessCPUTime), else real time.
    std::map<std::string, std::vector<double>> times;
    // With repetitions only the aggregates are shown (mean, median, spread); every repetition
    // is kept for the ratios.
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times[r.run_name.str()].push_back(r.GetAdjustedCPUTime());
            if (r.run_type == Run::RT_Aggregate || r.repetitions <= 1) shown.push_back(r);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }
    // Prints "a / b = median (lowest .. highest, n pairs)"; names as the console shows them.
    void Ratio(const std::string& a, const std::string& b) const {
        auto ia = times.find(a), ib = times.find(b);
        if (ia == times.end() || ib == times.end()) return;
        std::vector<double> r;
        for (size_t i = 0; i < std::min(ia->second.size(), ib->second.size()); ++i)
            if (ib->second[i] > 0) r.push_back(ia->second[i] / ib->second[i]);
        if (r.empty()) return;
        std::sort(r.begin(), r.end());
        std::printf("%s / %s = %.2f (%.2f .. %.2f, %zu pairs)\n", a.c_str(), b.c_str(), r[r.size() / 2], r.front(),
                    r.back(), r.size());
    }
};

/// Runs the benchmarks asked on the command line, then prints each ratio of `pairs`.
inline int RunWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [a, b] : pairs) reporter.Ratio(a, b);
    benchmark::Shutdown();
    return 0;
}

}  // namespace quill::bench
