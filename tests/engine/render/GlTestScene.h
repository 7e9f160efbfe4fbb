#pragma once
// A headless GL set-up for tests: the offscreen platform, the GL renderer and a test world of
// the same small screen, with a helper that lays out a grid of sequins like a surface template.
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/sdl/Platform.h"
#include "tests/support/TestWorld.h"

#include <memory>
#include <vector>

namespace testing_support {

inline constexpr int kGlWidth = 90;
inline constexpr int kGlHeight = 160;

class GlTestScene {
public:
    GlTestScene() : world(kGlWidth, kGlHeight) {
        engine::sdl::PlatformOptions options;
        options.width = kGlWidth;
        options.height = kGlHeight;
        options.headless = true;
        options.audio = false;
        ready = platform.Init(options);
        if (ready) renderer = engine::GlRenderer::Create();
        ready = ready && renderer;
    }

    // cols × rows discs `size` across, `spacing` apart, centred on the origin, under a root
    // scaled (1, 1, -1) as the surface templates are.
    std::vector<engine::GameObject*> Grid(int cols, int rows, float spacing, float size) {
        auto& root = world.world().CreateObject("Surface");
        root.transform().SetLocalScale({1, 1, -1});
        std::vector<engine::GameObject*> sequins;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                auto& s = world.world().CreateObject("Sequin", &root);
                s.transform().SetLocalPosition({(static_cast<float>(c) - static_cast<float>(cols - 1) * 0.5f) * spacing, 0,
                                                (static_cast<float>(r) - static_cast<float>(rows - 1) * 0.5f) * spacing});
                s.transform().SetLocalScale({size, size, size});
                s.AddComponent<engine::MeshRenderer>(engine::MeshKind::Disc,
                                                     std::vector<std::shared_ptr<engine::Material>>{front, back});
                sequins.push_back(&s);
            }
        return sequins;
    }

    void Render() { renderer->Render(world.world(), world.camera()); }

    engine::sdl::Platform platform;
    std::unique_ptr<engine::GlRenderer> renderer;
    TestWorld world;
    std::shared_ptr<engine::Material> front = std::make_shared<engine::Material>("Front", glm::vec4(0, 0, 1, 1));
    std::shared_ptr<engine::Material> back = std::make_shared<engine::Material>("Back", glm::vec4(1, 0, 0, 1));
    bool ready = false;
};

}  // namespace testing_support
