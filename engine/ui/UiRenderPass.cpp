/*
 * Empties and refills one batch for a world on each build, and skips the renderer when no quads
 * come out.
 */
#include "engine/ui/UiRenderPass.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace engine {

const QuadBatch& UiRenderPass::Build(const World& world) {
    batch_.Clear();
    Canvas::BuildAll(world, batch_);
    return batch_;
}

void UiRenderPass::Render(const World& world, Renderer& renderer) {
    Build(world);
    if (!batch_.empty()) renderer.DrawQuads(batch_);
}

}  // namespace engine
