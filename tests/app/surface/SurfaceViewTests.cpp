// The surface as laid out for a screen: the staggered grid covers whatever the camera sees on
// any window shape, keeps sequins the same size across the screen's shorter side, and lies
// wholly on the +X side, away from x = 0, so that a stroke there and back leaves no seam.
#include "app/surface/NewSequinLogic.h"
#include "app/surface/SurfaceAssets.h"
#include "app/surface/SurfaceView.h"
#include "engine/render/MeshRenderer.h"
#include "tests/app/surface/SurfaceRig.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace surface_test {
namespace {

struct Screen {
    int width, height;
};
class ViewOfScreen : public testing::TestWithParam<Screen> {};

TEST_P(ViewOfScreen, TheGridCoversTheViewAndLiesMoreThanAReachAwayFromXZero) {
    const Screen screen = GetParam();
    testing_support::TestWorld tw(screen.width, screen.height);
    const SurfaceView view = SurfaceView::For(screen.width, screen.height);
    view.PlaceCamera(tw.camera());
    engine::GameObject& surface =
        tw.world().Instantiate(SurfaceAssets::MakeTemplate(view.layout, "SequinSurface", SurfaceAssets::MakeMaterials(),
                                                           view.centre));
    // The corners of the view on the sequin plane.
    const glm::vec3 lo = tw.camera().ScreenToWorldPoint({0, 0, SurfaceView::kCameraHeight});
    const glm::vec3 hi = tw.camera().ScreenToWorldPoint(
        {static_cast<float>(screen.width), static_cast<float>(screen.height), SurfaceView::kCameraHeight});
    glm::vec3 discLo(1e9f), discHi(-1e9f);
    for (const auto& s : surface.children()) {
        const engine::Bounds b = s->GetComponent<engine::MeshRenderer>()->bounds();
        discLo = glm::min(discLo, b.min());
        discHi = glm::max(discHi, b.max());
    }
    for (int axis : {0, 2}) {
        EXPECT_LT(discLo[axis], lo[axis]) << axis;
        EXPECT_GT(discHi[axis], hi[axis]) << axis;
    }
    // Not a whole row or column more than needed on any side.
    EXPECT_GT(discLo.x, lo.x - 2 * view.layout.pitch);
    EXPECT_GT(discLo.z, lo.z - 2 * view.layout.pitch);
    // The nearest disc edge is more than a reach (1) from x = 0.
    EXPECT_GT(discLo.x, 1.0f);
    // The shorter side sees as many pitches as the default's width does.
    const float shorter = std::min(hi.x - lo.x, hi.z - lo.z);
    const glm::vec2 defaultHalf = SurfaceView::HalfExtentOnPlane(540, 960);
    EXPECT_NEAR(shorter, 2 * defaultHalf.x, 1e-3f * shorter);
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewOfScreen,
                         testing::Values(Screen{540, 960}, Screen{960, 540}, Screen{600, 1300}, Screen{64, 64},
                                         Screen{4096, 4096}, Screen{1920, 480}),
                         [](const testing::TestParamInfo<Screen>& p) {
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

TEST(SurfaceView, TheDefaultScreenKeepsTheSixtyDegreeCameraAndItsLeftPlaneDistance) {
    const SurfaceView view = SurfaceView::Default();
    EXPECT_NEAR(view.fieldOfView, 60.0f, 1e-4f);
    SurfaceRig rig;
    EXPECT_NEAR(rig.tw.camera().fieldOfView, 60.0f, 1e-4f);
    EXPECT_EQ(rig.tw.camera().transform().position(), view.centre + glm::vec3(0, 13, 0));
    EXPECT_NEAR(std::fabs(rig.tw.camera().CalculateFrustumPlanes()[0].GetDistanceToPoint(view.centre)), 4.015429f,
                1e-4f);
    EXPECT_NEAR(rig.controller.CalculateFrustum(), 1.0f, 1e-5f);
}

TEST(SurfaceView, RowsAreStaggeredAndEveryInnerSequinHasSixNeighboursOnePitchAwayThatItOverlaps) {
    const SequinGridLayout layout = SequinGridLayout::Covering({2, 2}, 0.33f);
    ASSERT_GE(layout.rows(), 4);
    const glm::vec3 a = layout.Position(0), b = layout.Position(layout.columns);
    EXPECT_NEAR(b.x - a.x, 0.5f * layout.pitch, 1e-5f);
    EXPECT_GT(layout.discDiameter, layout.pitch);
    EXPECT_LT(layout.discDiameter, 1.2f * layout.pitch);
    const int inner = 2 * layout.columns + layout.columns / 2;
    int near = 0;
    for (int i = 0; i < layout.count; ++i) {
        const float d = glm::distance(layout.Position(i), layout.Position(inner));
        if (i != inner && d < 1.01f * layout.pitch) {
            ++near;
            EXPECT_GT(d, 0.99f * layout.pitch);
        }
    }
    EXPECT_EQ(near, 6);
}

// Right along the middle of the screen and back: every sequin on the stroke's line that the
// effector passed by a whole reach both ways ends near +5° (within the last sub-step's share),
// in the middle as at the ends. Across x = 0 the middle ones would stay near -80°, on edge.
TEST(SurfaceView, AStrokeRightAndBackLeavesNoSeamInTheMiddle) {
    SurfaceRig rig;
    const SequinJson design = SurfaceRig::Design(Color::Green());
    rig.controller.CreateSequin(&design);
    rig.Step(2);
    rig.tw.Stroke(0, {20, 480}, {520, 480}, 40);
    rig.tw.Stroke(0, {520, 480}, {20, 480}, 40);
    const engine::Camera& cam = rig.tw.camera();
    const glm::vec3 left = cam.ScreenToWorldPoint({20, 480, 13}), right = cam.ScreenToWorldPoint({520, 480, 13});
    const float middle = cam.transform().position().x;
    int checked = 0, nearMiddle = 0;
    for (const auto& s : rig.surface()->children()) {
        const glm::vec3 p = s->transform().position();
        if (std::fabs(p.z - left.z) > 0.1f || p.x < left.x + 1.05f || p.x > right.x - 1.05f) continue;
        const float angle = NewSequinLogic::CorrectAngle(s->transform().eulerAngles().z);
        EXPECT_GE(angle, 3.0f) << "x " << p.x;
        EXPECT_LE(angle, 5.0f) << "x " << p.x;
        ++checked;
        nearMiddle += std::fabs(p.x - middle) < 0.5f;
    }
    EXPECT_GT(checked, 10);
    EXPECT_GT(nearMiddle, 0);
}

}  // namespace
}  // namespace surface_test
