#pragma once
// The overlay of a frame as a list of textured, coloured quads in screen pixels (origin at the
// bottom left), drawn in the order added after the scene. Widgets fill it each frame; a clip
// rectangle (scroll views) cuts the quads added while it is pushed.
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <vector>

namespace engine {

struct Quad {
    // Counter-clockwise from the bottom left: bottom left, bottom right, top right, top left.
    std::array<glm::vec2, 4> corners{};
    std::array<glm::vec2, 4> uvs{glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
    glm::vec4 color{1};
    const Texture* texture = nullptr;  // none: the plain colour; must live until the frame is drawn
    glm::vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};  // min x, min y, max x, max y in pixels
};

class QuadBatch {
public:
    QuadBatch();

    void AddRect(glm::vec2 min, glm::vec2 max, const Texture* texture, glm::vec4 color = glm::vec4(1),
                 glm::vec2 uvMin = {0, 0}, glm::vec2 uvMax = {1, 1});
    // corners and uvs as in Quad; the current clip applies.
    void AddQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs,
                 const Texture* texture, glm::vec4 color);
    // Clips nest: the pushed rectangle is cut by the current one.
    void PushClip(glm::vec2 min, glm::vec2 max);
    void PopClip();
    void Clear();

    const std::vector<Quad>& quads() const { return quads_; }
    bool empty() const { return quads_.empty(); }

private:
    glm::vec4 CurrentClip() const;

    std::vector<Quad> quads_;
    std::vector<glm::vec4> clips_;
};

}  // namespace engine
