// The create screen of the app's main scene, drawn on the GPU: the time from an option tapped
// on the editing surface to the next presented frame — a shape with its mask, a front colour, a
// background — next to a frame in which nothing changes (the baseline, "BM_CreateFrameNoChange"),
// all in the same run. Each iteration taps one of two options in turn, so every frame changes.
#include "app/scenes/SequinScene.h"
#include "app/ui/create/ColorSelectionPanel.h"
#include "app/ui/create/CreatePanel.h"
#include "app/ui/create/ShapePanel.h"
#include "app/ui/create/UISelectionPanel.h"
#include "app/ui/shell/AppUIManager.h"
#include "app/ui/shell/HeaderPanel.h"
#include "app/ui/shell/UIClickButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/sdl/Platform.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/services/ServiceSet.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRenderPass.h"

#include "bench/support/FloorRatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 540, kHeight = 960;

struct Gpu {
    engine::sdl::Platform platform;
    std::unique_ptr<engine::GlRenderer> renderer;
};
// Points at the Gpu in main while the benchmarks run; all cases share its one window and renderer.
Gpu* g_gpu = nullptr;

// The main scene started up, on the create screen's step `step` (0 shape, 1 front colour,
// 3 background, after choosing a cut-out shape).
class Create {
public:
    // Brings the scene to the wanted step before the timed loop starts. The clock is a fixed-step
    // one, so the waits below are counted in frames and do not depend on how fast the machine
    // draws.
    explicit Create(int step)
        : data_(std::filesystem::temp_directory_path() / "sequins-bench-create"),
          services_(data_),
          world_(services_, std::make_unique<engine::FixedStepClock>(engine::kFixedStep)) {
        services_.UseSettings(engine::Settings::Load(engine::Paths::AssetsDir() / "config" / "sequins.json", {},
                                                     {"model.LandingPageSequinName="}));
        world_.input().SetScreen(kWidth, kHeight, 160);
        engine::Camera::AddDefault(world_.CreateObject("Main Camera"));
        scene_ = SequinScene::Build(world_, {});
        // Installed before the first tick, so the warm-up frames are drawn too and first-use work
        // stays out of the timing. The interface pass comes second and lies over the scene. The
        // callback holds this, so a Create must stay where it was built.
        world_.SetRenderCallback([this](engine::World& w) {
            g_gpu->renderer->Render(w, *engine::Camera::Main(w));
            pass_.Render(w, *g_gpu->renderer);
        });
        Ticks(240);
        scene_.ui->_create->onClick.Invoke();
        Ticks(30);
        CreatePanel& create = *scene_.ui->_createPanel;
        Option(*create._selectShape, "Heart")->OnInteracted();
        // Each step is left 30 frames to settle: step 3 means three calls of NextEvent and 90
        // frames.
        for (int i = 0; i < step; ++i) {
            create._headerPanel->NextEvent();
            Ticks(30);
        }
    }
    // Every Create uses the same folder, so removing it keeps one case's files from the next. The
    // error code keeps a failed removal from throwing out of the destructor.
    ~Create() {
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }

    CreatePanel& create() { return *scene_.ui->_createPanel; }

    // Looks an option up by its buttonInfo. An unknown name gives the first option, so null means
    // that the step has no options at all.
    static UIClickButton* Option(UISelectionPanel& step, const std::string& datum) {
        for (UIClickButton* option : step.Options())
            if (option->buttonInfo == datum) return option;
        return step.Options().empty() ? nullptr : step.Options().front();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // One frame, rendered, presented and finished.
    void Frame() {
        // The tick also draws, through the render callback. Finish is part of the frame so that
        // the measured time covers the drawing and not just handing it over.
        world_.Tick();
        g_gpu->platform.Present();
        engine::GlRenderer::Finish();
    }

private:
    // The order matters: services_ is built from data_ and world_ from services_, and they are
    // destroyed in reverse.
    std::filesystem::path data_;
    engine::ServiceSet services_;
    engine::World world_;
    SequinScene scene_;
    engine::UiRenderPass pass_;
};

// A bare draw and present, for reference; the reporter set up in main takes BM_CreateFrameNoChange
// as its baseline instead.
void BM_Floor(benchmark::State& state) {
    for (auto _ : state) {
        g_gpu->renderer->DrawFloor({kWidth, kHeight});
        g_gpu->platform.Present();
        engine::GlRenderer::Finish();
    }
}

void BM_CreateFrameNoChange(benchmark::State& state) {
    Create create(0);
    for (auto _ : state) create.Frame();
}

// Taps the two options in turn, each followed by its frame.
void Alternate(benchmark::State& state, Create& create, UIClickButton* a, UIClickButton* b) {
    // Leaves before the loop, so this case is reported as failed while the others still run.
    if (!a || !b) {
        state.SkipWithError("options missing");
        return;
    }
    bool first = true;
    for (auto _ : state) {
        (first ? a : b)->OnInteracted();
        first = !first;
        create.Frame();
    }
}

void BM_CreateTapShape(benchmark::State& state) {
    Create create(0);
    ShapePanel& shapes = *create.create()._selectShape;
    Alternate(state, create, Create::Option(shapes, "Heart"), Create::Option(shapes, "Star"));
}

void BM_CreateTapColor(benchmark::State& state) {
    Create create(1);
    std::vector<UIClickButton*> colors = create.create()._selectColorFront->Options();
    // Colours are taken by position, not by name. Indexes 1 and 2 need at least three options;
    // with fewer, both pointers are null and Alternate skips the case.
    Alternate(state, create, colors.size() > 2 ? colors[1] : nullptr, colors.size() > 2 ? colors[2] : nullptr);
}

void BM_CreateTapBackground(benchmark::State& state) {
    Create create(3);
    UISelectionPanel& backgrounds = *create.create()._selectBackground;
    Alternate(state, create, Create::Option(backgrounds, "3Sunset"), Create::Option(backgrounds, "8Galaxy"));
}

}  // namespace

int main(int argc, char** argv) {
    // Takes the library's own flags out of argv before anything else is set up.
    benchmark::Initialize(&argc, argv);
    if (!engine::TtfTextRasterizer::InstallDefault()) {
        std::fprintf(stderr, "bench_create: no text rasterizer\n");
        return 1;
    }
    Gpu gpu;
    engine::sdl::PlatformOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.headless = true;
    options.audio = false;
    // The renderer is created only if the platform started, since it needs the platform's GL
    // context.
    if (!gpu.platform.Init(options) || !(gpu.renderer = engine::GlRenderer::Create())) {
        std::fprintf(stderr, "bench_create: no GPU: %s\n", gpu.platform.error().c_str());
        return 1;
    }
    // Has to be set before the benchmarks run, since Create and BM_Floor draw through it.
    g_gpu = &gpu;
    benchmark::RegisterBenchmark("BM_Floor", BM_Floor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CreateFrameNoChange", BM_CreateFrameNoChange)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CreateTapShape", BM_CreateTapShape)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CreateTapColor", BM_CreateTapColor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CreateTapBackground", BM_CreateTapBackground)->Unit(benchmark::kMillisecond);
    // The name must match the one registered above exactly, or the reporter has no baseline to
    // relate the other cases to.
    FloorRatioReporter reporter("BM_CreateFrameNoChange", "no change");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_gpu = nullptr;
    return 0;
}
