// Building a playable shaped surface: instantiating the template, the permanent shape mask and
// the culling, up to the frame in which the fingers come on, for 5 000, 20 000 and 80 000
// sequins; the default surface of the app (about 1 300 sequins, full screen) beside them, and,
// as the baseline of the same run, instantiating the same surfaces without mask or culling.
// The editing surface (masked and culled by hiding, nothing destroyed) shows the same work
// without the removals. The cost per sequin should stay flat as the surface grows.
#include "app/core/SequinApp.h"
#include "app/core/SequinController.h"
#include "app/model/RModel.h"
#include "app/model/WModel.h"
#include "app/records/SequinJson.h"
#include "app/surface/SequinSurfaceTemplate.h"
#include "app/surface/SurfaceAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/services/ServiceSet.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::shared_ptr<engine::Texture> RoundMask() {
    constexpr int kSize = 256;
    auto mask = std::make_shared<engine::Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSize - 0.5f;
            const float v = (static_cast<float>(y) + 0.5f) / kSize - 0.5f;
            if (u * u + v * v < 0.16f) mask->SetPixel(x, y, {255, 255, 255, 255});
        }
    mask->name = "Round";
    return mask;
}

class BuildScene {
public:
    explicit BuildScene(const SequinGridLayout& layout)
        : root_(world_.CreateObject("SequinApp").AddComponent<SequinApp>()),
          registry_(world_.CreateObject("Model", &root_.gameObject()).AddComponent<WModel>()),
          controller_(world_.CreateObject("Controller", &root_.gameObject()).AddComponent<SequinController>()) {
        engine::Log::SetQuiet(true);  // the default build warns on every run
        world_.input().SetScreen(540, 960, 160);
        engine::Camera::AddDefault(world_.CreateObject("Main Camera"));
        registry_.gameObject().AddComponent<RModel>(services_);
        root_.model = &registry_;
        root_.controller = &controller_;
        SurfaceAssets::Install(world_, registry_, layout);
        registry_.MaskCutters = {RoundMask()};
    }

    // Until the fingers are on: the build, the frame of the mask and the frame after culling.
    void Build(const SequinJson* design) {
        controller_.CreateSequin(design);
        world_.Tick();
        world_.Tick();
    }
    // The editing surface hides instead of destroying: the same work without removals.
    void BuildEditing() {
        controller_.CreateTempSequin();
        controller_.TempMaskIt("Round");
        world_.Tick();
    }
    void Instantiate() {
        controller_.DestroyCurrentSequin();
        registry_.CurrentSequin = &world_.Instantiate(registry_.TheSequinTemplate);
        world_.Tick();
    }
    void Clear() {
        controller_.DestroyCurrentSequin();
        world_.Tick();
    }
    std::size_t Sequins() const {
        return registry_.CurrentSequin ? registry_.CurrentSequin->childCount() : 0;
    }

private:
    engine::ServiceSet services_;
    engine::World world_{services_};
    SequinApp& root_;
    WModel& registry_;
    SequinController& controller_;
};

SequinJson ShapedDesign() {
    SequinJson d;
    d.CutoutImage = "Round";
    return d;
}

void BM_BuildShaped(benchmark::State& state) {
    BuildScene scene(SequinSurfaceTemplate::WithCount(static_cast<int>(state.range(0))));
    const SequinJson design = ShapedDesign();
    for (auto _ : state) {
        scene.Build(&design);
        state.PauseTiming();
        state.counters["kept"] = static_cast<double>(scene.Sequins());
        scene.Clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildShaped)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_BuildEditingShaped(benchmark::State& state) {
    BuildScene scene(SequinSurfaceTemplate::WithCount(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        scene.BuildEditing();
        state.PauseTiming();
        scene.Clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildEditingShaped)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_InstantiateOnly(benchmark::State& state) {
    BuildScene scene(SequinSurfaceTemplate::WithCount(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        scene.Instantiate();
        state.PauseTiming();
        scene.Clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InstantiateOnly)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_BuildDefault(benchmark::State& state) {
    BuildScene scene(SequinSurfaceTemplate::ViewFilling());
    for (auto _ : state) {
        scene.Build(nullptr);
        state.PauseTiming();
        state.counters["kept"] = static_cast<double>(scene.Sequins());
        scene.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildDefault)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
