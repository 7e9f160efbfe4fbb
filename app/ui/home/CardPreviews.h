#pragma once
// The design previews as the cards of a world draw them: each preview made to the size in
// pixels of the card's picture, covering it without stretching (the middle of a square preview
// on a wider picture), so that it is drawn pixel for pixel instead of a large picture sampled
// sparsely. One copy per preview and size, shared by every card that shows it; its pixels are
// made when it is first drawn.
#include "engine/core/WorldExtension.h"
#include "engine/ui/Sprite.h"

#include <cstdint>
#include <map>
#include <tuple>

namespace engine {
class Image;
class World;
}  // namespace engine

class CardPreviews : public engine::WorldExtension {
public:
    // `preview` for a picture of `width` × `height` pixels; the preview itself when it is not a
    // whole texture or the size is empty.
    static engine::SpritePtr Cover(engine::World& world, const engine::SpritePtr& preview, int width, int height);
    // Shows `preview` on `picture` at the size its rectangle has now.
    static void ShowOn(engine::Image& picture, const engine::SpritePtr& preview);

private:
    static engine::SpritePtr Make(const engine::SpritePtr& preview, int width, int height);

    std::map<std::tuple<std::uint64_t, int, int>, engine::SpritePtr> made_;
};
