#pragma once
// A picture for the interface: a rectangle of a texture, with a pivot, a density (texture pixels
// per world unit) and a border that stays unscaled when the picture is drawn sliced (the
// corners of a rounded panel).
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace engine {

class Sprite {
public:
    // The whole texture, pivot at the centre, 100 pixels per unit, no border.
    static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<const Texture> texture, std::string name = {});
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Texture> texture, Rect rect, glm::vec2 pivot,
                                                float pixelsPerUnit, glm::vec4 border = glm::vec4(0),
                                                std::string name = {});

    const Texture* texture() const { return texture_.get(); }
    const std::shared_ptr<const Texture>& sharedTexture() const { return texture_; }
    const Rect& rect() const { return rect_; }          // texture pixels, origin bottom left
    glm::vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    glm::vec4 border() const { return border_; }        // pixels: left, bottom, right, top
    const std::string& name() const { return name_; }
    // A point of the sprite's rectangle (0…1 on each axis) in texture coordinates.
    glm::vec2 UvAt(glm::vec2 fraction) const;

private:
    std::shared_ptr<const Texture> texture_;
    Rect rect_;
    glm::vec2 pivot_{0.5f};
    float pixelsPerUnit_ = 100;
    glm::vec4 border_{0};
    std::string name_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
