// Typed events and the input model.
#include "engine/core/Event.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

// Drives an event and an input model through small scripts and checks what a caller sees after
// each invoke or frame. Input is queued first and becomes visible only at BeginFrame, which also
// ages the touches already known, so the number of BeginFrame calls is part of each expectation.
TEST(Event, InvokesInOrderAndDefersChangesMadeDuringInvoke) {
    Event<int> ev;
    std::vector<int> seen;
    ListenerId second = 0;
    ev.AddListener([&](int v) {
        seen.push_back(v);
        // The id is captured by reference because the second listener is registered later. On the
        // next invoke the id is already gone, and removing it again must do no harm.
        ev.RemoveListener(second);  // takes effect after this invoke
        ev.AddListener([&](int w) { seen.push_back(100 + w); });
    });
    second = ev.AddListener([&](int v) { seen.push_back(10 + v); });
    ev.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1}));  // second was removed before its turn
    seen.clear();
    ev.Invoke(2);
    // Only the listener added during the first invoke answers with 102; the one added during this
    // invoke has to wait for the next.
    EXPECT_EQ(seen, (std::vector<int>{2, 102}));
    ev.RemoveAllListeners();
    seen.clear();
    ev.Invoke(3);
    EXPECT_TRUE(seen.empty());
}

TEST(Input, TouchPhasesAcrossFrames) {
    Input in;
    in.QueueTouch(0, TouchPhase::Began, {10, 10});
    in.QueueTouch(0, TouchPhase::Ended, {10, 10});  // same batch: seen in two frames
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(in.pointer().downThisFrame);
    // One finger shows one phase per frame, so the queued end is held back until here; merging the
    // two would hide a quick tap.
    in.BeginFrame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(in.pointer().upThisFrame);
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0u);
    EXPECT_FALSE(in.pointer().held);
}

TEST(Input, UnmovedTouchIsStationaryAndMovesCarryDelta) {
    Input in;
    in.QueueTouch(3, TouchPhase::Began, {0, 0});
    in.BeginFrame();
    in.BeginFrame();
    // With nothing queued for a finger that is down, BeginFrame turns Began into Stationary.
    EXPECT_EQ(in.FindTouch(3)->phase, TouchPhase::Stationary);
    in.QueueTouch(3, TouchPhase::Moved, {5, 2});
    in.BeginFrame();
    EXPECT_EQ(in.FindTouch(3)->phase, TouchPhase::Moved);
    EXPECT_EQ(in.FindTouch(3)->deltaPosition, glm::vec2(5, 2));
    EXPECT_TRUE(in.pointer().held);
    EXPECT_EQ(in.pointer().position, glm::vec2(5, 2));
}

TEST(Input, SeveralFingersAndTheBackKey) {
    Input in;
    in.QueueTouch(0, TouchPhase::Began, {1, 1});
    in.QueueTouch(1, TouchPhase::Began, {2, 2});
    in.QueueBackKey();
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 2u);
    EXPECT_TRUE(in.backKeyDown());
    // With two fingers down, the pointer follows the one that began first.
    EXPECT_EQ(in.pointer().position, glm::vec2(1, 1));
    in.BeginFrame();
    EXPECT_FALSE(in.backKeyDown());
}
