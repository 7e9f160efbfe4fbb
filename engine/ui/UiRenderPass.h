#pragma once
// Draws a world's interface: every root canvas, in sorting order, laid out and turned into one
// list of quads, then handed to the renderer after the scene. The list keeps its memory from
// frame to frame, so a built screen draws without allocating.
#include "engine/render/QuadBatch.h"

namespace engine {

class Renderer;
class World;

class UiRenderPass {
public:
    const QuadBatch& Build(const World& world);
    void Render(const World& world, Renderer& renderer);
    const QuadBatch& batch() const { return batch_; }

private:
    QuadBatch batch_;
};

}  // namespace engine
