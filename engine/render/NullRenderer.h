#pragma once
// The renderer of runs without GL (pure logic tests, tools): it draws nothing, so every frame it
// "draws" is black, and reading it back gives black pixels of the requested size.
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
public:
    void Render(World& world, const Camera& camera) override;
    void DrawQuads(const QuadBatch& batch) override;
    std::optional<Texture> ReadPixels(const PixelRect& rect) override;
    glm::ivec2 frameSize() const override { return frame_; }

private:
    glm::ivec2 frame_{0, 0};
};

}  // namespace engine
