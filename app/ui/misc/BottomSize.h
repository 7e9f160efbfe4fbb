#pragma once
// A bar anchored to the bottom of its parent, `targetSize` inches high (the banner strip).
#include "app/base/SequinElement.h"

class BottomSize : public SequinElement {
public:
    explicit BottomSize(float inches = 0.8f) : targetSize(inches) {}

    float targetSize;

    void ReFixSize();
    // The bar's height, dpi × targetSize (canvas units: pixels on the scene's canvas).
    float GetSize() const;

protected:
    void Awake() override { ReFixSize(); }
};
