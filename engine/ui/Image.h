#pragma once
// A picture widget. It draws the override sprite when one is set, else its sprite, else a
// plain rectangle of its colour. Simple images stretch the picture over the rectangle (or keep
// its aspect); sliced ones keep the sprite's border at its size and stretch the middle (rounded
// panels); filled ones show the fraction `fillAmount` of the picture from the fill origin
// (bars). A sliced image with a fill amount below 1 shortens along the fill direction and
// keeps its rounded ends.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <string_view>

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
    const SpritePtr& overrideSprite() const { return override_; }
    void SetOverrideSprite(SpritePtr s) { override_ = std::move(s); }
    const SpritePtr& activeSprite() const { return override_ ? override_ : sprite_; }
    // The sprite resource of that name (SpriteLibrary); a name that is not found keeps the
    // current picture. True when it was found.
    bool SetSpriteByName(std::string_view name);

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;  // fill from the right (top) instead of the left (bottom)
    bool preserveAspect = false;
    // Scales the drawn border: 2 draws the corners at half their size.
    float pixelsPerUnitMultiplier = 1;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);

    // A soft shadow drawn under the picture (cards, raised buttons): rounded with the given
    // corner radius and moved by `offset`. A transparent colour draws none.
    void SetShadow(glm::vec4 color, float cornerRadius, glm::vec2 offset = {0, -3});

    void Populate(QuadBatch& batch, const DrawContext& ctx) override;

private:
    void DrawSimple(QuadBatch& batch, const Rect& r, const Sprite* s) const;
    void DrawSliced(QuadBatch& batch, Rect r, const Sprite& s) const;
    void DrawFilled(QuadBatch& batch, const Rect& r, const Sprite* s) const;
    // Horizontal fills start from the right in a right-to-left layout.
    bool FillsFromEnd() const;
    void DrawShadow(QuadBatch& batch, const Rect& r) const;

    SpritePtr sprite_;
    SpritePtr override_;
    float fillAmount_ = 1;
    glm::vec4 shadowColor_{0};
    float shadowRadius_ = 0;
    glm::vec2 shadowOffset_{0};
};

}  // namespace engine
