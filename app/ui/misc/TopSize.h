#pragma once
// A bar anchored to the top of its parent, `targetSize` inches high, hanging down by its own
// height. When created it sizes itself and, with a text, shows a readout of the size and dpi.
#include "app/base/SequinElement.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

class TopSize : public SequinElement {
public:
    explicit TopSize(float inches = 0.4f, engine::Text* readout = nullptr);

    float targetSize;
    engine::WeakRef<engine::Text> text;

    void Resize();
    // The bar's height, dpi × targetSize (canvas units: pixels on the scene's canvas).
    float GetSize() const;

protected:
    void Awake() override;
};
