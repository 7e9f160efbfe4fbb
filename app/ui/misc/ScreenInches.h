#pragma once
// Physical sizes on the interface: inches times the screen's dots per inch are pixels, and
// pixels over the canvas's scale factor are the canvas units that rectangles are sized in. With
// the scene's constant-pixel-size canvas (factor 1) both are the same number.
namespace engine {
class Component;
}

class ScreenInches {
public:
    static float Dpi(const engine::Component& element);
    // Canvas units per inch for an element (its root canvas's scale taken out).
    static float UnitsPerInch(const engine::Component& element);
    static float ScreenWidthInches(const engine::Component& element);
    // The screen's shorter side: its width on a phone held upright, its height in a landscape
    // window, where sizing from the width would make everything as tall as the screen.
    static float ShorterSideInches(const engine::Component& element);
};
