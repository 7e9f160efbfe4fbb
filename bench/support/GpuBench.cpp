/*
 * Runs a benchmark program's cases on one offscreen window and prints them as multiples of a floor
 * case. Main sets up the text rasterizer, registers the cases, opens the window and publishes it
 * through g_gpu, which the floor case, renderer, Present and Shot all read. That pointer is set
 * only while Main runs and only if the window and renderer opened.
 */
#include "bench/support/GpuBench.h"

#include "bench/support/FloorRatioReporter.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/sdl/Platform.h"
#include "engine/sdl/text/TtfTextRasterizer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Members are destroyed in reverse order, so the renderer goes while the platform's GL context
// still exists.
struct Gpu {
    engine::sdl::Platform platform;
    std::unique_ptr<engine::GlRenderer> renderer;
    int width = 0, height = 0;
};
Gpu* g_gpu = nullptr;
std::string g_shots;

void BM_Floor(benchmark::State& state) {
    for (auto _ : state) {
        g_gpu->renderer->DrawFloor({g_gpu->width, g_gpu->height});
        GpuBench::Present();
    }
}

}  // namespace

engine::GlRenderer& GpuBench::renderer() { return *g_gpu->renderer; }

void GpuBench::Present() {
    g_gpu->platform.Present();
    engine::GlRenderer::Finish();
}

void GpuBench::Shot(const std::string& file) {
    if (g_shots.empty() || !g_gpu) return;
    const std::string path = g_shots + "/" + file;
    if (g_gpu->renderer->SaveScreenshot(path)) std::printf("wrote %s\n", path.c_str());
}

int GpuBench::Main(int argc, char** argv, const Program& program) {
    benchmark::Initialize(&argc, argv);
    // The benchmark library has already taken its own flags out of argv. A trailing --shots
    // without a folder is ignored.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--shots") g_shots = argv[i + 1];
    if (!engine::TtfTextRasterizer::InstallDefault()) {
        std::fprintf(stderr, "%s: no text rasterizer\n", program.name);
        return 1;
    }
    if (program.cpuCases) program.cpuCases();
    Gpu gpu;
    gpu.width = program.width;
    gpu.height = program.height;
    engine::sdl::PlatformOptions options;
    options.width = program.width;
    options.height = program.height;
    options.headless = true;
    options.audio = false;
    if (gpu.platform.Init(options) && (gpu.renderer = engine::GlRenderer::Create())) {
        g_gpu = &gpu;
        benchmark::RegisterBenchmark("BM_Floor", BM_Floor)->Unit(benchmark::kMillisecond);
        if (program.gpuCases) program.gpuCases();
    } else {
        // The CPU cases still run; without BM_Floor the reporter prints no ratios.
        std::fprintf(stderr, "%s: no GPU cases: %s\n", program.name, gpu.platform.error().c_str());
    }
    FloorRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_gpu = nullptr;
    return 0;
}
