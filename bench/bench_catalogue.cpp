// RModel::GetSequinInfo over a generated sample catalogue of 500 designs in 10 categories,
// read from an assets folder of its own: the catalogue parsed anew on every lookup (the plain
// reading) against the catalogue parsed once per text. Both read the resource text on every
// call and return a fresh copy of the entry.
#include "app/model/RModel.h"
#include "app/records/JsonForm.h"
#include "bench/support/SampleCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/services/ServiceSet.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kCategories = 10;
constexpr int kPerCategory = 50;

std::string GeneratedCatalogue() { return JsonForm::Write(SampleCatalogue::Make(kCategories, kPerCategory)); }

// An assets folder holding only the generated sample catalogue, removed at the end.
class SampleAssets {
public:
    SampleAssets() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sequins-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        text_ = GeneratedCatalogue();
        std::ofstream(dir_ / "SequinApi_ALL_Sample.json", std::ios::binary) << text_;
        engine::Paths::SetAssetsDir(dir_);
    }
    ~SampleAssets() {
        engine::Paths::SetAssetsDir({});
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
    }
    std::size_t bytes() const { return text_.size(); }

private:
    std::filesystem::path dir_;
    std::string text_;
};

void RunLookups(benchmark::State& state, bool cached) {
    const SampleAssets assets;
    engine::ServiceSet services;
    engine::World world(services);
    RModel& model = world.CreateObject("Model").AddComponent<RModel>(services, cached);
    const std::vector<std::string> ids = {"design0", "design250", "design499", "missing"};
    std::size_t n = 0;
    for (auto _ : state) {
        SequinInfo info = model.GetSequinInfo(ids[n++ % ids.size()]);
        benchmark::DoNotOptimize(info.identifier.data());
    }
    state.counters["catalogue_bytes"] = static_cast<double>(assets.bytes());
}

void BM_GetSequinInfo_ParseEveryCall(benchmark::State& state) { RunLookups(state, false); }
void BM_GetSequinInfo_ParsedOnce(benchmark::State& state) { RunLookups(state, true); }

BENCHMARK(BM_GetSequinInfo_ParseEveryCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetSequinInfo_ParsedOnce)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
