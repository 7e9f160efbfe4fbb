#pragma once
// The console table, then each case as a multiple of the "BM_Floor" case of the same run (the
// floor pass: one full-screen quad sampling three textures). With repetitions the median stands
// for a case; a single run stands for itself.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

class FloorRatioReporter : public benchmark::ConsoleReporter {
public:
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
        const auto floor = times_.find("BM_Floor");
        if (floor == times_.end() || floor->second <= 0) return;
        std::printf("\ncores: %u\n", std::thread::hardware_concurrency());
        for (const auto& [name, t] : times_)
            std::printf("%-32s %10.4f ms  %6.3fx floor\n", name.c_str(), t, t / floor->second);
    }

private:
    std::map<std::string, double> times_;
};
