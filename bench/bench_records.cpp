// The records' JSON forms over a catalogue of 500 designs in 10 categories: writing the records
// to text and reading them back, against the JSON library alone in the same run (parsing the
// same text into a document, and printing that document).
#include "app/records/CategoryHolder.h"
#include "app/records/JsonForm.h"
#include "app/records/JsonText.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

constexpr int kCategories = 10;
constexpr int kPerCategory = 50;

CategoryHolder Catalogue() {
    CategoryHolder holder;
    holder.status = 200;
    for (int c = 0; c < kCategories; ++c) {
        SequinCategories category;
        category.identifier = "category" + std::to_string(c);
        category.name = "Category " + std::to_string(c);
        category.view_order = static_cast<float>(c);
        category.color = {0.85f, 0.85f, 0.85f, 1.0f};
        for (int i = 0; i < kPerCategory; ++i) {
            const std::string id = "design" + std::to_string(c * kPerCategory + i);
            SequinInfo entry;
            entry._id = "5f" + id;
            entry.name = "Design " + id;
            entry.identifier = id;
            entry.use_count = static_cast<float>(i) * 1.5f;
            entry.created = "2023-12-20T15:24:05.000Z";
            entry.modified = entry.created;
            SequinJson design;
            design.ID = id;
            design.FrontColor = {0.917f, 0.705f, 0.176f, 1.0f};
            design.CutoutImage = i % 2 ? "heart" : "";
            design.FrontImage = i % 3 ? "face" + std::to_string(i % 10) : "";
            design.Background = "0Black";
            design.deafult = true;
            design.ShapeName = "Shape " + std::to_string(i);
            entry.json = design;
            category.slimes.push_back(entry);
        }
        holder.data.push_back(category);
    }
    return holder;
}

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
