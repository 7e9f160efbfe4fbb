// A frame of play with a finger stroking the surface: with the play screen's controls shown
// (the header's back button, the menu button and its unfolded column of extra buttons with their
// labels) next to the bare surface of the same scene with those controls switched off, both drawn
// on the GPU next to the "floor" of the same run; and the same two without drawing (the frame's
// logic and the interface's draw list), with the allocations made per frame.
#include "app/model/RModel.h"
#include "app/scenes/SequinScene.h"
#include "app/surface/InGamePanel.h"
#include "app/surface/IngameExtraButtons.h"
#include "app/ui/shell/AppUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/sdl/Platform.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/services/ServiceSet.h"
#include "engine/ui/UiRenderPass.h"

#include "bench/support/AllocationCounter.h"
#include "bench/support/FloorRatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr const char* kDesign = "colors_blue_red";

struct Gpu {
    engine::sdl::Platform platform;
    std::unique_ptr<engine::GlRenderer> renderer;
};
Gpu* g_gpu = nullptr;
std::string g_shots;

// The app's main scene playing one design, its menu unfolded, or with the interface off.
class Play {
public:
    explicit Play(bool controls)
        : data_(std::filesystem::temp_directory_path() / "sequins-bench-play"),
          services_(data_),
          world_(services_, std::make_unique<engine::FixedStepClock>(engine::kFixedStep)) {
        services_.UseSettings(engine::Settings::Load(engine::Paths::AssetsDir() / "config" / "sequins.json", {},
                                                     {"model.LandingPageSequinName="}));
        services_.prefs().SetInt("FirstGameOpen", 1);
        services_.prefs().SetInt(InGamePanel::kTutorialShownKey, 1);
        world_.input().SetScreen(kWidth, kHeight, 160);
        engine::Camera::AddDefault(world_.CreateObject("Main Camera"));
        scene_ = SequinScene::Build(world_, {});
        for (int i = 0; i < 240 && world_.Find("LoadingPanel")->activeSelf(); ++i) world_.Tick();
        for (int i = 0; i < 60; ++i) world_.Tick();
        scene_.ui->OpenGame(*scene_.rmodel->GetSequinInfo(kDesign).json);
        for (int i = 0; i < 60; ++i) world_.Tick();
        if (controls) {
            scene_.ui->_ingamePanel->_buttonHolder->OpenButtons();
        } else {
            // The play rules keep running; only the controls over the surface go.
            world_.Find("ExtraMenu")->SetActive(false);
            world_.Find("Top Header")->SetActive(false);
        }
        for (int i = 0; i < 60; ++i) world_.Tick();
    }
    ~Play() {
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }

    // One frame with finger 0 stroking back and forth across the surface's middle.
    void Frame(bool gpu) {
        ++frame_;
        const float swing = static_cast<float>((frame_ * 12) % 400);
        const glm::vec2 at{70 + ((frame_ / 34) % 2 ? 400 - swing : swing), 420};
        if (frame_ % 68 == 1) world_.input().QueueTouch(0, engine::TouchPhase::Began, at);
        else if (frame_ % 68 == 0) world_.input().QueueTouch(0, engine::TouchPhase::Ended, at);
        else world_.input().QueueTouch(0, engine::TouchPhase::Moved, at);
        if (gpu && !rendering_) {
            rendering_ = true;
            world_.SetRenderCallback([this](engine::World& w) {
                g_gpu->renderer->Render(w, *engine::Camera::Main(w));
                pass_.Render(w, *g_gpu->renderer);
            });
        }
        world_.Tick();
        if (gpu) {
            g_gpu->platform.Present();
            engine::GlRenderer::Finish();
        } else {
            benchmark::DoNotOptimize(pass_.Build(world_).quads().size());
        }
    }

private:
    std::filesystem::path data_;
    engine::ServiceSet services_;
    engine::World world_;
    SequinScene scene_;
    engine::UiRenderPass pass_;
    int frame_ = 0;
    bool rendering_ = false;
};

void BM_Floor(benchmark::State& state) {
    for (auto _ : state) {
        g_gpu->renderer->DrawFloor({kWidth, kHeight});
        g_gpu->platform.Present();
        engine::GlRenderer::Finish();
    }
}

void PlayFrames(benchmark::State& state, bool controls, bool gpu, const char* shot) {
    Play play(controls);
    AllocationCounter::PerFrame(state, [&] { play.Frame(gpu); });
    if (gpu && !g_shots.empty() && g_gpu->renderer->SaveScreenshot(g_shots + "/" + shot))
        std::printf("wrote %s/%s\n", g_shots.c_str(), shot);
}

void BM_PlayGpuControls(benchmark::State& state) { PlayFrames(state, true, true, "play-controls.png"); }
void BM_PlayGpuBareSurface(benchmark::State& state) { PlayFrames(state, false, true, "play-bare.png"); }
void BM_PlayLogicControls(benchmark::State& state) { PlayFrames(state, true, false, nullptr); }
void BM_PlayLogicBareSurface(benchmark::State& state) { PlayFrames(state, false, false, nullptr); }

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--shots") g_shots = argv[i + 1];
    if (!engine::TtfTextRasterizer::InstallDefault()) {
        std::fprintf(stderr, "bench_play: no text rasterizer\n");
        return 1;
    }
    benchmark::RegisterBenchmark("BM_PlayLogicBareSurface", BM_PlayLogicBareSurface)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PlayLogicControls", BM_PlayLogicControls)->Unit(benchmark::kMillisecond);
    Gpu gpu;
    engine::sdl::PlatformOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.headless = true;
    options.audio = false;
    if (gpu.platform.Init(options) && (gpu.renderer = engine::GlRenderer::Create())) {
        g_gpu = &gpu;
        benchmark::RegisterBenchmark("BM_Floor", BM_Floor)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_PlayGpuBareSurface", BM_PlayGpuBareSurface)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_PlayGpuControls", BM_PlayGpuControls)->Unit(benchmark::kMillisecond);
    } else {
        std::fprintf(stderr, "bench_play: no GPU cases: %s\n", gpu.platform.error().c_str());
    }
    FloorRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_gpu = nullptr;
    return 0;
}
