#pragma once
// The console table, then each case as a multiple of the "BM_Floor" case of the same run (the
// floor pass: one full-screen quad sampling three textures), or of another baseline case named
// at construction. With repetitions the median stands for a case; a single run stands for
// itself. Times are in the cases' own unit (milliseconds in these programs).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class FloorRatioReporter : public benchmark::ConsoleReporter {
public:
    explicit FloorRatioReporter(std::string baseline = "BM_Floor", std::string label = "floor")
        : baseline_(std::move(baseline)), label_(std::move(label)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const std::string name = r.run_name.str();
            if (r.run_type == Run::RT_Aggregate ? r.aggregate_name == "median" : !times_.count(name))
                times_[name] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto floor = times_.find(baseline_);
        if (floor == times_.end() || floor->second <= 0) return;
        std::printf("\ncores: %u\n", std::thread::hardware_concurrency());
        for (const auto& [name, t] : times_)
            std::printf("%-32s %10.4f ms  %6.3fx %s\n", name.c_str(), t, t / floor->second, label_.c_str());
    }

private:
    std::string baseline_, label_;
    std::map<std::string, double> times_;
};
