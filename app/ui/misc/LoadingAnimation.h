#pragma once
// A steady clockwise spin of 60 degrees per second about the element's forward axis.
#include "app/base/SequinElement.h"

class LoadingAnimation : public SequinElement {
public:
    LoadingAnimation() : SequinElement(engine::kUpdate) {}

    static float Remap(float from, float fromMin, float fromMax, float toMin, float toMax);

protected:
    void Update() override;
};
