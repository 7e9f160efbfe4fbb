#pragma once
// Draws the mesh of its object with shared materials. Two meshes exist, both lying in the local
// X–Z plane, centred, one unit across, with their front facing local +Y:
//   Disc   a sequin; front material first, back material second (a single one serves both)
//   Plane  a square, drawn with its first material (the background plane)
// A renderer costs nothing per frame: it enters its world's RenderList while live, and the
// renderer of the frame reads that list.
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class RenderList;

enum class MeshKind : std::uint8_t { Disc, Plane };

class MeshRenderer : public Component {
public:
    explicit MeshRenderer(MeshKind kind = MeshKind::Disc, std::vector<std::shared_ptr<Material>> materials = {});
    ~MeshRenderer() override;

    MeshKind mesh;
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    const std::shared_ptr<Material>& sharedMaterial() const;
    // The mesh's box in its own space, and the world-aligned box that holds it.
    Bounds localBounds() const;
    Bounds bounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderList;
    void Leave();

    RenderList* listedIn_ = nullptr;
    std::size_t listIndex_ = 0;
};

}  // namespace engine
