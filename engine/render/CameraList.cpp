/*
 * Keeps the cached main camera in step with the list; isMain is read only when a camera is added
 * or the main one is removed.
 */
#include "engine/render/CameraList.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace engine {

CameraList& CameraList::Of(const World& world) { return world.Extension<CameraList>(); }

void CameraList::Add(Camera& camera) {
    cameras_.push_back(&camera);
    if (!main_ && camera.isMain) main_ = &camera;
}

void CameraList::Remove(Camera& camera) {
    std::erase(cameras_, &camera);
    // Removing another camera cannot change which is main.
    if (main_ != &camera) return;
    const auto next = std::find_if(cameras_.begin(), cameras_.end(), [](const Camera* c) { return c->isMain; });
    main_ = next == cameras_.end() ? nullptr : *next;
}

}  // namespace engine
