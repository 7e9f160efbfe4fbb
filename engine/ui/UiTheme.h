#pragma once
// The look shared by the built-in widgets: a light palette with one accent, rounded corners,
// soft shadows, two font weights. Sizes are canvas units.
#include <glm/vec4.hpp>

#include <string>

namespace engine {

struct UiTheme {
    static glm::vec4 Hex(unsigned rgb, float alpha = 1);

    glm::vec4 background = Hex(0xF3F4F8);
    glm::vec4 surface = Hex(0xFFFFFF);
    glm::vec4 primary = Hex(0x5B5BF0);
    glm::vec4 onPrimary = Hex(0xFFFFFF);
    glm::vec4 secondary = Hex(0xE8E8FD);
    glm::vec4 onSecondary = Hex(0x3F3FC4);
    glm::vec4 accent = Hex(0xFAA41B);
    glm::vec4 text = Hex(0x1C1E2B);
    glm::vec4 textMuted = Hex(0x6B7083);
    glm::vec4 track = Hex(0xE3E5EC);
    glm::vec4 shadow = Hex(0x1C1E2B, 0.16f);

    std::string font = "Lemonada";
    std::string boldFont = "Lemonada:bold";
    int titleSize = 26;
    int bodySize = 17;
    int captionSize = 13;

    float cornerRadius = 18;     // panels and cards
    float controlHeight = 48;    // buttons, fields
    float spacing = 12;
    float shadowBlur = 14;

    static const UiTheme& Default();
};

}  // namespace engine
