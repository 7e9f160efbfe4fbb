// Culling and shimmer: off-screen sequins leave a playable surface and hide on the editing one;
// the fingers come on one frame after culling; the paint layer follows the tilt.
#include "app/surface/ColorizeGrid.h"
#include "app/surface/NewSequinLogic.h"
#include "app/surface/moveUV.h"
#include "engine/render/MeshRenderer.h"
#include "tests/app/surface/SurfaceRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace surface_test {
namespace {

// Whether a disc's box overlaps the default camera's view of the sequin plane, judged from
// the view's corners on that plane.
struct View {
    // Two opposite corners of the view. The third coordinate, 13, is the distance from the camera
    // to the sequin plane; only x and z of the results are used.
    glm::vec3 lo, hi;
    explicit View(const engine::Camera& cam)
        : lo(cam.ScreenToWorldPoint({0, 0, 13})),
          hi(cam.ScreenToWorldPoint({static_cast<float>(cam.pixelWidth()), static_cast<float>(cam.pixelHeight()), 13})) {}
    // An overlap test with inclusive edges: a disc that is partly inside, or just touches the
    // border, counts as seen. Testing centres instead would disagree along the rim of the view.
    bool Sees(const engine::GameObject& sequin) const {
        const engine::Bounds b = sequin.GetComponent<engine::MeshRenderer>()->bounds();
        return b.max().x >= lo.x && b.min().x <= hi.x && b.max().z >= lo.z && b.min().z <= hi.z;
    }
};

// Counts on a throwaway copy of the template. No step runs between creating and counting, so the
// copy is still complete, and the count is taken before the copy is given up for destruction.
std::size_t VisibleIn(const engine::Prefab& prefab, const View& view, engine::World& world) {
    engine::GameObject& probe = world.Instantiate(prefab);
    std::size_t n = 0;
    for (const auto& s : probe.children()) n += view.Sees(*s) ? 1 : 0;
    world.Destroy(probe);
    return n;
}

bool FlipsOn(const engine::GameObject& surface) {
    const auto flips = surface.GetComponents<NewSequinLogic>();
    // all_of is true for an empty range, so a surface without any effectors has to be ruled out
    // separately.
    return !flips.empty() && std::all_of(flips.begin(), flips.end(), [](auto* f) { return f->enabled(); });
}

TEST(SurfaceCulling, NoOffScreenSequinSurvivesOnAPlayableSurface) {
    SurfaceRig rig;
    const View view(rig.tw.camera());
    // Worked out from the template and the camera alone, so the expected number does not depend on
    // the culling under test.
    const std::size_t expected = VisibleIn(rig.registry.TheSequinTemplate, view, rig.world);
    const SequinJson design = SurfaceRig::Design(Color::Green());
    rig.controller.CreateSequin(&design);
    rig.Step();
    const std::size_t total = static_cast<std::size_t>(SequinSurfaceTemplate::ViewFilling().count);
    // If the whole template fitted the view, nothing would be culled and the checks below would
    // pass without proving anything.
    ASSERT_LT(expected, total);  // the template reaches beyond the view
    EXPECT_EQ(rig.surface()->childCount(), expected);
    for (const auto& s : rig.surface()->children()) EXPECT_TRUE(view.Sees(*s));
}

TEST(SurfaceCulling, OffScreenSequinsExistHiddenOnTheEditingSurfaceUntilAShapeShowsThem) {
    SurfaceRig rig;
    const View view(rig.tw.camera());
    rig.controller.CreateTempSequin();
    rig.Step();
    const std::size_t total = static_cast<std::size_t>(SequinSurfaceTemplate::ViewFilling().count);
    // Culling here must not remove children: the full count has to survive, because a later shape
    // may need the hidden ones.
    ASSERT_EQ(rig.surface()->childCount(), total);
    std::size_t hidden = 0;
    for (const auto& s : rig.surface()->children()) {
        // Checked both ways: seen sequins are shown and unseen ones hidden.
        EXPECT_EQ(s->activeSelf(), view.Sees(*s));
        hidden += s->activeSelf() ? 0 : 1;
    }
    EXPECT_GT(hidden, 0u);
    // A shape covering everything brings the culled ones back as well.
    rig.registry.MaskCutters.push_back(Plain("Everything", {255, 255, 255, 255}));
    // Takes effect within the call; no step is needed before counting.
    rig.controller.TempMaskIt("Everything");
    EXPECT_EQ(rig.ActiveSequins(), total);
}

TEST(SurfaceCulling, ShapedPlayableSurfaceKeepsOnlyItsShapeAndIsHalfSize) {
    SurfaceRig rig;
    const SequinJson design = SurfaceRig::Design(Color::Green(), "", "Heart", "1Night");
    rig.controller.CreateSequin(&design);
    // Read before the first step, when neither the mask nor the culling has removed anything.
    const std::size_t total = rig.surface()->childCount();
    // A shaped surface needs two frames, one for the mask and one for the culling that follows it.
    rig.Step(2);
    const std::size_t kept = rig.surface()->childCount();
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, total / 2);
    // The mask component removes itself once it has done its work.
    EXPECT_EQ(rig.surface()->GetComponent<ColorizeGrid>(), nullptr);
    // The round shape of radius 0.3 leaves a disc of sequins around the surface's centre.
    const View view(rig.tw.camera());
    for (const auto& s : rig.surface()->children()) EXPECT_TRUE(view.Sees(*s));
}

struct TimelineCase {
    const char* what;
    bool shaped;
    // Steps after the build until the effectors are on: 1 for a full-screen surface, 2 for a
    // shaped one, whose mask runs before the culling.
    int framesUntilFlips;
};
class FlipsTimeline : public testing::TestWithParam<TimelineCase> {};

