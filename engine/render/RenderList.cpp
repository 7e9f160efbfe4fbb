#include "engine/render/RenderList.h"

#include "engine/render/MeshRenderer.h"

#include <memory>
#include <unordered_map>

namespace engine {
namespace {

// Main thread only, like the rest of the scene. A world's list outlives the world, empty: every
// renderer leaves it as it is destroyed, so a later world at the same address starts clean.
std::unordered_map<const World*, std::unique_ptr<RenderList>>& Lists() {
    static std::unordered_map<const World*, std::unique_ptr<RenderList>> lists;
    return lists;
}

std::uint64_t g_generation = 1;

}  // namespace

RenderList& RenderList::Of(const World& world) {
    auto& slot = Lists()[&world];
    if (!slot) {
        slot = std::make_unique<RenderList>();
        slot->world_ = &world;
    }
    return *slot;
}

std::uint64_t RenderList::generation() { return g_generation; }

void RenderList::Add(MeshRenderer& r) {
    if (r.listedIn_) return;
    r.listedIn_ = world_;
    r.listIndex_ = renderers_.size();
    renderers_.push_back(&r);
    ++g_generation;
}

void RenderList::Remove(MeshRenderer& r) {
    if (r.listedIn_ != world_ || r.listIndex_ >= renderers_.size() || renderers_[r.listIndex_] != &r) return;
    MeshRenderer* last = renderers_.back();
    renderers_[r.listIndex_] = last;
    last->listIndex_ = r.listIndex_;
    renderers_.pop_back();
    r.listedIn_ = nullptr;
    ++g_generation;
}

}  // namespace engine
