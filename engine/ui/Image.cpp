/*
 * Draws a picture widget as one quad, a cropped quad or a grid of nine, with an optional shadow
 * beneath. Populate reads the resolved rectangle and the active sprite, draws the shadow first so
 * that it lies under the picture, then picks the drawing method by type. Every path ends in
 * AddLocalQuad, which drops quads of zero size or no opacity. Without a sprite the texture is null
 * and the texture coordinates simply span 0 to 1.
 */
#include "engine/ui/Image.h"

#include "engine/render/QuadBatch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>

namespace engine {

namespace {

// The shadow picture: corners of this radius, blurred over this many pixels.
constexpr int kShadowRadius = 32;
constexpr int kShadowBlur = 24;

}  // namespace

bool Image::SetSpriteByName(std::string_view name) {
    SpritePtr s = SpriteLibrary::Get(name);
    if (!s) return false;
    sprite_ = std::move(s);
    return true;
}

void Image::SetFillAmount(float f) { fillAmount_ = std::clamp(f, 0.0f, 1.0f); }

void Image::SetShadow(glm::vec4 color, float cornerRadius, glm::vec2 offset) {
    shadowColor_ = color;
    // The radius becomes the drawing scale in DrawShadow; at least 1 keeps the blur and corners
    // from collapsing to nothing.
    shadowRadius_ = std::max(cornerRadius, 1.0f);
    shadowOffset_ = offset;
}

void Image::DrawShadow(QuadBatch& batch, const Rect& r) const {
    const SpritePtr s = ShapeSprites::Shadow(kShadowRadius, kShadowBlur);
    // Drawn at a scale that matches its corners to the picture's; the blur reaches out beyond.
    const float unitsPerPixel = shadowRadius_ / kShadowRadius;
    // A radius of 16 gives a scale of 0.5, so the blur reaches 12 units past the rectangle on each
    // side.
    const float reach = kShadowBlur * unitsPerPixel;
    const Rect area{r.x - reach + shadowOffset_.x, r.y - reach + shadowOffset_.y, r.width + 2 * reach,
                    r.height + 2 * reach};
    const glm::vec4 b = s->border() * unitsPerPixel;
    const float xs[4] = {area.x, area.x + b.x, area.x + area.width - b.z, area.x + area.width};
    const float ys[4] = {area.y, area.y + b.y, area.y + area.height - b.w, area.y + area.height};
    // One fraction serves both axes and both ends, which holds for a square picture with equal
    // borders.
    const float f = s->border().x / s->rect().width;
    const float fs[4] = {0, f, 1 - f, 1};
    glm::vec4 c = shadowColor_;
    // The shadow keeps its own colour but follows the widget's opacity, so it fades together with
    // the picture.
    c.w *= tint().w * color().w;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            AddLocalQuad(batch, Rect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}), s->UvAt({fs[i], fs[j]}),
                         s->UvAt({fs[i + 1], fs[j + 1]}), s->texture(), c);
}

void Image::Populate(QuadBatch& batch, const DrawContext&) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect& r = rt->rect();
    const Sprite* s = activeSprite().get();
    if (shadowColor_.w > 0) DrawShadow(batch, r);
    switch (type) {
        case Type::Simple: DrawSimple(batch, r, s); break;
        case Type::Sliced:
            if (s && s->border() != glm::vec4(0)) DrawSliced(batch, r, *s);
            else DrawFilled(batch, r, s);  // nothing to keep unscaled: a plain fill
            break;
        case Type::Filled: DrawFilled(batch, r, s); break;
    }
}

void Image::DrawSimple(QuadBatch& batch, const Rect& r, const Sprite* s) const {
    Rect area = r;
    if (s && preserveAspect && s->rect().height > 0 && r.height > 0) {
        const float aspect = s->rect().width / s->rect().height;
        // The rectangle is too wide for the picture, so the width shrinks and is centred: a 200 by
        // 100 sprite in 300 by 100 is drawn 200 wide, 50 in from the left.
        if (r.width / r.height > aspect) {
            area.width = r.height * aspect;
            area.x = r.x + (r.width - area.width) * 0.5f;
        } else {
            area.height = r.width / aspect;
            area.y = r.y + (r.height - area.height) * 0.5f;
        }
    }
    AddLocalQuad(batch, area, s ? s->UvAt({0, 0}) : glm::vec2(0), s ? s->UvAt({1, 1}) : glm::vec2(1),
                 s ? s->texture() : nullptr, FinalColor());
}

bool Image::FillsFromEnd() const {
    const RectTransform* rt = RectTransform::Of(gameObject());
    const bool mirrored = fillMethod == FillMethod::Horizontal && rt && rt->rightToLeft();
    // The two flags act as an exclusive or: a right-to-left layout flips a horizontal fill, and
    // flips one already set to fill from the end back to the left.
    return fillFromEnd != mirrored;
}

void Image::DrawFilled(QuadBatch& batch, const Rect& r, const Sprite* s) const {
    if (fillAmount_ <= 0) return;
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    glm::vec2 lo(0), hi(1);  // the shown part, as fractions of the rectangle
    if (FillsFromEnd()) lo[axis] = 1 - fillAmount_;
    else hi[axis] = fillAmount_;
    // The same fractions cut the rectangle and the texture, so the picture is cropped and not
    // squeezed: 0.25 from the end shows the last quarter of both.
    const Rect part = Rect::MinMax(r.min() + r.size() * lo, r.min() + r.size() * hi);
    AddLocalQuad(batch, part, s ? s->UvAt(lo) : lo, s ? s->UvAt(hi) : hi, s ? s->texture() : nullptr, FinalColor());
}

void Image::DrawSliced(QuadBatch& batch, Rect r, const Sprite& s) const {
    // Shortening comes before the borders are computed, so both end caps stay whole. A width of
    // 200 at 0.3 leaves 60, and a fill from the end moves the left edge by 140.
    if (type == Type::Sliced && fillAmount_ < 1) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        glm::vec2 size = r.size();
        const float shown = size[axis] * fillAmount_;
        if (FillsFromEnd()) (axis == 0 ? r.x : r.y) += size[axis] - shown;
        size[axis] = shown;
        r.width = size.x;
        r.height = size.y;
        if (shown <= 0) return;
    }
    // Border in local units; shrunk evenly when the rectangle is smaller than both borders.
    const float unitsPerPixel = 100.0f / s.pixelsPerUnit() / std::max(pixelsPerUnitMultiplier, 1e-3f);
    glm::vec4 b = s.border() * unitsPerPixel;
    // Borders of 20 and 20 in a width of 30 are scaled by 0.75 to 15 each, leaving no middle.
    // Without this the columns would overlap.
    const float fitX = (b.x + b.z) > r.width ? r.width / (b.x + b.z) : 1.0f;
    const float fitY = (b.y + b.w) > r.height ? r.height / (b.y + b.w) : 1.0f;
    b.x *= fitX; b.z *= fitX; b.y *= fitY; b.w *= fitY;

    const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    const glm::vec4 sb = s.border();
    // Texture fractions come from the unshrunk border, so a squeezed corner still shows its whole
    // picture.
    const float fx[4] = {0, sb.x / s.rect().width, 1 - sb.z / s.rect().width, 1};
    const float fy[4] = {0, sb.y / s.rect().height, 1 - sb.w / s.rect().height, 1};
    const glm::vec4 c = FinalColor();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Rect cell = Rect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]});
            AddLocalQuad(batch, cell, s.UvAt({fx[i], fy[j]}), s.UvAt({fx[i + 1], fy[j + 1]}), s.texture(), c);
        }
}

}  // namespace engine
