// The light of the surface and what lies beneath the sequins: a tilt relights the kept layers
// and moves the highlight, half-turned sequins catch it at other tilts, sequins on edge show a
// lit rim over the textile, the textile takes the back colour, and pictures from files leave
// the CPU once they are on the GPU.
#include "tests/engine/render/GlTestScene.h"

#include "engine/render/PngCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

using namespace engine;
using testing_support::GlTestScene;
using testing_support::kGlHeight;
using testing_support::kGlWidth;

namespace {

Texture Frame(GlRenderer& r) { return *r.ReadPixels({0, 0, kGlWidth, kGlHeight}); }

int Brightness(Color32 c) { return c.r + c.g + c.b; }

// The mean brightness-weighted position of the brightest pixels: where the highlight is.
glm::vec2 HighlightAt(const Texture& frame) {
    int top = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) top = std::max(top, Brightness(frame.GetPixel(x, y)));
    glm::vec2 sum(0);
    float weight = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const int b = Brightness(frame.GetPixel(x, y));
            if (b < top * 0.85f) continue;
            sum += glm::vec2(x, y) * static_cast<float>(b);
            weight += static_cast<float>(b);
        }
    return sum / weight;
}

TEST(GlLight, ATiltMovesTheHighlightAndTheRelitFrameEqualsOneDrawnWhole) {
    GlTestScene scene;
    ASSERT_TRUE(scene.ready) << scene.platform.error();
    scene.front->color = glm::vec4(0.8f, 0.8f, 0.85f, 1);
    scene.Grid(12, 20, 0.5f, 0.56f);
    scene.Render();
    const Texture still = Frame(*scene.renderer);
    for (Material* m : {scene.front.get(), scene.back.get()}) m->SetTextureOffset(Material::kPaintTex, {0.5f, -0.4f});
    scene.Render();
    const Texture tilted = Frame(*scene.renderer);
    auto fresh = GlRenderer::Create();
    ASSERT_TRUE(fresh);
    fresh->Render(scene.world.world(), scene.world.camera());
    EXPECT_EQ(tilted.pixels(), Frame(*fresh).pixels());
    int changed = 0;
    for (int y = 0; y < kGlHeight; ++y)
        for (int x = 0; x < kGlWidth; ++x) changed += std::abs(Brightness(tilted.GetPixel(x, y)) - Brightness(still.GetPixel(x, y))) > 24;
    EXPECT_GT(changed, kGlWidth * kGlHeight / 3);
    EXPECT_GT(glm::distance(HighlightAt(still), HighlightAt(tilted)), 10.0f);
}

// Mean brightness of the frame's middle, where only sequins are, for each tilt along x.
std::vector<float> BrightnessOverTilts(GlTestScene& scene, const std::vector<float>& tilts) {
    std::vector<float> means;
    for (float t : tilts) {
        for (Material* m : {scene.front.get(), scene.back.get()}) m->SetTextureOffset(Material::kPaintTex, {t, 0});
        scene.Render();
        const Texture frame = Frame(*scene.renderer);
        double sum = 0;
        int n = 0;
        for (int y = kGlHeight / 4; y < 3 * kGlHeight / 4; ++y)
            for (int x = kGlWidth / 4; x < 3 * kGlWidth / 4; ++x, ++n) sum += Brightness(frame.GetPixel(x, y));
        means.push_back(static_cast<float>(sum / n));
    }
    return means;
}

