/*
 * Maps points to hue, saturation and value and back, and draws the picker from four textures
 * shared by all instances. Pointer positions become fractions of the centred square; a press
 * decides whether ring or triangle is held, and later drags change only that part. Barycentric
 * weights link a point in the triangle to its colour, both when picking and when the textures are
 * filled. The textures do not depend on the current hue, which is applied as a tint while drawing,
 * so a change of colour never rebuilds them.
 */
#include "engine/ui/TriangleColorPicker.h"

#include "engine/render/QuadBatch.h"
#include "engine/render/Texture.h"
#include "engine/ui/ColorHsv.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeSprites.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kTextureSize = 256;

// Weights of the three corners for a point (they sum to 1; negative outside).
glm::vec3 Barycentric(glm::vec2 p) {
    const glm::vec2 a = TriangleColorPicker::Corner(0), b = TriangleColorPicker::Corner(1),
                    c = TriangleColorPicker::Corner(2);
    const glm::vec2 v0 = b - a, v1 = c - a, v2 = p - a;
    // Twice the triangle's signed area; the fixed, distinct corners keep it from being zero.
    const float d = v0.x * v1.y - v1.x * v0.y;
    const float wb = (v2.x * v1.y - v1.x * v2.y) / d;
    const float wc = (v0.x * v2.y - v2.x * v0.y) / d;
    return {1 - wb - wc, wb, wc};
}

// Projects p onto the line and clamps to the ends. The two ends must differ, or the division is by
// zero.
glm::vec2 ClosestOnSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return a + ab * t;
}

// Points inside come back unchanged; others go to the nearest of the three edges.
glm::vec2 ClampToTriangle(glm::vec2 p) {
    const glm::vec3 w = Barycentric(p);
    if (w.x >= 0 && w.y >= 0 && w.z >= 0) return p;
    glm::vec2 best = p;
    float bestDist = 1e9f;
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 q = ClosestOnSegment(p, TriangleColorPicker::Corner(i), TriangleColorPicker::Corner((i + 1) % 3));
        if (const float d = glm::length(q - p); d < bestDist) {
            bestDist = d;
            best = q;
        }
    }
    return best;
}

// Signed distance in pixels from a texture pixel to the triangle (negative inside).
float TriangleDistance(glm::vec2 p) {
    // The largest of the three edge distances is negative only when the point is inside all edges.
    float d = -1e9f;
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 a = TriangleColorPicker::Corner(i), b = TriangleColorPicker::Corner((i + 1) % 3);
        const glm::vec2 n = glm::normalize(glm::vec2(b.y - a.y, a.x - b.x));  // outwards for counter-clockwise corners
        d = std::max(d, glm::dot(p - a, n));
    }
    return d * kTextureSize;
}

// All four have the same size and pixel grid, so they line up when drawn over the same square.
struct PickerTextures {
    Texture ring{kTextureSize, kTextureSize};
    Texture triangle{kTextureSize, kTextureSize};  // white, the triangle's coverage
    Texture whiteLayer{kTextureSize, kTextureSize}; // white, coverage × (1 − saturation)
    Texture blackLayer{kTextureSize, kTextureSize}; // black, coverage × (1 − value)
};

std::uint8_t Byte(float f) { return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); }

