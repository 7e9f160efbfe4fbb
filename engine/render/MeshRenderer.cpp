#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderList.h"

namespace engine {

MeshRenderer::MeshRenderer(MeshKind kind, std::vector<std::shared_ptr<Material>> materials)
    : mesh(kind), sharedMaterials(std::move(materials)) {}

MeshRenderer::~MeshRenderer() { Leave(); }

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    static const std::shared_ptr<Material> none;
    return sharedMaterials.empty() ? none : sharedMaterials.front();
}

Bounds MeshRenderer::localBounds() const { return Bounds{glm::vec3(0), glm::vec3(0.5f, 0.0f, 0.5f)}; }

Bounds MeshRenderer::bounds() const { return localBounds().Transformed(transform().localToWorldMatrix()); }

void MeshRenderer::OnEnable() { RenderList::Of(world()).Add(*this); }

void MeshRenderer::OnDisable() { Leave(); }

void MeshRenderer::Leave() {
    // Also reached from the destructor while the world tears its scene down: its lists outlive
    // its objects.
    if (listedIn_) listedIn_->Remove(*this);
}

}  // namespace engine
