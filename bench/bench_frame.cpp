// The cost of a frame (flip + draw) at 540 × 960 headless, next to the "floor" of the same run:
// one full-screen quad sampling three textures. This machine renders in software, so the
// ratios to the floor are what count. The cases: the default surface and 20 000 sequins with 10
// fingers stroking; the default surface while the device tilts every frame, as a phone's
// accelerometer does (within 3×); 20 000 sequins tilting with 10 fingers stroking (within 5×).
// `--shots DIR` also writes the last frame of each case as a PNG file.
#include "app/surface/SequinSurfaceTemplate.h"
#include "app/surface/SurfaceAssets.h"
#include "app/surface/moveUV.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/sdl/Platform.h"

#include "bench/support/FloorRatioReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 540, kHeight = 960, kFingers = 10;

struct Gpu {
    engine::sdl::Platform platform;
    std::unique_ptr<engine::GlRenderer> renderer;
};
Gpu* g_gpu = nullptr;
std::string g_shots;

// The pitch at which the view-filling grid holds about `sequins` sequins.
float PitchFor(int sequins) {
    float pitch = SequinSurfaceTemplate::kPitch;
    while (SequinSurfaceTemplate::ViewFilling(pitch).count < sequins) pitch *= 0.995f;
    return pitch;
}

class StrokedSurface {
public:
    StrokedSurface(const SequinGridLayout& layout, int fingers, bool tilting) : fingers_(fingers), tilting_(tilting) {
        world_.input().SetScreen(kWidth, kHeight, 160);
        engine::Camera::AddDefault(world_.CreateObject("Main Camera"));
        auto materials = SurfaceAssets::MakeMaterials();
        materials[0]->color = {0.10f, 0.35f, 0.95f, 1.0f};
        materials[1]->color = {0.95f, 0.78f, 0.25f, 1.0f};
        surface_ = &world_.Instantiate(SurfaceAssets::MakeTemplate(layout, "SequinSurface", materials));
        SequinSurfaceTemplate::AssignEffectors(*surface_, SequinSurfaceTemplate::CreateEffectors(world_));
        SequinSurfaceTemplate::EnableFlips(*surface_);
        surface_->GetChild(0)->AddComponent<moveUV>();
        world_.SetRenderCallback([](engine::World& w) { g_gpu->renderer->Render(w, *engine::Camera::Main(w)); });
        world_.Tick();
        for (int f = 0; f < fingers_; ++f) world_.input().QueueTouch(f, engine::TouchPhase::Began, Pixel(f));
        world_.Tick();
    }

    std::size_t sequins() const { return surface_->childCount(); }

    void Frame() {
        ++frame_;
        if (tilting_) world_.input().SetAcceleration(Tilt());
        for (int f = 0; f < fingers_; ++f) world_.input().QueueTouch(f, engine::TouchPhase::Moved, Pixel(f));
        world_.Tick();
        g_gpu->platform.Present();
        engine::GlRenderer::Finish();
    }

private:
    // Each finger sweeps its own row back and forth, 6 px a frame.
    glm::vec2 Pixel(int finger) const {
        constexpr int kLeft = 30, kSpan = 480, kSpeed = 6;
        const int travel = (frame_ + finger * 37) * kSpeed % (2 * kSpan);
        const int x = kLeft + (travel < kSpan ? travel : 2 * kSpan - travel);
        const float y = 60.0f + (static_cast<float>(finger) + 0.5f) / kFingers * 840.0f;
        return {static_cast<float>(x), y};
    }

    // A hand-held phone: a slow sway of a few degrees around a slant.
    glm::vec3 Tilt() const {
        const float t = static_cast<float>(frame_) * 0.05f;
        return {0.25f * std::sin(t), -0.55f + 0.2f * std::cos(1.3f * t), -0.8f};
    }

    engine::World world_;
    engine::GameObject* surface_ = nullptr;
    int fingers_;
    bool tilting_;
    int frame_ = 0;
};

void SaveShot(const std::string& name) {
    if (g_shots.empty()) return;
    const std::string path = g_shots + "/" + name + ".png";
    if (g_gpu->renderer->SaveScreenshot(path)) std::printf("wrote %s\n", path.c_str());
}

void BM_Floor(benchmark::State& state) {
    for (auto _ : state) {
        g_gpu->renderer->DrawFloor({kWidth, kHeight});
        g_gpu->platform.Present();
        engine::GlRenderer::Finish();
    }
}

void BM_Frame(benchmark::State& state, const SequinGridLayout& layout, int fingers, bool tilting, const char* name) {
    StrokedSurface scene(layout, fingers, tilting);
    for (auto _ : state) scene.Frame();
    state.counters["sequins"] = static_cast<double>(scene.sequins());
    SaveShot(name);
}


}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--shots") g_shots = argv[i + 1];
    Gpu gpu;
    engine::sdl::PlatformOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.headless = true;
    options.audio = false;
    if (!gpu.platform.Init(options) || !(gpu.renderer = engine::GlRenderer::Create())) {
        std::fprintf(stderr, "bench_frame: %s\n", gpu.platform.error().c_str());
        return 1;
    }
    g_gpu = &gpu;
    std::printf("%s\n", gpu.platform.glDescription().c_str());
    const SequinGridLayout defaultLayout = SequinSurfaceTemplate::ViewFilling();
    const SequinGridLayout dense = SequinSurfaceTemplate::ViewFilling(PitchFor(20000));
    benchmark::RegisterBenchmark("BM_Floor", BM_Floor)->Unit(benchmark::kMillisecond);
    const auto add = [](const char* name, const SequinGridLayout& layout, int fingers, bool tilting, const char* shot) {
        benchmark::RegisterBenchmark(name, BM_Frame, layout, fingers, tilting, shot)->Unit(benchmark::kMillisecond);
    };
    add("BM_FrameDefault", defaultLayout, kFingers, false, "default");
    add("BM_Frame20000", dense, kFingers, false, "dense");
    add("BM_FrameDefaultTilting", defaultLayout, 0, true, "default_tilting");
    add("BM_Frame20000Tilting", dense, kFingers, true, "dense_tilting");
    FloorRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_gpu = nullptr;
    return 0;
}
