// The frame step driven through the engine's input: direction, jumps, strokes, several fingers
// and the guards for a broken template.
#include "app/surface/EffectorVal.h"
#include "app/surface/SequinSurfaceTemplate.h"
#include "tests/app/surface/FlipRig.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

using engine::TouchPhase;
using flip_test::FlipRig;
using Scan = NewSequinLogic::Scan;

// Plays touch strokes over sequins placed at known world positions and checks the angles, the
// effector positions and the direction state that result. Each test builds a FlipRig, calls
// Start() so the flip components are on, then feeds touches and steps frames, because a queued
// touch takes effect only in a step. An effector lies at the point below until its finger first
// touches, and afterwards rests where the finger lifted. The strokes are sized against a reach of
// 1: a sequin at x = 2 is affected between x = 1 and x = 3.
constexpr glm::vec3 kParked{0, 0, 100};

// The direction is taken from the effector's position at the start of the frame, before the held
// touch pulls it back to the origin. An offset of exactly 0.03 either way counts as standing
// still. Beyond that, updown becomes 1 for rightward and 2 for leftward.
TEST(FlipFrameStep, DirectionThresholdIsStrictBothWays) {
    // The effector is put dx to the right of where the frame's top last saw it; the held touch
    // then sweeps it back over a sequin at x = 0.5 (target about -40°).
    struct Case {
        float dx;
        int updown;
    };
    const Case cases[] = {{0.03f, 0}, {0.0301f, 1}, {-0.03f, 0}, {-0.0301f, 2}, {0, 0}};
    for (Scan scan : {Scan::Plain, Scan::Indexed}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "dx " << c.dx << (scan == Scan::Plain ? " plain" : " indexed"));
            FlipRig rig(FlipRig::Placed({{0.5f, 0, 0}}), 1, scan);
            rig.Start();
            // The target of about -40° must be reachable in the direction tested: down from 0 for
            // a rightward stroke, up from -165 for a leftward one. Starting at 0, a leftward
            // stroke would have nothing to turn up.
            const float preset = c.dx < 0 ? -165.0f : 0.0f;  // leftward strokes need room to turn up
            rig.SetAngle(0, preset);
            rig.Touch(0, TouchPhase::Began, {0, 0, 0});
            rig.tw.Step(2);  // the jump, then a still frame
            // The jump from the parking place to the finger is a long move, yet it must leave the
            // sequin alone. Otherwise the last check would measure the jump and not the offset.
            ASSERT_EQ(rig.angle(0), preset);
            // Sets the baseline by hand, so that dx alone decides the direction in the next step.
            rig.flip(0).lastPosition = {0, 0, 0};
            rig.effector(0).transform().SetPosition({c.dx, 0, 0});
            rig.tw.Step();
            EXPECT_EQ(rig.flip(0).updown, c.updown);
            if (c.updown == 0) EXPECT_EQ(rig.angle(0), preset);
            else EXPECT_NE(rig.angle(0), preset);
        }
    }
}

// A tap leaves the sequins alone whether its two events arrive in separate frames or in one, while
// a stroke turns some. In each case the effector stays at the last touch point instead of going
// back to its parking place.
TEST(FlipFrameStep, TouchThatDoesNotMoveTurnsNothingAndTheEffectorRestsWhereItLifted) {
    struct Case {
        const char* name;
        int moves;
        bool sameBatch;  // began and ended queued before one step
        bool turns;
    };
    const Case cases[] = {{"tap", 0, false, false}, {"tap in one batch", 0, true, false}, {"stroke", 6, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlipRig rig(SequinSurfaceTemplate::Default());
        rig.Start();
        // Without moves the end equals the start, so the distance check below also holds the taps
        // to their touch point.
        const glm::vec3 from{1, 0, 1}, to = c.moves ? glm::vec3{2.5f, 0, 1} : from;
        if (c.sameBatch) {
            rig.Touch(0, TouchPhase::Began, from);
            rig.Touch(0, TouchPhase::Ended, from);
            rig.tw.Step(2);
        } else {
            rig.Stroke(0, from, to, c.moves);
        }
        EXPECT_EQ(rig.TurnedCount() > 0, c.turns);
        EXPECT_LT(glm::distance(rig.effector(0).transform().position(), to), 1e-4f);
        EXPECT_FALSE(rig.flip(0).Ignored);
    }
}

// The angle is sampled after every frame of a stroke that enters and leaves the sequin's reach. It
// may only fall, must be seen part of the way, and must not drift once the finger is gone.
TEST(FlipFrameStep, RightwardStrokeTurnsASequinDownMonotonicallyAndItStaysTurned) {
    FlipRig rig(FlipRig::Placed({{2, 0, 0}}));
    rig.Start();
    std::vector<float> seen;
    rig.Stroke(0, {0.5f, 0, 0}, {3.9f, 0, 0}, 20, [&] { seen.push_back(rig.angle(0)); });
    ASSERT_FALSE(seen.empty());
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i], seen[i - 1]) << "frame " << i;
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float a) { return a < -30 && a > -130; }))
        << "the turn is gradual";
    // The last sub-step within reach lies within one sub-step of x + 1.
    EXPECT_LE(seen.back(), -163.0f);
    const float rest = seen.back();
    rig.tw.Step(30);
    EXPECT_EQ(rig.angle(0), rest);
}

