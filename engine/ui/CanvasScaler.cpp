/*
 * Computes pixels per canvas unit; in physical mode, 320 dpi over 160 gives 2.
 */
#include "engine/ui/CanvasScaler.h"

namespace engine {

float CanvasScaler::ScaleFor(float dpi) const {
    if (mode == Mode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    const float d = dpi > 0 ? dpi : fallbackDpi;
    return referenceDpi > 0 ? d / referenceDpi : 1.0f;
}

}  // namespace engine
