#pragma once
// Pictures the interface draws without asset files: white shapes with smooth edges, tinted by
// the widgets. They are made once per size and shared.
#include "engine/ui/Sprite.h"

namespace engine {

class ShapeSprites {
public:
    // A rounded square whose corners have the given radius in pixels, with a border for
    // slicing: any panel size keeps the same corners.
    static SpritePtr RoundedRect(int radius);
    // The soft shadow of a rounded panel: the same corners blurred over `blur` pixels, sliced.
    static SpritePtr Shadow(int radius, int blur);
    static SpritePtr Circle(int diameter);
    // A circle outline `thickness` pixels wide.
    static SpritePtr Ring(int diameter, int thickness);

    // Coverage (0…1) of a pixel centred `distance` pixels outside a shape's edge (negative
    // inside), antialiased over one pixel.
    static float Coverage(float distance);
};

}  // namespace engine