// Flat sequins shine brightest with the light above them; sequins half turned about the
// screen's vertical axis face aside, so they brighten and darken at other tilts, and the side
// they face decides which way.
TEST(GlLight, HalfTurnedSequinsCatchTheLightAtOtherTiltsThanFlatOnes) {
    const std::vector<float> tilts{-1.0f, -0.75f, -0.5f, -0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    const auto brightestTilt = [&](float angle) {
        GlTestScene scene;
        EXPECT_TRUE(scene.ready) << scene.platform.error();
        if (!scene.ready) return 0.0f;
        scene.front->color = glm::vec4(0.7f, 0.7f, 0.75f, 1);
        scene.back->color = scene.front->color;
        for (GameObject* s : scene.Grid(12, 20, 0.5f, 0.56f)) s->transform().SetEulerAngles({0, 0, angle});
        const std::vector<float> means = BrightnessOverTilts(scene, tilts);
        return tilts[static_cast<std::size_t>(std::max_element(means.begin(), means.end()) - means.begin())];
    };
    const float flat = brightestTilt(0), left = brightestTilt(-40), right = brightestTilt(40);
    EXPECT_GE(std::fabs(left - flat), 0.5f);
    EXPECT_GE(std::fabs(right - flat), 0.5f);
    EXPECT_LT((left - flat) * (right - flat), 0.0f);
}

TEST(GlLight, SequinsOnEdgeShowALitRimOverTheTextileNotAGap) {
    GlTestScene scene;
    ASSERT_TRUE(scene.ready) << scene.platform.error();
    auto sequins = scene.Grid(8, 14, 0.5f, 0.56f);
    for (GameObject* s : sequins) s->transform().SetEulerAngles({0, 0, -90});
    scene.Render();
    const Texture frame = Frame(*scene.renderer);
    // Inside the grid every pixel shows the textile (the back colour, red, darkened) or a rim,
    // a bright line of the metal, in every column of sequins.
    const glm::vec2 lo = scene.world.ScreenOf(sequins.front()->transform().position());
    const glm::vec2 hi = scene.world.ScreenOf(sequins.back()->transform().position());
    int dark = 0, cloth = 0, inside = 0;
    std::set<int> rimColumns;
    for (int y = static_cast<int>(std::min(lo.y, hi.y)); y <= static_cast<int>(std::max(lo.y, hi.y)); ++y)
        for (int x = static_cast<int>(lo.x); x <= static_cast<int>(hi.x); ++x) {
            const Color32 c = frame.GetPixel(x, y);
            ++inside;
            dark += Brightness(c) < 45;
            cloth += c.r > c.b + 30 && c.r > c.g + 30;
            if (Brightness(c) > 150) rimColumns.insert(x);
        }
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(dark, 0);
    EXPECT_GT(cloth, inside / 2);
    EXPECT_GE(rimColumns.size(), 8u);
}

TEST(GlLight, TheTextileTakesTheBackColourOrANeutralOneUnderTwoPictures) {
    GlTestScene scene;
    ASSERT_TRUE(scene.ready) << scene.platform.error();
    scene.back->color = glm::vec4(0, 1, 0, 1);
    auto sequins = scene.Grid(3, 3, 1.0f, 0.9f);
    scene.Render();
    // Halfway between two neighbours: only the textile is there.
    const glm::vec3 between = 0.5f * (sequins[4]->transform().position() + sequins[5]->transform().position());
    const glm::vec2 px = scene.world.ScreenOf(between);
    const auto pixel = [&] { return scene.renderer->ReadPixels({static_cast<int>(px.x), static_cast<int>(px.y), 1, 1})->GetPixel(0, 0); };
    Color32 c = pixel();
    EXPECT_GT(c.g, c.r + 40);
    EXPECT_GT(c.g, c.b + 40);
    EXPECT_LT(c.g, 200);  // darkened
    auto picture = std::make_shared<Texture>(2, 2, Color32{200, 40, 40, 255});
    scene.front->SetMainTexture(picture);
    scene.back->SetMainTexture(picture);
    scene.Render();
    c = pixel();
    EXPECT_LT(std::abs(c.r - c.g), 20);
    EXPECT_LT(std::abs(c.g - c.b), 20);
    EXPECT_GT(Brightness(c), 90);
}

TEST(GlLight, APictureFromAFileLeavesTheCpuOnceItIsOnTheGpu) {
    GlTestScene scene;
    ASSERT_TRUE(scene.ready) << scene.platform.error();
    const auto path = (std::filesystem::temp_directory_path() / ("sequins_face_" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(PngCodec::Save(Texture(4, 4, Color32{0, 200, 0, 255}), path));
    auto fromFile = std::make_shared<Texture>(*PngCodec::Open(path));
    auto made = std::make_shared<Texture>(4, 4, Color32{0, 200, 0, 255});
    scene.front->SetMainTexture(fromFile);
    scene.back->SetMainTexture(made);
    scene.Grid(4, 4, 1.0f, 0.9f);
    scene.Render();
    EXPECT_FALSE(fromFile->pixelsResident());
    EXPECT_TRUE(made->pixelsResident());
    // Read again on the CPU, it is the same picture.
    EXPECT_EQ(fromFile->GetPixel(3, 3), (Color32{0, 200, 0, 255}));
    std::filesystem::remove(path);
}

}  // namespace
