#pragma once
// The tilt shimmer: moves the paint layer ("_PaintTex") of the two shared sequin materials with
// the device's tilt, smoothed by 10 % of the remaining difference per frame. It sits on one
// sequin and touches only the materials, so every sequin shimmers together. Readings are
// bounded to a few g, so no device can send the paint away.
#include "app/base/SequinElement.h"

#include <memory>

namespace engine { class Material; }

class moveUV : public SequinElement {
public:
    std::shared_ptr<engine::Material> matA;
    std::shared_ptr<engine::Material> matB;
    float XAcc = 0, YAcc = 0;
    float LerpedX = 0, LerpedY = 0;

    moveUV();

protected:
    void Start() override;
    void Update() override;
};
