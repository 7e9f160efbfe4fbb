// Switching the language with 300 localised texts on a screen: the switch itself ("App.Language":
// the table loaded, every text refreshed, the Arabic ones shaped), the switch with the next
// layout of the screen (every text laid out and rasterised again), next to loading the table
// alone in the same run; and the frames after a switch, which must not allocate
// (allocs_per_frame, expected 0). Each case alternates Arabic and English, so both directions
// are in every figure.
#include "app/base/SequinNotifications.h"
#include "app/core/SequinController.h"
#include "app/i18n/LocalizationKeys.h"
#include "app/i18n/LocalizationManager.h"
#include "app/i18n/LocalizedText.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/UiRenderPass.h"
#include "engine/ui/Widgets.h"

#include "bench/support/AllocationCounter.h"
#include "bench/support/FloorRatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 540, kHeight = 960, kTexts = 300;
constexpr const char* kLanguages[] = {"Arabic", "English"};

// A grid of 300 labels, 3 columns by 100 rows (most of them below the screen, laid out and
// drawn all the same), each showing a key of the interface.
class LanguageScreen {
public:
    LanguageScreen() {
        world_.input().SetScreen(kWidth, kHeight, 160);
        engine::GameObject& holder = world_.CreateObject("Controller");
        manager_ = &holder.AddComponent<LocalizationManager>();
        manager_->Configure(engine::Settings::Load(engine::Paths::AssetsDir() / "config" / "sequins.json", {}, {}));
        controller_ = &holder.AddComponent<SequinController>();
        manager_->LoadLocalizedText("English");

        engine::GameObject& canvas = engine::UiObject::CreateCanvas(world_);
        canvas_ = canvas.GetComponent<engine::Canvas>();
        engine::GameObject& grid = engine::UiObject::Create(world_, "Grid", &canvas);
        engine::UiObject::Fill(grid);
        auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
        layout.cellSize = {176, 28};
        layout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        layout.constraintCount = 3;
        const auto keys = LocalizationKeys::All();
        for (int i = 0; i < kTexts; ++i) {
            engine::Text& label = engine::Widgets::Label(grid, "Label", "", 12, {0, 0, 0, 1});
            label.verticalOverflow = engine::VerticalWrapMode::Overflow;
            auto& localized = label.gameObject().AddComponent<LocalizedText>();
            localized.key = std::string(keys[static_cast<std::size_t>(i) % keys.size()]);
            texts_.push_back(&label);
        }
        world_.Tick();
        Layout();
    }

    LocalizationManager& manager() { return *manager_; }
    // The next language, through the controller as the settings screen sends it.
    void Switch() { controller_->OnNotification(SequinNotifications::ChangeLanguage, nullptr, {std::string(Next())}); }
    const char* Next() { return kLanguages[next_++ % 2]; }
    void Layout() {
        canvas_->UpdateLayout();
        for (engine::Text* t : texts_) t->UpdateLayout();
    }
    void Frame() {
        world_.Tick();
        pass_.Build(world_);
    }

private:
    engine::World world_;
    LocalizationManager* manager_ = nullptr;
    SequinController* controller_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
    std::vector<engine::Text*> texts_;
    engine::UiRenderPass pass_;
    int next_ = 0;
};

LanguageScreen* g_screen = nullptr;

void BM_LoadTable(benchmark::State& state) {
    for (auto _ : state) g_screen->manager().LoadLocalizedText(g_screen->Next());
}

void BM_SwitchLanguage(benchmark::State& state) {
    for (auto _ : state) g_screen->Switch();
}

void BM_SwitchLanguageAndLayout(benchmark::State& state) {
    for (auto _ : state) {
        g_screen->Switch();
        g_screen->Layout();
    }
}

void BM_FrameAfterSwitch(benchmark::State& state) {
    for (int i = 0; i < 2; ++i) {  // both directions laid out once
        g_screen->Switch();
        g_screen->Frame();
    }
    AllocationCounter::PerFrame(state, [] { g_screen->Frame(); });
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!engine::TtfTextRasterizer::InstallDefault()) {
        std::fprintf(stderr, "bench_language: no text rasterizer\n");
        return 1;
    }
    LanguageScreen screen;
    g_screen = &screen;
    benchmark::RegisterBenchmark("BM_LoadTable", BM_LoadTable)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SwitchLanguage", BM_SwitchLanguage)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SwitchLanguageAndLayout", BM_SwitchLanguageAndLayout)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FrameAfterSwitch", BM_FrameAfterSwitch)->Unit(benchmark::kMillisecond);
    FloorRatioReporter reporter("BM_LoadTable", "table load");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_screen = nullptr;
    return 0;
}