// Filled on the first call and kept for the rest of the run.
const PickerTextures& Textures() {
    static const std::unique_ptr<PickerTextures> t = [] {
        auto out = std::make_unique<PickerTextures>();
        for (int y = 0; y < kTextureSize; ++y)
            for (int x = 0; x < kTextureSize; ++x) {
                // Samples pixel centres, measured from the middle of the texture: x = 0 gives
                // about -0.498.
                const glm::vec2 f((x + 0.5f) / kTextureSize - 0.5f, (y + 0.5f) / kTextureSize - 0.5f);
                const float r = glm::length(f);
                // The smaller coverage keeps only what lies both within the outer circle and
                // beyond the inner one, with soft edges on both.
                const float ringCover = std::min(ShapeSprites::Coverage((r - TriangleColorPicker::kRingOuter) * kTextureSize),
                                                 ShapeSprites::Coverage((TriangleColorPicker::kRingInner - r) * kTextureSize));
                // atan2 gives -0.5 to 0.5 of a turn; negative values move up by one turn to fit
                // the hue range.
                const float hue = std::atan2(f.y, f.x) / (2 * kPi);
                const glm::vec3 rgb = ColorHsv::ToRgb(hue < 0 ? hue + 1 : hue, 1, 1);
                out->ring.SetPixel(x, y, {Byte(rgb.x), Byte(rgb.y), Byte(rgb.z), Byte(ringCover)});
                const float cover = ShapeSprites::Coverage(TriangleDistance(f));
                const glm::vec2 sv = TriangleColorPicker::SaturationValueAt(f);
                out->triangle.SetPixel(x, y, {255, 255, 255, Byte(cover)});
                out->whiteLayer.SetPixel(x, y, {255, 255, 255, Byte(cover * (1 - sv.x))});
                out->blackLayer.SetPixel(x, y, {0, 0, 0, Byte(cover * (1 - sv.y))});
            }
        return out;
    }();
    return *t;
}

}  // namespace

// Angles 90, 210 and 330 degrees, counter-clockwise with y up. TriangleDistance needs this order
// for its outward normals, and the weights rely on it being hue, white, black.
glm::vec2 TriangleColorPicker::Corner(int i) {
    const float angle = (90.0f + 120.0f * static_cast<float>(i)) * kPi / 180.0f;
    return glm::vec2(std::cos(angle), std::sin(angle)) * kTriangleRadius;
}

// Weights 0.25, 0.25 and 0.5 give value 0.5 and saturation 0.25 / 0.5 = 0.5. At the black corner
// the ratio is undefined, so saturation becomes 0.
glm::vec2 TriangleColorPicker::SaturationValueAt(glm::vec2 fraction) {
    const glm::vec3 w = Barycentric(ClampToTriangle(fraction));
    const float value = std::clamp(w.x + w.y, 0.0f, 1.0f);
    const float saturation = value > 1e-6f ? std::clamp(w.x / value, 0.0f, 1.0f) : 0.0f;
    return {saturation, value};
}

// The inverse of SaturationValueAt: saturation 0.5 and value 0.8 give the weights 0.4, 0.4 and
// 0.2.
glm::vec2 TriangleColorPicker::PointFor(float saturation, float value) {
    const float a = saturation * value, b = (1 - saturation) * value, c = 1 - value;
    return Corner(0) * a + Corner(1) * b + Corner(2) * c;
}

glm::vec4 TriangleColorPicker::color() const { return glm::vec4(ColorHsv::ToRgb(hue_, saturation_, value_), 1); }

glm::vec4 TriangleColorPicker::ColorAt(glm::vec2 fraction) const {
    const glm::vec2 sv = SaturationValueAt(fraction);
    return glm::vec4(ColorHsv::ToRgb(hue_, sv.x, sv.y), 1);
}

// Ignores alpha and, like SetHsv, does not raise onValueChanged; only pointer input does.
void TriangleColorPicker::SetColor(glm::vec4 rgba) {
    const glm::vec3 hsv = ColorHsv::FromRgb(glm::vec3(rgba));
    // Greys and black have no hue of their own: keep the ring where it was.
    SetHsv(hsv.y > 0 && hsv.z > 0 ? hsv.x : hue_, hsv.y, hsv.z);
}

void TriangleColorPicker::SetHsv(float h, float s, float v) {
    // Wraps whole turns: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    hue_ = h - std::floor(h);
    saturation_ = std::clamp(s, 0.0f, 1.0f);
    value_ = std::clamp(v, 0.0f, 1.0f);
}

bool TriangleColorPicker::ToFraction(glm::vec2 screen, glm::vec2& fraction) const {
    glm::vec2 local;
    if (!ScreenToLocal(screen, local)) return false;
    const Rect& r = rectTransform()->rect();
    // The shorter side sets the scale: in a 300 by 200 rectangle, a point 50 right of the centre
    // has x = 0.25.
    const float side = std::min(r.width, r.height);
    if (side <= 0) return false;
    fraction = (local - r.center()) / side;
    return true;
}

