/*
 * Keeps renderers in a dense array while each renderer remembers its list and its index there, so
 * removal needs no search. The generation counter is shared by the lists of all worlds.
 */
#include "engine/render/RenderList.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// Main thread only, like the rest of the scene.
std::uint64_t g_generation = 1;

}  // namespace

RenderList& RenderList::Of(const World& world) { return world.Extension<RenderList>(); }

std::uint64_t RenderList::generation() { return g_generation; }

void RenderList::Add(MeshRenderer& r) {
    if (r.listedIn_) return;
    r.listedIn_ = this;
    r.listIndex_ = renderers_.size();
    renderers_.push_back(&r);
    ++g_generation;
}

void RenderList::Remove(MeshRenderer& r) {
    if (r.listedIn_ != this || r.listIndex_ >= renderers_.size() || renderers_[r.listIndex_] != &r) return;
    MeshRenderer* last = renderers_.back();
    renderers_[r.listIndex_] = last;
    // Removing B from A, B, C, D leaves A, D, C, so D must learn its new index 1 or its own
    // removal would fail the check above.
    last->listIndex_ = r.listIndex_;
    renderers_.pop_back();
    r.listedIn_ = nullptr;
    ++g_generation;
}

}  // namespace engine
