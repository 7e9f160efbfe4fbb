#pragma once
// Decides the canvas's scale factor (screen pixels per canvas unit). With a constant pixel
// size the configured factor holds; with a constant physical size a canvas unit is one point
// of `referenceDpi`, so widgets keep their size in inches on every screen.
#include "engine/core/Component.h"

namespace engine {

class CanvasScaler final : public Component {
public:
    enum class Mode { ConstantPixelSize, ConstantPhysicalSize };

    Mode mode = Mode::ConstantPixelSize;
    float scaleFactor = 1;
    float referenceDpi = 160;
    float fallbackDpi = 96;  // used when the screen reports none

    float ScaleFor(float dpi) const;
};

}  // namespace engine
