// One rotation pass with hand-placed effectors: reach, targets, direction and the angle read
// back, for the plain scan and the grid alike.
#include "tests/app/surface/FlipRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using flip_test::FlipRig;
using Scan = NewSequinLogic::Scan;

// The names become test name suffixes, so they must be unique and made of letters, digits or
// underscores.
std::string ScanName(const ::testing::TestParamInfo<Scan>& info) {
    return info.param == Scan::Plain ? "Plain" : "Indexed";
}

class TransformChangerTest : public ::testing::TestWithParam<Scan> {};

// Runs one pass directly, without stepping a frame. Position and direction are set first because
// the pass works from them; updown is 1 for rightward, 2 for leftward and 0 for no direction.
void PassAt(FlipRig& rig, glm::vec3 effector, int updown) {
    rig.effector(0).transform().SetPosition(effector);
    rig.flip(0).updown = updown;
    rig.flip(0).TransformChanger();
}

TEST_P(TransformChangerTest, ReachCountsItsOwnDistanceOnAllThreeAxes) {
    // Effector at (2, 0, 0) with reach 1; at x = 2 every target is -80°.
    const float hair = std::nextafter(1.0f, 2.0f);
    // hair is the next float above 1, so the first three sequins lie exactly at the reach and must
    // turn, while the last two lie just past it and must stay at 0. This pins the limit as
    // inclusive, in height as well as in depth.
    FlipRig rig(FlipRig::Placed({{2, 0, 1}, {2, 0, -1}, {2, 1, 0}, {2, 0, hair}, {2, -hair, 0}}), 1, GetParam());
    rig.Start();
    ASSERT_EQ(rig.flip(0).EffectorDistance, 1.0f);
    PassAt(rig, {2, 0, 0}, 1);
    const float expected[] = {-80, -80, -80, 0, 0};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(rig.angle(i), expected[i]) << "sequin " << i;
}

struct PassStep {
    float effectorX;
    int updown;
    float angle;  // expected afterwards
};
struct TargetCase {
    const char* name;
    float sequinX;
    float preset;
    std::vector<PassStep> steps;
};

// Between the ends the target is -80 - 85 * offset, with offset = effector x - sequin x. For a
// sequin at 2, an effector at 1.5 gives -80 + 42.5 = -37.5, and one at 2.75 gives -80 - 63.75 =
// -143.75. Direction 1 may only lower the angle and 2 may only raise it, which is why going back
// to 1.5 with direction 1 leaves -80.
TEST_P(TransformChangerTest, TargetsFollowTheOffsetInTheStrokeDirectionOnly) {
    const TargetCase cases[] = {
        // x - 1 gives +5 (no change from 0), x gives -80, x + 1 gives -165; only downwards.
        {"rightward descends", 2, 0,
         {{1, 1, 0}, {1.5f, 1, -37.5f}, {2, 1, -80}, {1.5f, 1, -80}, {2.5f, 1, -122.5f}, {3, 1, -165},
          {3.5f, 1, -165}}},
        {"leftward restores", 2, -165, {{3, 2, -165}, {2.5f, 2, -122.5f}, {2, 2, -80}, {1, 2, 5}, {1, 1, 5}, {3, 1, -165}}},
        {"rightward leaves the end angle", 2, -165, {{1, 1, -165}, {2, 1, -165}, {3, 1, -165}}},
        {"no direction, no turn", 2, 0, {{2, 0, 0}, {3, 0, 0}, {1, 0, 0}}},
        // With both x negative the offset's sign flips: the end angle comes at once.
        {"negative side", -2, 0, {{-3, 1, -165}, {-1, 2, 5}}},
        // 200° reads as -160°: a -143.75° target is above it, -165° below.
        {"stored 200 degrees", 2, 200, {{2.75f, 1, -160}, {2.75f, 2, -143.75f}, {3, 1, -165}}},
    };
    // Each case gets a fresh rig, but its steps share one: every step starts from the angle the
    // step before it left, so their order matters.
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        FlipRig rig(FlipRig::Placed({{c.sequinX, 0, 0}}), 1, GetParam());
        rig.Start();
        rig.SetAngle(0, c.preset);
        for (const PassStep& s : c.steps) {
            PassAt(rig, {s.effectorX, 0, 0}, s.updown);
            EXPECT_EQ(rig.angle(0), s.angle) << "effector x " << s.effectorX << ", updown " << s.updown;
        }
    }
}

// The preset tilt about x and y must be gone after the pass. The transform reads -80 back as 280,
// while RotationVector keeps the signed value.
TEST_P(TransformChangerTest, RotationsAreWrittenAsPureTurnsAboutZ) {
    FlipRig rig(FlipRig::Placed({{2, 0, 0}}), 1, GetParam());
    rig.Start();
    rig.sequin(0).SetEulerAngles({30, 40, 0});
    PassAt(rig, {2, 0, 0}, 1);
    EXPECT_EQ(rig.sequin(0).eulerAngles(), glm::vec3(0, 0, 280));
    EXPECT_EQ(rig.flip(0).RotationVector, glm::vec3(0, 0, -80));
}

// Both scans are held to the same exact angles, so a change to one must not shift the other's
// results.
INSTANTIATE_TEST_SUITE_P(BothScans, TransformChangerTest, ::testing::Values(Scan::Plain, Scan::Indexed), ScanName);

// Readings above 180 lose a full turn, as in 195 - 360 = -165; 180 itself stays positive.
TEST(FlipMaths, CorrectAngleMapsEulerReadingsIntoPlusMinus180) {
    const std::pair<float, float> cases[] = {{0, 0}, {5, 5}, {180, 180}, {195, -165}, {200, -160}, {359.5f, -0.5f}};
    for (auto [in, out] : cases) EXPECT_EQ(NewSequinLogic::CorrectAngle(in), out) << in;
}

// An input of 2 lies one and a half ranges from the start: 5 + 1.5 * (-170) = -250.
TEST(FlipMaths, RemapAndLerpDoNotClamp) {
    EXPECT_EQ(NewSequinLogic::Remap(-1, -1, 1, 5, -165), 5.0f);
    EXPECT_EQ(NewSequinLogic::Remap(0, -1, 1, 5, -165), -80.0f);
    EXPECT_EQ(NewSequinLogic::Remap(2, -1, 1, 5, -165), -250.0f);
    EXPECT_EQ(NewSequinLogic::Lerp({0, 0, 0}, {2, 4, 8}, 1.5f), glm::vec3(3, 6, 12));
}

}  // namespace
