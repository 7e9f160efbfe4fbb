// The interface's frame cost: a screen of 200 widgets and 50 text labels (a scrolling list of
// 50 cards, each with an icon, a progress bar and a title), laid out and turned into a draw list,
// still and while scrolling, and drawn on the GPU next to the "floor" of the same run (one
// full-screen quad sampling three textures). Once the screen is built a frame must not allocate:
// every case counts the allocations made inside its timed loop (allocs_per_frame, expected 0;
// the cases with a finger show a trace: an object's first hit makes its lifetime token, once).
// `--shots DIR` writes the drawn screen as a PNG file.
#include "app/ui/gallery/WidgetGallery.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/UiRenderPass.h"
#include "engine/ui/Widgets.h"

#include "bench/support/AllocationCounter.h"
#include "bench/support/GpuBench.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kWidth = 540, kHeight = 960, kRows = 50;

// 50 cards in a vertical list: card, icon, bar track and bar fill (4 widgets) and a title each.
class ListScreen {
public:
    ListScreen() {
        world_.input().SetScreen(kWidth, kHeight, 160);
        engine::Camera::AddDefault(world_.CreateObject("Main Camera"));
        auto& canvas = engine::UiObject::CreateCanvas(world_);
        canvas_ = canvas.GetComponent<engine::Canvas>();
        engine::ScrollRect& list = engine::Widgets::MakeScrollView(canvas, "Categories", false);
        engine::UiObject::Fill(list.gameObject());
        list.inertia = false;
        scroll_ = &list;
        content_ = list.content();
        if (!content_) std::abort();  // the scroll view is made with its content
        auto& grid = content_->gameObject().AddComponent<engine::GridLayoutGroup>();
        grid.cellSize = {500, 96};
        grid.spacing = {0, 12};
        grid.padding = {20, 20, 20, 20};
        grid.childAlignment = engine::TextAnchor::UpperCenter;
        content_->SetSizeDelta({0, kRows * 108.0f + 40});
        for (int i = 0; i < kRows; ++i) AddRow(i);
        canvas_->UpdateLayout();
    }

    void AddRow(int i) {
        engine::GameObject& card = engine::Widgets::Card(content_->gameObject(), "Row " + std::to_string(i));
        engine::GameObject& icon = engine::UiObject::Create(world_, "Icon", &card);
        engine::UiObject::Place(icon, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {64, 64});
        auto& img = icon.AddComponent<engine::Image>();
        img.SetSprite(engine::ShapeSprites::Circle(64));
        img.SetColor({0.35f + 0.01f * i, 0.4f, 0.95f, 1});
        engine::Image& fill = engine::Widgets::ProgressBar(card, "Bar", (i % 10) / 10.0f, {0.98f, 0.64f, 0.1f, 1});
        engine::UiObject::Place(*fill.gameObject().parent(), {0, 0}, {1, 0}, {0, 0}, {96, 22}, {-120, 10});
        engine::Text& title = engine::Widgets::Label(card, "Text", "Category " + std::to_string(i), 20,
                                                     {0.1f, 0.1f, 0.15f, 1}, engine::TextAnchor::MiddleLeft, true);
        engine::UiObject::Place(title.gameObject(), {0, 1}, {1, 1}, {0, 1}, {96, -14}, {-120, 36});
    }

    // One frame of the interface alone: layout and draw list; `scroll` moves the list first.
    void Frame(bool scroll) {
        if (scroll) {
            offset_ = (offset_ + 3) % 2000;
            content_->SetAnchoredPosition({0, static_cast<float>(offset_)});
        }
        canvas_->UpdateLayout();
        benchmark::DoNotOptimize(pass_.Build(world_).quads().size());
    }

    // A whole world frame: a finger drags the list, the event system routes it, the scroll view
    // moves, and the interface is drawn (on the GPU when there is one).
    void WorldFrame(bool gpu) {
        ++frame_;
        const float y = 300.0f + static_cast<float>((frame_ * 7) % 400);
        if (frame_ % 60 == 1) world_.input().QueueTouch(0, engine::TouchPhase::Began, {270, y});
        else if (frame_ % 60 == 0) world_.input().QueueTouch(0, engine::TouchPhase::Ended, {270, y});
        else world_.input().QueueTouch(0, engine::TouchPhase::Moved, {270, y});
        if (gpu) {
            world_.SetRenderCallback([this](engine::World& w) {
                GpuBench::renderer().Render(w, *engine::Camera::Main(w));
                pass_.Render(w, GpuBench::renderer());
            });
        }
        world_.Tick();
        if (gpu) {
            GpuBench::Present();
        } else {
            benchmark::DoNotOptimize(pass_.Build(world_).quads().size());
        }
    }

    std::size_t quads() { return pass_.Build(world_).quads().size(); }

private:
    engine::World world_;
    engine::Canvas* canvas_ = nullptr;
    engine::ScrollRect* scroll_ = nullptr;
    engine::RectTransform* content_ = nullptr;
    engine::UiRenderPass pass_;
    int offset_ = 0;
    int frame_ = 0;
};

void BM_UiLayoutDrawListStill(benchmark::State& state) {
    ListScreen screen;
    AllocationCounter::PerFrame(state, [&] { screen.Frame(false); });
    state.counters["quads"] = static_cast<double>(screen.quads());
}

void BM_UiLayoutDrawListScrolling(benchmark::State& state) {
    ListScreen screen;
    AllocationCounter::PerFrame(state, [&] { screen.Frame(true); });
}

void BM_UiWorldFrameDragging(benchmark::State& state) {
    ListScreen screen;
    AllocationCounter::PerFrame(state, [&] { screen.WorldFrame(false); });
}

void BM_UiGpuFrameDragging(benchmark::State& state) {
    ListScreen screen;
    AllocationCounter::PerFrame(state, [&] { screen.WorldFrame(true); });
    GpuBench::Shot("ui_list.png");
}

// The widget gallery as the app shows it: a whole frame drawn on the GPU.
void BM_UiGpuGallery(benchmark::State& state) {
    engine::World world;
    world.input().SetScreen(kWidth, kHeight, 160);
    engine::Camera::AddDefault(world.CreateObject("Main Camera"));
    WidgetGallery::Build(world);
    engine::UiRenderPass pass;
    world.SetRenderCallback([&pass](engine::World& w) {
        GpuBench::renderer().Render(w, *engine::Camera::Main(w));
        pass.Render(w, GpuBench::renderer());
    });
    auto frame = [&] {
        world.Tick();
        GpuBench::Present();
    };
    AllocationCounter::PerFrame(state, frame);
    state.counters["quads"] = static_cast<double>(pass.batch().quads().size());
    GpuBench::Shot("ui_gallery.png");
}

}  // namespace

int main(int argc, char** argv) {
    GpuBench::Program program;
    program.name = "bench_ui";
    program.width = kWidth;
    program.height = kHeight;
    program.cpuCases = [] {
        benchmark::RegisterBenchmark("BM_UiLayoutDrawListStill", BM_UiLayoutDrawListStill)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_UiLayoutDrawListScrolling", BM_UiLayoutDrawListScrolling)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_UiWorldFrameDragging", BM_UiWorldFrameDragging)->Unit(benchmark::kMillisecond);
    };
    program.gpuCases = [] {
        benchmark::RegisterBenchmark("BM_UiGpuFrameDragging", BM_UiGpuFrameDragging)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_UiGpuGallery", BM_UiGpuGallery)->Unit(benchmark::kMillisecond);
    };
    return GpuBench::Main(argc, argv, program);
}
