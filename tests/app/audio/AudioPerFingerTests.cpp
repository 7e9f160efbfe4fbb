// The rustle while a finger object moves during play.
#include "app/audio/AudioPerFinger.h"
#include "engine/core/Transform.h"
#include "tests/app/audio/AudioRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace audio_tests {
namespace {

// Moves two finger objects frame by frame and listens for the "SequinMotion" loop that
// AudioPerFinger starts and stops through the player. The component sits on the parent object and
// takes the children as its fingers, so the children are created and placed before it is added. It
// compares each finger with its position in the frame before, which makes the step per frame, not
// the distance covered, the quantity that the tests vary. Play is switched by the rig's inGame
// flag, which the model reads through a callback.
class RustleTest : public testing::Test {
protected:
    RustleTest() {
        engine::GameObject& fingers = rig.tw.world().CreateObject("Fingers");
        first = &rig.tw.world().CreateObject("Effector 0", &fingers);
        second = &rig.tw.world().CreateObject("Effector 1", &fingers);
        second->transform().SetPosition({3, 0, 2});
        rustle = &fingers.AddComponent<AudioPerFinger>();
        rig.inGame = true;
    }

    bool Rustling() {
        const auto voices = rig.voicesOf("SequinMotion");
        // A voice that exists but is paused does not count as rustling.
        return std::any_of(voices.begin(), voices.end(), [](const auto& v) { return !v.paused; });
    }
    // Moves a finger by `step` along x, then runs the frame.
    void MoveAndStep(engine::GameObject& finger, float step) {
        finger.transform().SetPosition(finger.transform().position() + glm::vec3(step, 0, 0));
        rig.tw.Step();
    }

    audio_rig::AudioRig rig;
    AudioAssistant& player = rig.MakePlayer();
    engine::GameObject* first = nullptr;
    engine::GameObject* second = nullptr;
    AudioPerFinger* rustle = nullptr;
};

TEST_F(RustleTest, TakesItsChildrenWhereTheyAre) {
    ASSERT_EQ(rustle->FingersTrans.size(), 2u);
    EXPECT_EQ(rustle->FingersTrans[1].get(), second);
    // Read without stepping a frame: the start positions are taken as the component is added, so
    // the first frame sees no jump from the origin.
    EXPECT_EQ(rustle->lastPosition[1], glm::vec3(3, 0, 2));
}

TEST_F(RustleTest, StartsInTheFrameAFingerMovesPastTheThresholdAndStopsOnTheSecondStillFrame) {
    rig.tw.Step();
    EXPECT_FALSE(Rustling());
    MoveAndStep(*second, 0.05f);
    EXPECT_TRUE(Rustling()) << "same frame";
    EXPECT_EQ(player.CurrentLoop, "SequinMotion");
    // One still frame is tolerated, so a short hesitation does not cut the sound; the next one
    // stops the loop and clears CurrentLoop.
    rig.tw.Step();
    EXPECT_TRUE(Rustling()) << "first still frame";
    rig.tw.Step();
    EXPECT_FALSE(Rustling()) << "second still frame";
    EXPECT_EQ(player.CurrentLoop, "");
}

TEST_F(RustleTest, KeepsOneLoopGoingWhileTheFingerKeepsMoving) {
    for (int i = 0; i < 90; ++i) MoveAndStep(*first, 0.05f);
    ASSERT_EQ(rig.voicesOf("SequinMotion").size(), 1u);
    // The loop starts in the first of the 90 frames, leaving 89 steps, about 1.48 s. That is short
    // of the clip's 2 s, so the position has not wrapped and can be compared directly.
    EXPECT_NEAR(rig.voicesOf("SequinMotion")[0].position, 89 * engine::kFixedStep, 1e-6) << "never restarted";
}

TEST_F(RustleTest, SlowFingersNeverRustle) {
    // At 0.029 a frame the finger covers 1.74 units in 60 frames and stays silent, so movement is
    // not summed up over frames. The negative step checks the other direction.
    for (const float step : {0.02f, 0.029f, -0.02f}) {
        for (int i = 0; i < 60; ++i) MoveAndStep(*first, step);
        EXPECT_FALSE(Rustling()) << step;
    }
}

TEST_F(RustleTest, AFingerPutDownAndLiftedWithoutMovingNeverRustles) {
    // Stands for a lifted finger, about 100 units from the surface: going there or back is a huge
    // step in one frame, yet it is no stroke.
    const glm::vec3 parked{0, 0, 100};
    first->transform().SetPosition(parked);
    rig.tw.Step(3);
    for (const glm::vec3 at : {glm::vec3(6.7f, 0, 0.4f), glm::vec3(-4, 0, -7), glm::vec3(4, 0, 7.5f)}) {
        first->transform().SetPosition(at);
        rig.tw.Step();
        EXPECT_FALSE(Rustling()) << "put down at " << at.x << "," << at.z;
        rig.tw.Step(2);
        EXPECT_FALSE(Rustling());
        first->transform().SetPosition(parked);
        rig.tw.Step();
        EXPECT_FALSE(Rustling()) << "lifted from " << at.x << "," << at.z;
    }
    // The landing gets a frame of its own, so the stroke after it is measured between two points
    // on the surface. Its 2.0 units do rustle: large steps as such are not ignored.
    first->transform().SetPosition({6.7f, 0, 0.4f});
    rig.tw.Step();
    MoveAndStep(*first, 2.0f);
    EXPECT_TRUE(Rustling()) << "a fast stroke after the finger came down";
}

TEST_F(RustleTest, OutsidePlayNothingRustlesNorAfterPlayStarts) {
    rig.inGame = false;
    // Positions must be followed outside play as well: otherwise the first frame of play would see
    // these 5 units as one step and rustle.
    for (int i = 0; i < 10; ++i) MoveAndStep(*first, 0.5f);
    EXPECT_FALSE(Rustling());
    rig.inGame = true;
    rig.tw.Step();
    EXPECT_FALSE(Rustling()) << "the first frame of play compares with the frame before";
    MoveAndStep(*first, 0.5f);
    EXPECT_TRUE(Rustling());
}

TEST_F(RustleTest, AFingerDestroyedIsLeftOut) {
    rig.tw.world().Destroy(*first);
    rig.tw.Step(3);
    MoveAndStep(*second, 0.05f);
    EXPECT_TRUE(Rustling());
}

}  // namespace
}  // namespace audio_tests
