// The home screen with the shipped catalogue, built as the app builds it: a frame of home with
// the header and the bottom bar but no rows and no finger, and frames while a finger drags the
// list up and down and while one drags a row sideways, drawn on the GPU next to the "floor" of
// the same run, with the allocations made per frame while scrolling (expected 0); and the time
// to build home's rows for the shipped catalogue and for catalogues of 100 to 1000 designs, each
// also per card built (`s_per_card`), which should stay about the same.
#include "app/economy/PriceManager.h"
#include "app/model/RModel.h"
#include "app/records/SequinCategories.h"
#include "app/scenes/SequinScene.h"
#include "app/ui/home/HomePanel.h"
#include "app/ui/home/SequinButton.h"
#include "app/ui/shell/AppUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/services/ServiceSet.h"
#include "engine/ui/UiRenderPass.h"

#include "bench/support/AllocationCounter.h"
#include "bench/support/GpuBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 540, kHeight = 960;

// The app's main scene in a world of its own, started up until home shows.
class Home {
public:
    Home()
        : data_(std::filesystem::temp_directory_path() / "sequins-bench-home"),
          services_(data_),
          world_(services_, std::make_unique<engine::FixedStepClock>(engine::kFixedStep)) {
        services_.UseSettings(engine::Settings::Load(engine::Paths::AssetsDir() / "config" / "sequins.json", {},
                                                     {"model.LandingPageSequinName="}));
        world_.input().SetScreen(kWidth, kHeight, 160);
        engine::Camera::AddDefault(world_.CreateObject("Main Camera"));
        scene_ = SequinScene::Build(world_, {});
        for (int i = 0; i < 240 && world_.Find("LoadingPanel")->activeSelf(); ++i) world_.Tick();
        for (int i = 0; i < 60; ++i) world_.Tick();
    }
    ~Home() {
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }

    HomePanel& home() { return *scene_.ui->_homePanel; }
    RModel& runtime() { return *scene_.rmodel; }
    engine::World& world() { return world_; }

    // One frame with finger 0 going `along` (0: up and down the list; 1: sideways over a row;
    // kStill: no finger).
    static constexpr int kStill = -1;
    void Frame(int along, bool gpu) {
        ++frame_;
        if (along != kStill) {
            const float swing = static_cast<float>((frame_ * 9) % 300);
            const glm::vec2 at = along == 0 ? glm::vec2(270, 300 + swing) : glm::vec2(120 + swing, 700);
            if (frame_ % 60 == 1) world_.input().QueueTouch(0, engine::TouchPhase::Began, at);
            else if (frame_ % 60 == 0) world_.input().QueueTouch(0, engine::TouchPhase::Ended, at);
            else world_.input().QueueTouch(0, engine::TouchPhase::Moved, at);
        }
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

    // Takes the rows down and builds them again from `categories`.
    void Rebuild(const std::vector<SequinCategories>& categories) {
        for (const auto& row : ListHolder().children()) world_.Destroy(*row);
        world_.Tick();
        home().StartRoutine(home().CustomInit(scene_.ui->GetCanvas(), categories, {}, [](const SequinJson&) {}));
    }
    int CardsBuilt() { return Cards(ListHolder()); }

private:
    engine::GameObject& ListHolder() {
        engine::GameObject* list = engine::ObjectSearch::Find(home().gameObject(), "Categories");
        return *AppUIManager::GetTransform(list, "Holder");
    }
    static int Cards(const engine::GameObject& o) {
        int n = o.GetComponent<SequinButton>() ? 1 : 0;
        for (const auto& child : o.children()) n += Cards(*child);
        return n;
    }

    std::filesystem::path data_;
    engine::ServiceSet services_;
    engine::World world_;
    SequinScene scene_;
    engine::UiRenderPass pass_;
    int frame_ = 0;
};

void BM_HomeGpuDraggingList(benchmark::State& state) {
    Home home;
    AllocationCounter::PerFrame(state, [&] { home.Frame(0, true); });
    GpuBench::Shot("home.png");
}

void BM_HomeGpuDraggingRow(benchmark::State& state) {
    Home home;
    AllocationCounter::PerFrame(state, [&] { home.Frame(1, true); });
}

// Home with the header and the bottom bar but no rows, nothing touched: what the shell itself
// costs a frame.
void BM_HomeGpuEmpty(benchmark::State& state) {
    Home home;
    home.Rebuild({});
    for (int i = 0; i < 30; ++i) home.world().Tick();
    AllocationCounter::PerFrame(state, [&] { home.Frame(Home::kStill, true); });
    GpuBench::Shot("home_empty.png");
}

void BM_HomeDrawListDraggingList(benchmark::State& state) {
    Home home;
    AllocationCounter::PerFrame(state, [&] { home.Frame(0, false); });
}

// The shipped catalogue as home gets it, or `designs` designs in categories of 50, each with a
// cost record of its own as a real catalogue has (a price, adverts or free, in turn).
std::vector<SequinCategories> Catalogue(RModel& runtime, int designs) {
    std::vector<SequinCategories> list;
    const CategoryHolder shipped = runtime.GetMainMenu();
    for (const SequinCategories& c : shipped.data)
        if (c.identifier != "trending") list.push_back(c);
    if (designs == 0) return list;
    std::vector<SequinInfo> pool;
    for (const SequinCategories& c : list) pool.insert(pool.end(), c.slimes.begin(), c.slimes.end());
    std::vector<SequinCategories> large;
    for (int i = 0; i < designs; ++i) {
        if (i % 50 == 0) {
            large.emplace_back();
            large.back().name = "Category " + std::to_string(i / 50);
            large.back().view_order = static_cast<float>(i / 50);
        }
        SequinInfo info = pool[static_cast<std::size_t>(i) % pool.size()];
        info.identifier = "bench_" + std::to_string(i);
        CostElement record;
        record.identifier = info.identifier;
        record.cost = i % 3 == 0 ? 100 : 0;
        record.customAction = i % 3 == 1 ? 2 : 0;
        PriceManager::instance->playerProfile.elements.push_back(std::move(record));
        large.back().slimes.push_back(std::move(info));
    }
    return large;
}

void BM_HomeBuild(benchmark::State& state) {
    Home home;
    const std::vector<SequinCategories> categories = Catalogue(home.runtime(), static_cast<int>(state.range(0)));
    const long long before = AllocationCounter::Count();
    for (auto _ : state) home.Rebuild(categories);
    const double allocations = static_cast<double>(AllocationCounter::Count() - before);
    const int cards = home.CardsBuilt();
    state.counters["cards"] = cards;
    state.counters["allocs_per_card"] =
        allocations / static_cast<double>(std::max<long long>(1, state.iterations() * cards));
    state.counters["s_per_card"] = benchmark::Counter(
        static_cast<double>(cards), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

int main(int argc, char** argv) {
    GpuBench::Program program;
    program.name = "bench_home";
    program.width = kWidth;
    program.height = kHeight;
    program.cpuCases = [] {
        benchmark::RegisterBenchmark("BM_HomeDrawListDraggingList", BM_HomeDrawListDraggingList)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_HomeBuild/shipped", BM_HomeBuild)->Arg(0)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_HomeBuild/designs", BM_HomeBuild)->Arg(100)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
    };
    program.gpuCases = [] {
        benchmark::RegisterBenchmark("BM_HomeGpuEmpty", BM_HomeGpuEmpty)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_HomeGpuDraggingList", BM_HomeGpuDraggingList)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_HomeGpuDraggingRow", BM_HomeGpuDraggingRow)->Unit(benchmark::kMillisecond);
    };
    return GpuBench::Main(argc, argv, program);
}
