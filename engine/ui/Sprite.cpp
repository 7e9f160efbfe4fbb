/*
 * Builds immutable sprites over a shared texture and converts points of their rectangle to texture
 * coordinates. Both factories answer nullptr for a null texture, which is why UvAt can use
 * texture_ unchecked.
 */
#include "engine/ui/Sprite.h"

namespace engine {

SpritePtr Sprite::FromTexture(std::shared_ptr<const Texture> texture, std::string name) {
    if (!texture) return nullptr;
    const Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), r, {0.5f, 0.5f}, 100, glm::vec4(0), std::move(name));
}

SpritePtr Sprite::Create(std::shared_ptr<const Texture> texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit,
                         glm::vec4 border, std::string name) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // A zero or negative density falls back to 100.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->border_ = border;
    s->name_ = std::move(name);
    return s;
}

glm::vec2 Sprite::UvAt(glm::vec2 fraction) const {
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    if (w <= 0 || h <= 0) return fraction;
    // On a texture 128 wide, a rectangle with x 32 and width 64 maps fraction 0.25 to (32 + 16) /
    // 128 = 0.375.
    return {(rect_.x + rect_.width * fraction.x) / w, (rect_.y + rect_.height * fraction.y) / h};
}

}  // namespace engine