TEST(FlipFrameStep, LeftwardStrokeRestoresTurnedSequinsARightwardOneLeavesThem) {
    struct Case {
        const char* name;
        float fromX, toX;
        float atLeast, atMost;  // final angle of every sequin
    };
    // Both strokes cover the whole reach of all three sequins, which runs from 1.5 - 1 = 0.5 to
    // 2.5 + 1 = 3.5. The rightward case expects exactly -165, because sequins already turned down
    // have to stay untouched.
    const Case cases[] = {{"leftward", 3.9f, 0.2f, 3.5f, 5.0f}, {"rightward", 0.2f, 3.9f, -165.0f, -165.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlipRig rig(FlipRig::Placed({{1.5f, 0, 0}, {2, 0, 0}, {2.5f, 0, 0}}));
        rig.Start();
        for (std::size_t i = 0; i < 3; ++i) rig.SetAngle(i, -165);
        std::vector<float> previous(3, -165.0f);
        rig.Stroke(0, {c.fromX, 0, 0}, {c.toX, 0, 0}, 24, [&] {
            for (std::size_t i = 0; i < 3; ++i) {
                // Compares with the frame before, so a brief dip is caught even if the final angle
                // is right.
                EXPECT_GE(rig.angle(i), previous[i]);
                previous[i] = rig.angle(i);
            }
        });
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_GE(rig.angle(i), c.atLeast) << i;
            EXPECT_LE(rig.angle(i), c.atMost) << i;
        }
    }
}

// The fingers move along z = 4 and z = -4. With a reach of 1 they touch nothing between -2 and 2,
// so that band shows whether one finger's turn leaks towards the other.
TEST(FlipFrameStep, TwoFingersTurnTwoAreasInTheSameFrame) {
    FlipRig rig(SequinSurfaceTemplate::Default());
    rig.Start();
    auto turnedIn = [&](float zMin, float zMax) {
        int n = 0;
        for (std::size_t i = 0; i < rig.sequinCount(); ++i) {
            const float z = rig.sequin(i).position().z;
            n += z > zMin && z < zMax && rig.angle(i) != 0.0f;
        }
        return n;
    };
    const glm::vec3 from{-3, 0, 0}, to{3, 0, 0}, top{0, 0, 4}, bottom{0, 0, -4};
    rig.Touch(0, TouchPhase::Began, from + top);
    rig.Touch(5, TouchPhase::Began, from + bottom);
    rig.tw.Step();
    int firstTop = -1, firstBottom = -1;
    for (int i = 1; i <= 12; ++i) {
        const glm::vec3 at = from + (to - from) * (static_cast<float>(i) / 12.0f);
        rig.Touch(0, TouchPhase::Moved, at + top);
        rig.Touch(5, TouchPhase::Moved, at + bottom);
        rig.tw.Step();
        // Keeps only the first sample at which a sequin in the band has turned. Equal numbers for
        // both bands mean that neither finger waits for the other.
        if (firstTop < 0 && turnedIn(2, 6) > 0) firstTop = i;
        if (firstBottom < 0 && turnedIn(-6, -2) > 0) firstBottom = i;
    }
    EXPECT_GT(firstTop, 0);
    EXPECT_EQ(firstTop, firstBottom);
    EXPECT_EQ(turnedIn(-2, 2), 0);
}

