// Pictures in and out of the app, next to baselines of the same run. The thumbnail capture
// (reading the centred square back, JPEG at quality 75, writing the file) after a frame, as a
// multiple of the floor pass (one full-screen quad sampling three textures) at 540 × 960; and a
// 4000 × 3000 camera photo brought to 1024 on its longer side, decoded at a reduced scale first,
// as a multiple of decoding it whole and scaling that down.
#include "app/surface/TakeRevizShot.h"
#include "engine/render/ImageFile.h"
#include "engine/render/JpegDecoder.h"
#include "engine/render/JpegEncoder.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/sdl/Platform.h"

#include "bench/support/FloorRatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 540, kHeight = 960, kMaxSize = 1024;

struct Gpu {
    engine::sdl::Platform platform;
    std::unique_ptr<engine::GlRenderer> renderer;
};
Gpu* g_gpu = nullptr;

void Present() {
    g_gpu->platform.Present();
    engine::GlRenderer::Finish();
}

void BM_Floor(benchmark::State& state) {
    for (auto _ : state) {
        g_gpu->renderer->DrawFloor({kWidth, kHeight});
        Present();
    }
}

// The floor frame, then what the capture does after it.
void BM_FloorAndCapture(benchmark::State& state) {
    const std::string file = (std::filesystem::temp_directory_path() / "sequins-bench-thumbnail.jpg").string();
    const engine::PixelRect square = TakeRevizShot::CaptureSquare(kWidth, kHeight);
    for (auto _ : state) {
        g_gpu->renderer->DrawFloor({kWidth, kHeight});
        const auto picture = g_gpu->renderer->ReadPixels(square);
        const auto jpeg = picture ? engine::JpegEncoder::Encode(*picture, TakeRevizShot::kJpegQuality) : std::nullopt;
        if (!jpeg || !engine::ImageFile::Write(file, *jpeg)) state.SkipWithError("capture failed");
        Present();
    }
    std::filesystem::remove(file);
}

std::vector<std::uint8_t> Photo() {
    engine::Texture photo(4000, 3000, engine::Color32{180, 90, 40, 255});
    std::vector<std::uint8_t> px = photo.pixels();
    // A gradient, so the encoder has something like a photo's detail to keep.
    for (std::size_t i = 0; i < px.size(); i += 4) px[i + 1] = static_cast<std::uint8_t>((i / 4) % 4000 * 255 / 4000);
    photo.SetPixels(std::move(px));
    return engine::JpegEncoder::Encode(photo, 90).value_or(std::vector<std::uint8_t>{});
}

void BM_PhotoWholeThenScaled(benchmark::State& state, const std::vector<std::uint8_t>* jpeg) {
    for (auto _ : state) {
        auto whole = engine::JpegDecoder::DecodeReduced(*jpeg, engine::PictureLoader::kMaxSourceSide,
                                                        engine::PictureLoader::kMaxSourceSide);
        if (!whole) state.SkipWithError("decode failed");
        else benchmark::DoNotOptimize(engine::PictureLoader::ScaleToFit(*whole, kMaxSize));
    }
}

void BM_PhotoReduced(benchmark::State& state, const std::vector<std::uint8_t>* jpeg) {
    for (auto _ : state) {
        auto loaded = engine::PictureLoader::Decode(*jpeg, kMaxSize);
        if (!loaded.picture) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(loaded.picture);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Gpu gpu;
    engine::sdl::PlatformOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.headless = true;
    options.audio = false;
    if (!gpu.platform.Init(options) || !(gpu.renderer = engine::GlRenderer::Create())) {
        std::fprintf(stderr, "bench_pictures: %s\n", gpu.platform.error().c_str());
        return 1;
    }
    g_gpu = &gpu;
    const std::vector<std::uint8_t> photo = Photo();
    benchmark::RegisterBenchmark("BM_Floor", BM_Floor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FloorAndCapture", BM_FloorAndCapture)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PhotoWholeThenScaled", BM_PhotoWholeThenScaled, &photo)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PhotoReduced", BM_PhotoReduced, &photo)->Unit(benchmark::kMillisecond);
    FloorRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_gpu = nullptr;
    return 0;
}
