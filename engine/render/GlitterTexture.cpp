/*
 * Scatters soft-edged round flakes over a square, each with one random tilt for its whole area.
 * The generator is drawn from in a fixed order (centre, radius, two tilts), so an extra draw would
 * change every later flake. Pixels are edited in a copy and handed back at the end.
 */
#include "engine/render/GlitterTexture.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {

std::shared_ptr<Texture> GlitterTexture::Make(int size, std::uint32_t seed) {
    auto tex = std::make_shared<Texture>(size, size, Color32{128, 128, 0, 255});
    tex->name = "Glitter";
    tex->filterMode = FilterMode::Trilinear;
    tex->wrapMode = WrapMode::Repeat;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<std::uint8_t> px = tex->pixels();
    const int flakes = size * size / 40;
    for (int f = 0; f < flakes; ++f) {
        const float cx = unit(rng) * static_cast<float>(size), cy = unit(rng) * static_cast<float>(size);
        const float radius = 0.9f + 1.6f * unit(rng);
        const auto tiltX = static_cast<std::uint8_t>(unit(rng) * 255.0f);
        const auto tiltY = static_cast<std::uint8_t>(unit(rng) * 255.0f);
        // Radii stay below 2.5, so a flake reaches at most 4 pixels from its centre pixel.
        const int reach = static_cast<int>(std::ceil(radius + 1.0f));
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int x = static_cast<int>(cx) + dx, y = static_cast<int>(cy) + dy;
                const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
                // The edge fades over one pixel: radius 2 at distance 2 gives 0.5.
                const float cover = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
                if (cover <= 0) continue;
                // Wrapped, so the square tiles without seams.
                const std::size_t i =
                    (static_cast<std::size_t>((y % size + size) % size) * static_cast<std::size_t>(size) +
                     static_cast<std::size_t>((x % size + size) % size)) * 4;
                const auto b = static_cast<std::uint8_t>(cover * 255.0f);
                // The flake that covers a pixel most owns it, tilt included; tilts are not
                // blended, and a tie keeps the earlier flake.
                if (b <= px[i + 2]) continue;
                px[i] = tiltX;
                px[i + 1] = tiltY;
                px[i + 2] = b;
            }
    }
    tex->SetPixels(std::move(px));
    return tex;
}

}  // namespace engine
