#pragma once
// The default "_PaintTex" of sequin materials: flakes of glitter on a tileable square. Per pixel
// red and green tilt the flake's facet (0.5 is flat), blue is how much flake covers the pixel.
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>

namespace engine {

class GlitterTexture {
public:
    static std::shared_ptr<Texture> Make(int size = 128, std::uint32_t seed = 7);
};

}  // namespace engine
