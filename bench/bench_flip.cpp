// The flip's cost per frame: fingers stroking back and forth across surfaces of 1 000, 5 000
// and 20 000 sequins at the default pitch, the plain scan of every sequin against the grid, in
// the same run. Larger surfaces only add sequins outside the view, so the grid's cost should
// stay flat while the plain scan's grows with the surface.
#include "app/surface/NewSequinLogic.h"
#include "app/surface/SequinSurfaceTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <benchmark/benchmark.h>

namespace {

using Scan = NewSequinLogic::Scan;

class FlipScene {
public:
    FlipScene(int sequins, int fingers, Scan scan) : fingers_(fingers) {
        world_.input().SetScreen(540, 960, 160);
        engine::Camera::AddDefault(world_.CreateObject("Main Camera"));
        surface_ = &world_.Instantiate(SequinSurfaceTemplate::Make(SequinSurfaceTemplate::WithCount(sequins)));
        SequinSurfaceTemplate::AssignEffectors(*surface_, SequinSurfaceTemplate::CreateEffectors(world_));
        for (NewSequinLogic* f : surface_->GetComponents<NewSequinLogic>()) f->scan = scan;
        SequinSurfaceTemplate::EnableFlips(*surface_);
        world_.Tick();
        for (int f = 0; f < fingers_; ++f) world_.input().QueueTouch(f, engine::TouchPhase::Began, Pixel(f));
        world_.Tick();
    }

    void Frame() {
        ++frame_;
        for (int f = 0; f < fingers_; ++f) world_.input().QueueTouch(f, engine::TouchPhase::Moved, Pixel(f));
        world_.Tick();
    }

    std::size_t Turned() const {
        std::size_t n = 0;
        for (const auto& s : surface_->children()) n += s->transform().eulerAngles().z != 0.0f;
        return n;
    }

private:
    // Each finger sweeps its own row, 6 px (about 0.1 units) a frame, turning at the screen's
    // sides; rows stay within the smallest surface.
    glm::vec2 Pixel(int finger) const {
        constexpr int kLeft = 40, kSpan = 460, kSpeed = 6;
        const int travel = (frame_ + finger * 37) * kSpeed % (2 * kSpan);
        const int x = kLeft + (travel < kSpan ? travel : 2 * kSpan - travel);
        const float y = 192.0f + (static_cast<float>(finger) + 0.5f) / static_cast<float>(fingers_) * 576.0f;
        return {static_cast<float>(x), y};
    }

    engine::World world_;
    engine::GameObject* surface_ = nullptr;
    int fingers_;
    int frame_ = 0;
};

void RunFlip(benchmark::State& state, Scan scan) {
    FlipScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), scan);
    for (auto _ : state) scene.Frame();
    state.counters["turned"] = static_cast<double>(scene.Turned());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Plain and grid cases of the same size next to each other; named BM_Flip*/sequins/fingers.
    for (int sequins : {1000, 5000, 20000}) {
        for (int fingers : {1, 5, 10}) {
            benchmark::RegisterBenchmark("BM_FlipPlain", RunFlip, Scan::Plain)
                ->Args({sequins, fingers})
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark("BM_FlipFast", RunFlip, Scan::Indexed)
                ->Args({sequins, fingers})
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
