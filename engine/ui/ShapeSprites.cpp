/*
 * Computes white pictures of simple shapes, storing the shape in the alpha channel. Each public
 * function limits its sizes, builds a key from them and asks Cached for the sprite; on a miss, the
 * callback paints a texture by evaluating a distance formula at each pixel centre. Coverage turns
 * such distances into antialiased alpha, while Shadow uses a wider curve of its own. The cache is
 * shared between threads under one mutex and keeps its sprites for the life of the program.
 */
#include "engine/ui/ShapeSprites.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <tuple>

namespace engine {
namespace {

// Signed distance from a point to a rounded box of half size `half` and corner radius r.
float RoundedBoxDistance(glm::vec2 p, glm::vec2 half, float r) {
    // Symmetry reduces the box to one quadrant, and q is measured from the centre of the corner
    // arc. With half 9 and r 8, the point (9, 0) gives q = (8, -1), length 8, so the distance is
    // 0: on the edge.
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// White pixels whose alpha is alphaAt(pixel centre relative to the picture's centre).
std::shared_ptr<Texture> Paint(int size, const std::function<float(glm::vec2)>& alphaAt) {
    // Filled with 255 throughout, so the loop needs to write just the alpha byte, at offset 3 of
    // each pixel.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4, 255);
    const float c = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
            const float a = std::clamp(alphaAt(p), 0.0f, 1.0f);
            px[(static_cast<std::size_t>(y) * size + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    auto t = std::make_shared<Texture>(size, size, std::move(px));
    t->filterMode = FilterMode::Bilinear;
    return t;
}

using Key = std::tuple<int, int, int>;

// make runs with the lock held, so two threads cannot build the same sprite twice. The mutex is
// not recursive: a make that called Cached again would deadlock.
SpritePtr Cached(Key key, const std::function<SpritePtr()>& make) {
    static std::mutex mutex;
    static std::map<Key, SpritePtr> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    return cache[key] = make();
}

}  // namespace

float ShapeSprites::Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

SpritePtr ShapeSprites::RoundedRect(int radius) {
    radius = std::max(radius, 1);
    // The first number of the key tells the shapes apart. The radius is limited before this, so 0
    // and 1 share one entry.
    return Cached({0, radius, 0}, [radius] {
        // Two pixels remain between the corners for slicing to stretch: radius 8 gives an 18 pixel
        // picture with borders of 8.
        const int size = radius * 2 + 2;
        const float half = static_cast<float>(size) * 0.5f;
        auto tex = Paint(size, [&](glm::vec2 p) {
            return Coverage(RoundedBoxDistance(p, glm::vec2(half), static_cast<float>(radius)));
        });
        const float b = static_cast<float>(radius);
        return Sprite::Create(tex, Rect{0, 0, float(size), float(size)}, {0.5f, 0.5f}, 100, glm::vec4(b),
                              "RoundedRect");
    });
}

SpritePtr ShapeSprites::Shadow(int radius, int blur) {
    radius = std::max(radius, 1);
    blur = std::max(blur, 1);
    return Cached({1, radius, blur}, [radius, blur] {
        const int size = (radius + blur) * 2 + 2;
        // The box is inset by blur on each side to leave room for the fall-off. Radius 8 and blur
        // 4 give size 26, half size 9 and borders of 12.
        const float half = static_cast<float>(size) * 0.5f - static_cast<float>(blur);
        auto tex = Paint(size, [&](glm::vec2 p) {
            const float d = RoundedBoxDistance(p, glm::vec2(half), static_cast<float>(radius));
            // A smooth fall-off from the edge outwards, a little soft inside too.
            const float t = std::clamp((d + blur * 0.5f) / (blur * 1.5f), 0.0f, 1.0f);
            // Smoothstep, inverted. With blur 4, alpha is 1 up to 2 pixels inside the edge, 0.5 at
            // 1 pixel outside and 0 from 4 pixels outside.
            return 1 - t * t * (3 - 2 * t);
        });
        const float b = static_cast<float>(radius + blur);
        return Sprite::Create(tex, Rect{0, 0, float(size), float(size)}, {0.5f, 0.5f}, 100, glm::vec4(b), "Shadow");
    });
}

SpritePtr ShapeSprites::Circle(int diameter) {
    diameter = std::max(diameter, 2);
    return Cached({2, diameter, 0}, [diameter] {
        // Half a pixel smaller than the picture so the soft edge fits: for diameter 10, r is 4.5
        // and coverage reaches 0 at distance 5, the picture's side.
        const float r = static_cast<float>(diameter) * 0.5f - 0.5f;
        auto tex = Paint(diameter, [r](glm::vec2 p) { return Coverage(glm::length(p) - r); });
        return Sprite::FromTexture(tex, "Circle");
    });
}

SpritePtr ShapeSprites::Ring(int diameter, int thickness) {
    diameter = std::max(diameter, 2);
    thickness = std::max(thickness, 1);
    return Cached({3, diameter, thickness}, [diameter, thickness] {
        const float outer = static_cast<float>(diameter) * 0.5f - 0.5f;
        const float inner = outer - static_cast<float>(thickness);
        auto tex = Paint(diameter, [=](glm::vec2 p) {
            const float d = glm::length(p);
            // Inside the outer circle and outside the inner one. Diameter 10 and thickness 2 give
            // radii 4.5 and 2.5. A thickness beyond the radius makes inner negative and yields a
            // filled disc.
            return std::min(Coverage(d - outer), Coverage(inner - d));
        });
        return Sprite::FromTexture(tex, "Ring");
    });
}

}  // namespace engine
