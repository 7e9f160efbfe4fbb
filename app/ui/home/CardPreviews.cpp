/*
 * Makes copies of preview pictures that fill a picture of a given pixel size without stretching,
 * and keeps them per world for reuse. ShowOn works out the picture's size in pixels, Cover looks
 * for a copy of that size, and Make shrinks and crops the preview when there is none. Where no
 * copy can be made, the preview itself is shown.
 */
#include "app/ui/home/CardPreviews.h"

#include "app/ui/misc/ScreenInches.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/AreaResample.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <memory>

engine::SpritePtr CardPreviews::Cover(engine::World& world, const engine::SpritePtr& preview, int width, int height) {
    const engine::Texture* texture = preview ? preview->texture() : nullptr;
    if (!texture || texture->empty() || width <= 0 || height <= 0) return preview;
    const engine::Rect& r = preview->rect();
    // Only a sprite that covers its whole texture is handled: Make works on the full texture and
    // would bring in pixels from outside a smaller rectangle.
    if (r.x != 0 || r.y != 0 || r.width != static_cast<float>(texture->width()) ||
        r.height != static_cast<float>(texture->height()))
        return preview;
    CardPreviews& self = world.Extension<CardPreviews>();
    // One entry per texture and size. A new entry starts empty and is filled at once, so a later
    // call with the same key skips Make.
    auto [it, made] = self.made_.try_emplace({texture->id(), width, height});
    if (made) it->second = Make(preview, width, height);
    return it->second;
}

engine::SpritePtr CardPreviews::Make(const engine::SpritePtr& preview, int width, int height) {
    const std::shared_ptr<const engine::Texture>& source = preview->sharedTexture();
    // The scale at which the preview covers the picture; the part outside it is cut off evenly.
    const float scale = std::max(static_cast<float>(width) / static_cast<float>(source->width()),
                                 static_cast<float>(height) / static_cast<float>(source->height()));
    std::shared_ptr<const engine::Texture> texture = source;
    if (scale < 1) {
        // A scale below 1 means the source is larger than the picture both ways, so the clamp's
        // bounds are in order. The clamp keeps rounding from leaving a side short of the picture.
        const int w = std::clamp(static_cast<int>(std::lround(source->width() * scale)), width, source->width());
        const int h = std::clamp(static_cast<int>(std::lround(source->height() * scale)), height, source->height());
        // The callback holds `source` by shared pointer, so the large texture's object lives as
        // long as this copy can ask for pixels.
        auto smaller = std::make_shared<engine::Texture>(w, h, [source, w, h]() -> std::optional<std::vector<std::uint8_t>> {
            const bool resident = source->pixelsResident();
            auto pixels = engine::AreaResample::Shrink(source->pixels(), source->width(), source->height(), w, h);
            // The large picture need not stay decoded for a copy that has what it needs.
            if (!resident) source->ReleasePixels();
            if (pixels.empty()) return std::nullopt;
            return pixels;
        });
        smaller->name = source->name;
        texture = std::move(smaller);
    }
    // A larger picture than the preview shows it enlarged, still without stretching.
    const float cut = std::min(static_cast<float>(texture->width()) / static_cast<float>(width),
                               static_cast<float>(texture->height()) / static_cast<float>(height));
    // A 1000 by 500 preview for a 200 by 200 picture is shrunk by 0.4 to 400 by 200; `cut` is 1,
    // and the middle 200 by 200 starts at x = 100.
    const float w = width * cut, h = height * cut;
    const engine::Rect middle{(static_cast<float>(texture->width()) - w) * 0.5f,
                              (static_cast<float>(texture->height()) - h) * 0.5f, w, h};
    return engine::Sprite::Create(texture, middle, preview->pivot(), preview->pixelsPerUnit(), glm::vec4(0),
                                  preview->name());
}

void CardPreviews::ShowOn(engine::Image& picture, const engine::SpritePtr& preview) {
    const engine::RectTransform* rect = engine::RectTransform::Of(picture.gameObject());
    const float unitsPerInch = ScreenInches::UnitsPerInch(picture);
    // Canvas units to pixels: the canvas's scale factor.
    const float pixels = unitsPerInch > 0 ? ScreenInches::Dpi(picture) / unitsPerInch : 1;
    // Without a rectangle the size is 0, and Cover then returns the preview unchanged.
    const int width = rect ? static_cast<int>(std::lround(rect->rect().width * pixels)) : 0;
    const int height = rect ? static_cast<int>(std::lround(rect->rect().height * pixels)) : 0;
    picture.SetOverrideSprite(Cover(picture.world(), preview, width, height));
}
