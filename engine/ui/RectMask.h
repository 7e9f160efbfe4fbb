#pragma once
// Clips the drawing and the pointer hits of its object's descendants to its rectangle (the
// viewport of a scroll view). Clips nest; rotated masks clip to their screen-space box.
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class RectMask final : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RectTransform* registered_ = nullptr;
};

}  // namespace engine
