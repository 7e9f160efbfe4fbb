#pragma once
// Holds a reference to an image in the scene and does nothing with it.
#include "app/base/SequinElement.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
}

class SwitchImageSprite : public SequinElement {
public:
    engine::WeakRef<engine::Image> Target;
};
