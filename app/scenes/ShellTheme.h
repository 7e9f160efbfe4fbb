#pragma once
// The look of the app's shell at one screen density: the palette of the widget gallery carried to
// every screen (page, cards, ink, one indigo accent, coin gold), lengths in inches and type in
// points, both turned into canvas units of the scene's canvas (one unit per pixel). A point is
// 1/160 inch, the density the sizes were drawn for, so a 160 dpi screen shows them at their
// nominal size.
#include "engine/ui/UiTheme.h"

#include <glm/vec4.hpp>

struct ShellTheme {
    static constexpr float kPointsPerInch = 160;

    float dpi = kPointsPerInch;
    engine::UiTheme ui;  // the engine's widgets in this look, sized for `dpi`

    glm::vec4 page = engine::UiTheme::Hex(0xF5F5FA);
    glm::vec4 card = engine::UiTheme::Hex(0xFFFFFF);
    glm::vec4 ink = engine::UiTheme::Hex(0x1E1E2E);
    glm::vec4 muted = engine::UiTheme::Hex(0x6B6B80);
    glm::vec4 accent = engine::UiTheme::Hex(0x5B5BF0);
    glm::vec4 accentSoft = engine::UiTheme::Hex(0xE6E6FB);
    glm::vec4 onAccent = engine::UiTheme::Hex(0xFFFFFF);
    glm::vec4 coin = engine::UiTheme::Hex(0xFFB020);
    glm::vec4 createHeader = engine::UiTheme::Hex(0x3F3FC4);  // the create steps' header, under white text

    // Heights of the bars, inches.
    float headerInches = 0.4f;
    float lowerBarInches = 0.8f;

    static ShellTheme For(float dpi);

    float Inches(float inches) const { return inches * dpi; }
    int Points(float points) const;
    // The spacing step of 0.05 inch, `steps` times.
    float Space(float steps) const { return Inches(0.05f * steps); }
};
