// The records' JSON forms over a catalogue of 500 designs in 10 categories: writing the records
// to text and reading them back, against the JSON library alone in the same run (parsing the
// same text into a document, and printing that document).
#include "app/records/JsonForm.h"
#include "app/records/JsonText.h"
#include "bench/support/SampleCatalogue.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

constexpr int kCategories = 10;
constexpr int kPerCategory = 50;

CategoryHolder Catalogue() { return SampleCatalogue::Make(kCategories, kPerCategory); }

void BM_RecordsWrite(benchmark::State& state) {
    const CategoryHolder holder = Catalogue();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = JsonForm::Write(holder);
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_RecordsRead(benchmark::State& state) {
    const std::string text = JsonForm::Write(Catalogue());
    for (auto _ : state) {
        auto holder = JsonForm::Read<CategoryHolder>(text);
        benchmark::DoNotOptimize(holder->data.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The floors: the library's own document, without records.
void BM_LibraryParse(benchmark::State& state) {
    const std::string text = JsonForm::Write(Catalogue());
    for (auto _ : state) {
        auto document = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(document.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_LibraryPrint(benchmark::State& state) {
    const auto document = nlohmann::ordered_json::parse(JsonForm::Write(Catalogue()));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = JsonText::Write(document);
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

}  // namespace

BENCHMARK(BM_RecordsWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordsRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibraryParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibraryPrint)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
