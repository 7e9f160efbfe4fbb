#pragma once
// The enabled cameras of one world (a world extension), in enabling order, kept by the cameras
// themselves. The main camera, which screen conversions and drawing use, is the first enabled
// one marked isMain.
#include "engine/core/WorldExtension.h"

#include <vector>

namespace engine {

class Camera;
class World;

class CameraList final : public WorldExtension {
public:
    static CameraList& Of(const World& world);

    Camera* main() const { return main_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }

private:
    friend class Camera;
    void Add(Camera& camera);
    void Remove(Camera& camera);

    std::vector<Camera*> cameras_;
    Camera* main_ = nullptr;
};

}  // namespace engine
