#pragma once
// The light of the sequin surface, over the kept layers of the scene target (GlSceneTarget): a
// key light that turns with the device's tilt, on what each pixel's sequin left there (its
// colour, the light of the room that does not move, its normal, the reflected view ray and the
// reflection of its glitter flake); the textile and planes beneath it show as they were drawn.
// Moving the light costs this pass alone, about one full-screen pass of three texture reads,
// however many sequins there are. A software rasteriser runs every branch of a shader, so the
// pass does no more per pixel than three lookups and a few products.
#include "engine/render/gl/GlProgram.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::gl {

class GlSceneTarget;

class GlLightPass {
public:
    static std::optional<GlLightPass> Create();
    // The key light for a tilt (the paint layer's offset, the device's smoothed acceleration):
    // from above, a little to the upper left when the device lies still, moving across the
    // surface as it tilts.
    static glm::vec3 KeyLightFor(glm::vec2 tilt);

    // Over the dirty rectangles of the target, or over the whole frame.
    void Draw(glm::vec2 tilt, const GlSceneTarget& target, bool whole) const;

private:
    GlProgram program_;
    GLint invViewProj_ = -1, eye_ = -1, viewport_ = -1, key_ = -1;
};

}  // namespace engine::gl
