// A paused app: strokes given meanwhile turn nothing, and a finger held across the pause jumps
// to where it is on resume instead of sweeping the way it went unseen.
#include "tests/app/surface/FlipRig.h"

#include <gtest/gtest.h>

namespace {

using engine::TouchPhase;
using flip_test::FlipRig;

TEST(FlipPause, StrokesWhilePausedTurnNothingAndAfterResumeTheyTurnAgain) {
    FlipRig rig(FlipRig::Placed({{2, 0, 0}, {3, 0, 0}}));
    rig.Start();
    rig.tw.world().ApplicationPause(true);
    rig.Stroke(0, {0.5f, 0, 0}, {4.5f, 0, 0}, 20);
    EXPECT_EQ(rig.TurnedCount(), 0u);
    rig.tw.world().ApplicationPause(false);
    rig.Stroke(0, {0.5f, 0, 0}, {4.5f, 0, 0}, 20);
    EXPECT_EQ(rig.TurnedCount(), 2u);
}

TEST(FlipPause, AFingerHeldAcrossThePauseJumpsOnResume) {
    FlipRig rig(FlipRig::Placed({{2, 0, 0}}));
    rig.Start();
    rig.Touch(0, TouchPhase::Began, {0.5f, 0, 0});
    rig.tw.Step();
    rig.tw.world().ApplicationPause(true);
    rig.Touch(0, TouchPhase::Moved, {4.5f, 0, 0});
    rig.tw.Step();
    rig.tw.world().ApplicationPause(false);
    // Held still where it went during the pause, then a small move on: nothing lies between.
    rig.Touch(0, TouchPhase::Moved, {4.5f, 0, 0});
    rig.tw.Step();
    rig.Touch(0, TouchPhase::Moved, {4.8f, 0, 0});
    rig.tw.Step();
    EXPECT_EQ(rig.angle(0), 0.0f);
    EXPECT_NEAR(rig.effector(0).transform().position().x, 4.8f, 1e-3f);
}

}  // namespace
