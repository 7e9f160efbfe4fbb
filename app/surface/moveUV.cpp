#include "app/surface/moveUV.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kSmoothing = 0.1f;
// A phone swung hard reads a few g; beyond that the paint moves no further. Without a bound a
// reading of 1e308 would send the offsets to infinity and the glitter away for good.
constexpr float kMostAcceleration = 2.0f;

// A reading that is not a number keeps the last one.
float Bounded(float reading, float last) {
    return std::isnan(reading) ? last : std::clamp(reading, -kMostAcceleration, kMostAcceleration);
}

}  // namespace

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
    XAcc = Bounded(acceleration.x, XAcc);
    YAcc = Bounded(acceleration.y, YAcc);
    LerpedX += (XAcc - LerpedX) * kSmoothing;
    LerpedY += (YAcc - LerpedY) * kSmoothing;
    const glm::vec2 offset{LerpedX, LerpedY};
    if (matA) matA->SetTextureOffset(engine::Material::kPaintTex, offset);
    if (matB) matB->SetTextureOffset(engine::Material::kPaintTex, offset);
}
