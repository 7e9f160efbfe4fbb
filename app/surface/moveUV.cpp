#include "app/surface/moveUV.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {
constexpr float kSmoothing = 0.1f;
}

moveUV::moveUV() : SequinElement(engine::kUpdate) {}

void moveUV::Start() {
    const auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer || renderer->sharedMaterials.empty()) {
        engine::Log::Warningf("moveUV: \"{}\" has no materials to shimmer", gameObject().name());
        return;
    }
    matA = renderer->sharedMaterials[0];
    matB = renderer->sharedMaterials.size() > 1 ? renderer->sharedMaterials[1] : nullptr;
}

void moveUV::Update() {
    const glm::vec3 acceleration = world().input().acceleration();
    XAcc = acceleration.x;
    YAcc = acceleration.y;
    LerpedX += (XAcc - LerpedX) * kSmoothing;
    LerpedY += (YAcc - LerpedY) * kSmoothing;
    const glm::vec2 offset{LerpedX, LerpedY};
    if (matA) matA->SetTextureOffset(engine::Material::kPaintTex, offset);
    if (matB) matB->SetTextureOffset(engine::Material::kPaintTex, offset);
}
