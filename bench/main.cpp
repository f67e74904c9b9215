// Runs every benchmark, then prints "name: ours X us, SDL Y us, ratio Z" for
// each pair registered as "name/ours" and "name/sdl" (ratio = SDL / ours, so
// above 1 means ours is faster). With repetitions the medians are compared.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace {

class PairReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, std::pair<double, double>> pairs; // name -> (ours, sdl) in us

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !median) ||
                (run.run_type == Run::RT_Iteration && run.repetitions > 1)) {
                continue;
            }
            std::string name = run.run_name.str();
            double us = run.GetAdjustedRealTime() *
                        benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                        benchmark::GetTimeUnitMultiplier(run.time_unit);
            auto split = name.rfind('/');
            if (split == std::string::npos) {
                continue;
            }
            std::string side = name.substr(split + 1);
            if (side == "ours") {
                pairs[name.substr(0, split)].first = us;
            } else if (side == "sdl") {
                pairs[name.substr(0, split)].second = us;
            }
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& [name, times] : reporter.pairs) {
        if (times.first > 0 && times.second > 0) {
            std::printf("%s: ours %.1f us, SDL %.1f us, ratio %.2f\n", name.c_str(), times.first,
                        times.second, times.second / times.first);
        }
    }
    return 0;
}
