/*
 * Collects quads in drawing order, each carrying its own copy of the clip in force when it was
 * added, so later pushes and pops leave it unchanged. AddRect goes through AddQuad, which stamps
 * that clip.
 */
#include "engine/render/QuadBatch.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

QuadBatch::QuadBatch() {
    quads_.reserve(256);
    clips_.reserve(8);
}

glm::vec4 QuadBatch::CurrentClip() const { return clips_.empty() ? Quad{}.clip : clips_.back(); }

void QuadBatch::AddRect(glm::vec2 min, glm::vec2 max, const Texture* texture, glm::vec4 color, glm::vec2 uvMin,
                        glm::vec2 uvMax) {
    AddQuad({min, glm::vec2(max.x, min.y), max, glm::vec2(min.x, max.y)},
            {uvMin, glm::vec2(uvMax.x, uvMin.y), uvMax, glm::vec2(uvMin.x, uvMax.y)}, texture, color);
}

void QuadBatch::AddQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs,
                        const Texture* texture, glm::vec4 color) {
    quads_.push_back(Quad{corners, uvs, color, texture, CurrentClip()});
}

void QuadBatch::PushClip(glm::vec2 min, glm::vec2 max) {
    const glm::vec4 outer = CurrentClip();
    // Inside a clip of 0, 0, 100, 100, pushing 50, 50 to 200, 80 gives 50, 50, 100, 80. Rectangles
    // that do not meet give a minimum above the maximum, and clips nested inside stay empty too.
    clips_.emplace_back(std::max(min.x, outer.x), std::max(min.y, outer.y), std::min(max.x, outer.z),
                        std::min(max.y, outer.w));
}

void QuadBatch::PopClip() {
    if (clips_.empty()) {
        Log::Warning("QuadBatch: PopClip without a matching PushClip");
        return;
    }
    clips_.pop_back();
}

void QuadBatch::Clear() {
    quads_.clear();
    clips_.clear();
}

}  // namespace engine
