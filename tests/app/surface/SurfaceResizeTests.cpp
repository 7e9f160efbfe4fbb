// A screen that changes size: the camera, the background and the templates follow it and the
// surface shown is built again for the new view, the same design or, on the editing surface,
// the choices made so far; the strokes are lost.
#include "app/base/SequinNotifications.h"
#include "app/surface/SurfaceView.h"
#include "app/surface/TempMaskSequin.h"
#include "engine/render/MeshRenderer.h"
#include "tests/app/surface/SurfaceRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace surface_test {
namespace {

glm::vec4 V(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// The kept or shown sequins' centres, as the extent of the shape along x and z.
glm::vec2 ShapeExtent(const engine::GameObject& surface) {
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& s : surface.children()) {
        if (!s->activeSelf() || s->IsDestroyPending()) continue;
        lo = glm::min(lo, s->transform().position());
        hi = glm::max(hi, s->transform().position());
    }
    return {hi.x - lo.x, hi.z - lo.z};
}

void Resize(SurfaceRig& rig, int width, int height) {
    rig.tw.input().SetScreen(width, height, 160);
    rig.Step();
}

TEST(SurfaceResize, APlayableDesignIsBuiltAgainForTheNewViewWithoutItsStrokes) {
    SurfaceRig rig;
    const SequinJson design = SurfaceRig::Design(Color::Green(), "", "", "1Night");
    rig.controller.CreateSequin(&design);
    rig.Step(2);
    rig.tw.Stroke(0, {50, 480}, {450, 480}, 20);
    const engine::GameObject* portrait = rig.surface();
    const std::size_t portraitSequins = portrait->childCount();

    Resize(rig, 960, 540);
    ASSERT_NE(rig.surface(), nullptr);
    EXPECT_NE(rig.surface(), portrait);
    rig.Step(2);
    EXPECT_EQ(rig.SurfaceObjects(), 1u);
    EXPECT_EQ(rig.surface()->name(), "SequinSurface");
    EXPECT_EQ(rig.front().color, V(Color::Green()));
    // The landscape view is covered by a grid of its own shape, with as many sequins across its
    // height as the portrait one had across its width: about as many in all.
    const glm::vec2 extent = ShapeExtent(*rig.surface());
    EXPECT_GT(extent.x, 1.5f * extent.y);
    EXPECT_NEAR(static_cast<double>(rig.surface()->childCount()), static_cast<double>(portraitSequins),
                0.1 * static_cast<double>(portraitSequins));
    EXPECT_EQ(rig.registry.TheSequinTemplate.name(), "SequinSurface");
    EXPECT_NEAR(rig.tw.camera().fieldOfView, SurfaceView::For(960, 540).fieldOfView, 1e-4f);
    for (const auto& s : rig.surface()->children()) EXPECT_EQ(s->transform().eulerAngles().z, 0.0f);
    // The fingers work on the new surface.
    rig.tw.Stroke(0, {100, 270}, {860, 270}, 30);
    const auto turned = std::count_if(rig.surface()->children().begin(), rig.surface()->children().end(),
                                      [](const auto& s) { return s->transform().eulerAngles().z != 0.0f; });
    EXPECT_GT(turned, 20);
}

TEST(SurfaceResize, TheEditingSurfaceKeepsItsColoursBackgroundAndShape) {
    SurfaceRig rig;
    rig.Notify(SequinNotifications::CreateTempSequin);
    rig.Notify(SequinNotifications::SetTempFrontColor, {SurfaceRig::ColorText(Color::Yellow())});
    rig.Notify(SequinNotifications::SetTempBackground, {std::string("1Night")});
    rig.Notify(SequinNotifications::SetTempCutout, {std::string("Heart")});
    rig.Step(2);
    const std::size_t shown = rig.ActiveSequins();

    Resize(rig, 960, 540);
    rig.Step();
    ASSERT_NE(rig.surface(), nullptr);
    EXPECT_EQ(rig.surface()->name(), "TempSequinSurface");
    EXPECT_EQ(rig.front().color, V(Color::Yellow()));
    EXPECT_EQ(rig.back().color, V(Color::Red()));
    EXPECT_TRUE(rig.planeActive());
    EXPECT_EQ(rig.plane().mainTexture()->name, "1Night");
    const auto* shape = rig.surface()->GetComponent<TempMaskSequin>();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->ColorMap->name, "Heart");
    EXPECT_EQ(rig.surface()->transform().localScale(), SequinSurfaceTemplate::kBaseScale * 0.5f *
                                                           rig.controller.CalculateFrustum());
    // Still a shape, not the full grid, and about as many sequins as before (same rows across).
    EXPECT_LT(rig.ActiveSequins(), rig.surface()->childCount() / 2);
    EXPECT_NEAR(static_cast<double>(rig.ActiveSequins()), static_cast<double>(shown), 0.2 * shown);
}

TEST(SurfaceResize, ShapesKeepTheirProportionsOnAnyWindow) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{960, 540}, std::pair{600, 1300}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        SurfaceRig rig;
        Resize(rig, width, height);
        const SequinJson design = SurfaceRig::Design(Color::Green(), "", "Heart", "1Night");
        rig.controller.CreateSequin(&design);
        rig.Step(2);
        // The heart of the rig is a round mask: a round patch of sequins.
        const glm::vec2 extent = ShapeExtent(*rig.surface());
        ASSERT_GT(extent.x, 0.0f);
        EXPECT_NEAR(extent.y / extent.x, 1.0f, 0.12f);
    }
}

TEST(SurfaceResize, VerySmallAndVeryLargeWindowsKeepWorking) {
    SurfaceRig rig;
    const SequinJson design = SurfaceRig::Design(Color::Green(), "", "Star");
    rig.controller.CreateSequin(&design);
    rig.Step(2);
    for (const auto& [width, height] : {std::pair{64, 64}, std::pair{4096, 4096}, std::pair{4096, 64}, std::pair{540, 960}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Resize(rig, width, height);
        rig.Step(2);
        ASSERT_NE(rig.surface(), nullptr);
        EXPECT_EQ(rig.SurfaceObjects(), 1u);
        EXPECT_GT(rig.surface()->childCount(), 10u);
        rig.tw.Stroke(0, {0.1f * width, 0.5f * height}, {0.9f * width, 0.5f * height}, 20);
    }
}

TEST(SurfaceResize, TheSameSizeAgainBuildsNothing) {
    SurfaceRig rig;
    rig.controller.CreateSequin(nullptr);
    rig.Step(2);
    const engine::GameObject* surface = rig.surface();
    Resize(rig, 540, 960);
    EXPECT_EQ(rig.surface(), surface);
}

}  // namespace
}  // namespace surface_test
