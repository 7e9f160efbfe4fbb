// The surface template: the grid covers the default view, the root sits at the template's
// position with the base scale, and the flip components wait to be switched on.
#include "app/surface/EffectorVal.h"
#include "app/surface/SequinSurfaceTemplate.h"
#include "tests/app/surface/FlipRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using flip_test::FlipRig;

TEST(SequinSurfaceTemplate, DefaultGridCoversTheDefaultViewWithASmallMargin) {
    testing_support::TestWorld tw;
    engine::GameObject& surface = tw.world().Instantiate(SequinSurfaceTemplate::Default());
    const SequinGridLayout layout = SequinSurfaceTemplate::ViewFilling();
    ASSERT_EQ(surface.childCount(), static_cast<std::size_t>(layout.count));
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& s : surface.children()) {
        lo = glm::min(lo, s->transform().position());
        hi = glm::max(hi, s->transform().position());
    }
    // The view's corners on the sequin plane.
    const glm::vec3 viewLo = tw.camera().ScreenToWorldPoint({0, 0, 13});
    const glm::vec3 viewHi = tw.camera().ScreenToWorldPoint({540, 960, 13});
    const float pitch = layout.pitch;
    for (int axis : {0, 2}) {
        EXPECT_LT(lo[axis], viewLo[axis]) << axis;
        EXPECT_GT(hi[axis], viewHi[axis]) << axis;
        EXPECT_GT(lo[axis], viewLo[axis] - pitch) << axis;
        EXPECT_LT(hi[axis], viewHi[axis] + pitch) << axis;
    }
    EXPECT_EQ(lo.y, 0.0f);
    EXPECT_EQ(hi.y, 0.0f);
    // Even rows and columns: the first two sequins are one pitch apart along X.
    EXPECT_FLOAT_EQ(surface.GetChild(1)->transform().position().x - surface.GetChild(0)->transform().position().x,
                    pitch);
    EXPECT_GT(layout.count, 1000);
}

TEST(SequinSurfaceTemplate, RootAtTheTemplatePositionWithBaseScaleAndTenSleepingFingers) {
    FlipRig rig(SequinSurfaceTemplate::Make(SequinSurfaceTemplate::WithCount(1000), {0.5f, 0, -0.25f}));
    EXPECT_EQ(rig.sequinCount(), 1000u);
    EXPECT_EQ(rig.surface().parent(), nullptr);
    EXPECT_EQ(rig.surface().transform().localPosition(), glm::vec3(0.5f, 0, -0.25f));
    EXPECT_EQ(rig.surface().transform().localScale(), glm::vec3(1, 1, -1));
    const auto flips = rig.surface().GetComponents<NewSequinLogic>();
    ASSERT_EQ(flips.size(), 10u);
    for (std::size_t i = 0; i < flips.size(); ++i) {
        EXPECT_EQ(flips[i]->FingerID, static_cast<int>(i));
        EXPECT_FALSE(flips[i]->enabled());
        EXPECT_EQ(flips[i]->Effector, &rig.effector(static_cast<int>(i)));
        EXPECT_EQ(rig.effector(static_cast<int>(i)).GetComponent<EffectorVal>()->EffectorDistance, 1.0f);
    }
    // Switched off, a stroke turns nothing; switched on, the same stroke does.
    rig.tw.Step();
    rig.Stroke(0, {-2, 0, 0}, {2, 0, 0}, 10);
    EXPECT_EQ(rig.TurnedCount(), 0u);
    rig.Start();
    rig.Stroke(0, {-2, 0, 0}, {2, 0, 0}, 10);
    EXPECT_GT(rig.TurnedCount(), 0u);
}

TEST(SequinSurfaceTemplate, ComponentsBeyondTheEffectorsKeepNone) {
    FlipRig rig(SequinSurfaceTemplate::Make(SequinSurfaceTemplate::WithCount(10)), 3);
    const auto flips = rig.surface().GetComponents<NewSequinLogic>();
    EXPECT_NE(flips[2]->Effector, nullptr);
    EXPECT_EQ(flips[3]->Effector, nullptr);
}

}  // namespace
