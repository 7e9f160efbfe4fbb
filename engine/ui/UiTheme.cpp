/*
 * Unpacks 0xRRGGBB colours into floats, so 0xFAA41B gives red 250/255, and holds one default theme
 * built on first use.
 */
#include "engine/ui/UiTheme.h"

namespace engine {

glm::vec4 UiTheme::Hex(unsigned rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

const UiTheme& UiTheme::Default() {
    static const UiTheme theme;
    return theme;
}

}  // namespace engine