TEST(FlipFrameStep, EachFingerMovesOnlyItsOwnEffectorAndUnknownFingersAreIgnored) {
    FlipRig rig(SequinSurfaceTemplate::Default());
    rig.Start();
    // No component has FingerID 42, so the stroke must move no effector at all.
    rig.Stroke(42, {-2, 0, 0}, {2, 0, 0}, 10);
    EXPECT_EQ(rig.TurnedCount(), 0u);
    for (int f = 0; f < SequinSurfaceTemplate::kFingers; ++f) EXPECT_EQ(rig.effector(f).transform().position(), kParked);

    rig.Stroke(7, {-2, 0, 0}, {2, 0, 0}, 10);
    EXPECT_GT(rig.TurnedCount(), 0u);
    for (int f = 0; f < SequinSurfaceTemplate::kFingers; ++f) {
        const glm::vec3 p = rig.effector(f).transform().position();
        if (f == 7) EXPECT_LT(glm::distance(p, glm::vec3(2, 0, 0)), 1e-4f);
        else EXPECT_EQ(p, kParked) << "effector " << f;
    }
}

TEST(FlipFrameStep, SequinReplacedWithinOneFrameTurnsAndTheGoneOneIsForgotten) {
    // One sequin goes and another comes in the same frame, so the count of children stays.
    for (Scan scan : {Scan::Plain, Scan::Indexed}) {
        SCOPED_TRACE(scan == Scan::Plain ? "plain" : "indexed");
        FlipRig rig(FlipRig::Placed({{-2, 0, 0}, {2, 0, 0}}), 1, scan);
        rig.Start();
        // Ends at x = -0.5, so its reach stops at 0.5 and the sequin at x = 2 is still unturned
        // when it is replaced.
        rig.Stroke(0, {-3.9f, 0, 0}, {-0.5f, 0, 0}, 12);  // the lists and the grid are taken
        ASSERT_NE(rig.angle(0), 0.0f);
        rig.tw.world().Destroy(*rig.surface().GetChild(1));
        // The new sequin lies 2 units from the old one's place, beyond the reach of a stroke along
        // z = 0. The stroke along z = 2 can therefore turn it only if its own position is known.
        rig.tw.world().CreateObject("Sequin", &rig.surface()).transform().SetPosition({2, 0, 2});
        rig.tw.Step();
        ASSERT_EQ(rig.sequinCount(), 2u);
        rig.Stroke(0, {0.5f, 0, 2}, {3.9f, 0, 2}, 12);
        EXPECT_LE(rig.angle(1), -163.0f) << "the new sequin turns";
    }
}

TEST(FlipFrameStep, ComponentWithoutEffectorWarnsAndNeverSteps) {
    // The capture has to exist before Start(), since the warning is written when the components
    // start.
    testing_support::LogCapture log;
    FlipRig rig(FlipRig::Placed({{-2, 0, 0}, {2, 0, 0}}, 2), 1);  // finger 1 gets no effector
    rig.Start();
    const std::string warning =
        "warning: Please assign an effector to the effector Value, to create an effector go to: Mesh Deformer -> "
        "createEffector";
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), warning), 1);
    rig.Stroke(1, {1, 0, 0}, {3, 0, 0}, 8);
    EXPECT_EQ(rig.angle(1), 0.0f);
    // Both positions still at zero show that the frame step did not run for this finger, not
    // merely that it turned nothing.
    EXPECT_EQ(rig.flip(1).cursorPositionM, glm::vec3(0));
    EXPECT_EQ(rig.flip(1).lastPosition, glm::vec3(0));
    rig.Stroke(0, {-3, 0, 0}, {-1, 0, 0}, 8);  // the other finger works
    EXPECT_NE(rig.angle(0), 0.0f);
}

TEST(FlipFrameStep, EffectorWithoutReachComponentLeavesItsFingerIdle) {
    testing_support::LogCapture log;
    FlipRig rig(FlipRig::Placed({{2, 0, 0}}));
    rig.Start();
    engine::GameObject& bare = rig.tw.world().CreateObject("Bare effector");
    // This component joins a surface that is already running. The step below lets it start, and
    // only then is its message in the log.
    auto& flip = rig.surface().AddComponent<NewSequinLogic>();
    flip.FingerID = 3;
    flip.Effector = &bare;
    rig.tw.Step();
    EXPECT_TRUE(log.Contains("has no EffectorVal"));
    rig.Stroke(3, {1, 0, 0}, {3, 0, 0}, 8);
    EXPECT_EQ(rig.angle(0), 0.0f);
    // The stroke ran from x = 1 to x = 3, so an effector still at the origin never followed the
    // finger.
    EXPECT_EQ(bare.transform().position(), glm::vec3(0));
}

}  // namespace