// The hit area is the disc out to the ring's edge, so the square's corners are not hit.
bool TriangleColorPicker::HitTest(glm::vec2 screen) const {
    glm::vec2 f;
    return ToFraction(screen, f) && glm::length(f) <= kRingOuter;
}

// Goes by the part grabbed at the press, not by where f is now, so a drag that leaves the ring
// still turns the hue.
void TriangleColorPicker::Pick(glm::vec2 f) {
    if (grab_ == Grab::Ring) {
        const float h = std::atan2(f.y, f.x) / (2 * kPi);
        hue_ = h < 0 ? h + 1 : h;
    } else if (grab_ == Grab::Triangle) {
        const glm::vec2 sv = SaturationValueAt(f);
        saturation_ = sv.x;
        value_ = sv.y;
    }
    Changed();
}

void TriangleColorPicker::Changed() { onValueChanged.Invoke(color()); }

// The dividing circle has radius (0.4 + 0.36) / 2 = 0.38 and so encloses the whole triangle.
// Presses between it and a triangle edge move to that edge.
void TriangleColorPicker::OnPointerDown(PointerEventData& e) {
    glm::vec2 f;
    if (!interactable || !ToFraction(e.position, f)) return;
    // The band between the triangle and the ring's inside counts as the ring.
    grab_ = glm::length(f) >= (kRingInner + kTriangleRadius) * 0.5f ? Grab::Ring : Grab::Triangle;
    Pick(f);
}

void TriangleColorPicker::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void TriangleColorPicker::OnDrag(PointerEventData& e) {
    glm::vec2 f;
    if (!interactable || grab_ == Grab::None || !ToFraction(e.position, f)) return;
    Pick(f);
}

void TriangleColorPicker::Populate(QuadBatch& batch, const DrawContext&) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const PickerTextures& t = Textures();
    const Rect& r = rt->rect();
    const float side = std::min(r.width, r.height);
    const glm::vec2 c = r.center();
    const Rect square{c.x - side * 0.5f, c.y - side * 0.5f, side, side};
    // Only the alpha of the graphic's colour is used; its red, green and blue do not tint the
    // picker.
    const float alpha = FinalColor().w;
    const glm::vec3 pure = ColorHsv::ToRgb(hue_, 1, 1);
    AddLocalQuad(batch, square, {0, 0}, {1, 1}, &t.ring, glm::vec4(1, 1, 1, alpha));
    AddLocalQuad(batch, square, {0, 0}, {1, 1}, &t.triangle, glm::vec4(pure, alpha));
    // White goes over the pure hue first and black over that. With alpha blending, red at
    // saturation and value 0.5 turns (1, 0.5, 0.5), then (0.5, 0.25, 0.25), the HSV result.
    // Swapping the two layers would change the colours.
    AddLocalQuad(batch, square, {0, 0}, {1, 1}, &t.whiteLayer, glm::vec4(1, 1, 1, alpha));
    AddLocalQuad(batch, square, {0, 0}, {1, 1}, &t.blackLayer, glm::vec4(1, 1, 1, alpha));

    const SpritePtr marker = ShapeSprites::Ring(48, 7);
    const float m = side * 0.085f;
    auto drawMarker = [&](glm::vec2 fraction, glm::vec4 colour) {
        const glm::vec2 p = c + fraction * side;
        AddLocalQuad(batch, Rect{p.x - m * 0.5f, p.y - m * 0.5f, m, m}, {0, 0}, {1, 1}, marker->texture(), colour);
    };
    const float ringMid = (kRingOuter + kRingInner) * 0.5f;
    // Reverses the angle step in Pick: hue 0.25 puts the marker at 90 degrees, the top of the
    // ring.
    const float angle = hue_ * 2 * kPi;
    drawMarker(glm::vec2(std::cos(angle), std::sin(angle)) * ringMid, glm::vec4(1, 1, 1, alpha));
    // Dark ring on light colours, light ring on dark ones.
    const bool light = value_ > 0.6f && saturation_ < 0.5f;
    drawMarker(PointFor(saturation_, value_), light ? glm::vec4(0, 0, 0, alpha) : glm::vec4(1, 1, 1, alpha));
}

}  // namespace engine
