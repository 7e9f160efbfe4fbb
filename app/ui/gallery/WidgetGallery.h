#pragma once
// The widget gallery: one scrolling page that shows every interface widget in its states, with
// English and Arabic text, for screenshots and review (`sequins --widget-gallery`). Texts need
// the platform's rasterizer to be installed before the first frame.
namespace engine {
class GameObject;
class World;
}  // namespace engine

class WidgetGallery {
public:
    // Builds the page on its own canvas; returns the canvas object.
    static engine::GameObject& Build(engine::World& world);
};
