/*
 * Ties a drawn component to its object's rectangle and turns local rectangles into screen-space
 * quads. Enabling caches the RectTransform and claims its graphic slot, and hit tests then go
 * through that cached pointer, failing while it is null. Quads are built from the object's world
 * matrix instead.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/QuadBatch.h"
#include "engine/ui/RectTransform.h"

#include <glm/mat4x4.hpp>

#include <cmath>

namespace engine {

void Graphic::OnEnable() {
    rect_ = RectTransform::Of(gameObject());
    if (!rect_) {
        Log::Warningf("Graphic: \"{}\" has no RectTransform and is not drawn", gameObject().name());
        return;
    }
    if (rect_->parts().graphic && rect_->parts().graphic != this)
        Log::Warningf("Graphic: \"{}\" has two graphics; only the last one enabled is drawn", gameObject().name());
    rect_->parts().graphic = this;
}

void Graphic::OnDisable() {
    // With two graphics on one object the later one owns the slot, so disabling the earlier one
    // must not clear it.
    if (rect_ && rect_->parts().graphic == this) rect_->parts().graphic = nullptr;
    rect_ = nullptr;
}

bool Graphic::ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
    if (!rect_) return false;
    rect_->Resolve();
    if (rect_->IsDegenerate()) return false;
    local = rect_->WorldToLocal(screen);
    return true;
}

bool Graphic::HitTest(glm::vec2 screen) const {
    glm::vec2 local;
    return ScreenToLocal(screen, local) && rect_->rect().Contains(local);
}

void Graphic::AddLocalQuad(QuadBatch& batch, const Rect& local, glm::vec2 uvMin, glm::vec2 uvMax,
                           const Texture* texture, glm::vec4 color) const {
    if (color.w <= 0.0f || local.width == 0.0f || local.height == 0.0f) return;
    const glm::mat4& m = transform().localToWorldMatrix();
    auto at = [&m](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0, 1)); };
    const glm::vec2 lo = local.min(), hi = local.max();
    // Positions and texture coordinates are listed in the same corner order, starting at the
    // minimum corner; changing one list alone would twist the picture.
    batch.AddQuad({at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y)},
                  {uvMin, glm::vec2(uvMax.x, uvMin.y), uvMax, glm::vec2(uvMin.x, uvMax.y)}, texture, color);
}

}  // namespace engine