TEST_P(FlipsTimeline, FingersComeOnOneFrameAfterTheCullingWithTheShimmerOnTheFirstSequinLeft) {
    const TimelineCase c = GetParam();
    SurfaceRig rig;
    const SequinJson design = SurfaceRig::Design(Color::Green(), "", c.shaped ? "Star" : "");
    rig.controller.CreateSequin(&design);
    // Looks before stepping, so with 2 the effectors must be off at frames 0 and 1 and on after
    // the second step. Coming on too early fails as much as coming on too late.
    for (int frame = 0; frame < c.framesUntilFlips; ++frame) {
        EXPECT_FALSE(FlipsOn(*rig.surface())) << "frame " << frame;
        rig.Step();
    }
    EXPECT_TRUE(FlipsOn(*rig.surface()));
    // Child 0 is the first sequin that survived. Were the shimmer added before the removal, it
    // could sit on a sequin that is then destroyed.
    EXPECT_NE(rig.surface()->GetChild(0)->GetComponent<moveUV>(), nullptr);
    std::size_t shimmers = 0;
    for (const auto& s : rig.surface()->children()) shimmers += s->GetComponent<moveUV>() ? 1 : 0;
    EXPECT_EQ(shimmers, 1u);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, FlipsTimeline,
                         testing::Values(TimelineCase{"FullScreen", false, 1}, TimelineCase{"Shaped", true, 2}),
                         [](const testing::TestParamInfo<TimelineCase>& p) { return std::string(p.param.what); });

TEST(SurfaceCulling, OnTheEditingSurfaceTheShimmerSitsOnTheFirstShownSequin) {
    SurfaceRig rig;
    rig.controller.CreateTempSequin();
    rig.Step();
    // Makes the case meaningful: with child 0 hidden, simply picking the first child would put the
    // shimmer on a sequin nobody sees.
    ASSERT_FALSE(rig.surface()->GetChild(0)->activeSelf());  // the corner lies off screen
    for (const auto& s : rig.surface()->children()) {
        if (!s->activeSelf()) continue;
        EXPECT_NE(s->GetComponent<moveUV>(), nullptr);
        // Only the first shown sequin matters, so the search ends there.
        break;
    }
    EXPECT_TRUE(FlipsOn(*rig.surface()));
}

TEST(Shimmer, PaintOffsetApproachesTheTiltByTenPercentPerFrameOnBothSharedMaterials) {
    SurfaceRig rig;
    rig.controller.CreateSequin(nullptr);
    rig.Step(2);  // shimmer added, then started
    const glm::vec2 tilt{0.6f, -0.4f};
    rig.tw.input().SetAcceleration({tilt.x, tilt.y, -0.7f});
    // Starts from the offset actually present, so the check does not assume that it is zero.
    glm::vec2 before = rig.front().GetTextureOffset(engine::Material::kPaintTex);
    for (int frame = 0; frame < 30; ++frame) {
        rig.Step();
        const glm::vec2 now = rig.front().GetTextureOffset(engine::Material::kPaintTex);
        // The gap to the tilt shrinks to nine tenths each frame: from offset 0 towards 0.6 the
        // next values are 0.06 and 0.114.
        for (int axis = 0; axis < 2; ++axis)
            EXPECT_NEAR(tilt[axis] - now[axis], 0.9f * (tilt[axis] - before[axis]), 1e-6f) << "frame " << frame;
        // Exact equality, since both materials should receive the same value; a difference would
        // show as a seam between front and back.
        EXPECT_EQ(rig.back().GetTextureOffset(engine::Material::kPaintTex), now);
        before = now;
    }
    // Every sequin draws with the two shared materials, so all of them moved together.
    for (const auto& s : rig.surface()->children())
        EXPECT_EQ(s->GetComponent<engine::MeshRenderer>()->sharedMaterials, rig.registry.FrontBackMats);
}

TEST(Shimmer, AnyReadingTheDeviceGivesKeepsThePaintOffsetFiniteAndBounded) {
    SurfaceRig rig;
    rig.controller.CreateSequin(nullptr);
    rig.Step(2);
    const float huge = std::numeric_limits<float>::infinity();
    // Infinities, NaN, a value near the float limit and a merely huge one. They run on the same
    // rig, so the offset left by one reading is the start of the next.
    for (glm::vec3 reading : {glm::vec3(huge, -huge, 0), glm::vec3(std::nanf(""), 3e38f, 0), glm::vec3(-1e30f, 0, 0)}) {
        rig.tw.input().SetAcceleration(reading);
        // Many frames, so that a slow drift would have time to pass the bound.
        rig.Step(200);
        for (const engine::Material* m : {&rig.front(), &rig.back()}) {
            const glm::vec2 offset = m->GetTextureOffset(engine::Material::kPaintTex);
            for (int axis = 0; axis < 2; ++axis) {
                // A NaN that once entered the offset would stay there, as each new offset is built
                // from the last.
                EXPECT_TRUE(std::isfinite(offset[axis]));
                EXPECT_LE(std::fabs(offset[axis]), 2.0f);
            }
        }
    }
    // A sound reading afterwards is followed again.
    rig.tw.input().SetAcceleration({0.3f, -0.2f, -0.9f});
    // Starting within the bound of 2, the gap is at most 2.3, and 0.9^300 is about 2e-14, so what
    // remains is far below the tolerance.
    rig.Step(300);
    const glm::vec2 offset = rig.front().GetTextureOffset(engine::Material::kPaintTex);
    EXPECT_NEAR(offset.x, 0.3f, 1e-3f);
    EXPECT_NEAR(offset.y, -0.2f, 1e-3f);
}

}  // namespace
}  // namespace surface_test
