// Resumable routines: when each kind of wait resumes, nesting, stopping, failures.
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Runs small coroutines on a host component and checks in which frame each of their steps happens.
// Every step notes its name with the current frame number, so "next@1" means that it ran in frame
// 1, and comparing the whole log checks order and timing together. StartRoutine runs a routine at
// once up to its first wait, hence the entries at frame 0; after that Step resumes those whose
// wait is over. The later tests stop routines at awkward moments and check who still runs and
// whose frames must stay alive.
struct Host : Component {
    std::vector<std::string> log;
    void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(world().frameCount())); }
};

class RoutineTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw;
    // Initialised from tw, so it has to be declared after it. The reference is valid only as long
    // as the object is not destroyed.
    Host& host = tw.world().CreateObject("host").AddComponent<Host>();
};

Routine WaitsNextFrame(Host& h) {
    h.Note("begin");
    co_await Wait::NextFrame();
    h.Note("next");
    co_await Wait::NextFrame();
    h.Note("end");
}

Routine WaitsSeconds(Host& h, double s) {
    co_await Wait::Seconds(s);
    h.Note("after");
}

Routine WaitsEndOfFrame(Host& h) {
    co_await Wait::EndOfFrame();
    h.Note("eof");
    // Awaited while the end-of-frame pass is running, so it must wait for the pass of the next
    // frame and not be picked up again by this one.
    co_await Wait::EndOfFrame();
    h.Note("eof2");
}

Routine Child(Host& h) {
    h.Note("child-begin");
    co_await Wait::NextFrame();
    h.Note("child-end");
}

Routine Parent(Host& h) {
    h.Note("parent-begin");
    // Awaiting a Routine starts it on the spot as a child of this one; this body goes on when the
    // child ends.
    co_await Child(h);
    h.Note("parent-end");
}

Routine Instant(Host& h) {
    h.Note("instant");
    // With no wait in the body, this statement is what makes the function a coroutine.
    co_return;
}

Routine ParentOfInstant(Host& h) {
    co_await Instant(h);
    h.Note("parent-continues");
}

Routine Throws(Host& h) {
    h.Note("before");
    co_await Wait::NextFrame();
    throw std::runtime_error("boom");
}

}  // namespace

TEST_F(RoutineTest, StartRunsToFirstWaitThenNextFrameResumesOncePerFrame) {
    host.StartRoutine(WaitsNextFrame(host));
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin@0"}));
    tw.Step(3);
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin@0", "next@1", "end@2"}));
}

TEST_F(RoutineTest, SecondsWaitCountsGameTime) {
    struct Case { double seconds; int expectFrame; };
    // A step is 1/60 of a second, so 0.1 seconds ends in frame 6 and 1.0 in frame 60. A wait of
    // zero still gives up the current frame and resumes in frame 1.
    for (Case c : {Case{0.0, 1}, Case{1.0, 60}, Case{0.5, 30}, Case{0.1, 6}}) {
        testing_support::TestWorld w;
        auto& h = w.world().CreateObject("h").AddComponent<Host>();
        h.StartRoutine(WaitsSeconds(h, c.seconds));
        // Stops one frame short to show that the wait does not end early; the single step after it
        // must then end it.
        w.Step(c.expectFrame - 1);
        EXPECT_TRUE(h.log.empty()) << c.seconds;
        w.Step();
        EXPECT_EQ(h.log, (std::vector<std::string>{"after@" + std::to_string(c.expectFrame)})) << c.seconds;
    }
}

TEST_F(RoutineTest, GameSecondsStretchWithTimeScaleButRealSecondsDoNot) {
    // At half speed each frame adds 1/120 of a game second, so one game second takes 120 frames
    // while a real second still takes 60.
    tw.world().SetTimeScale(0.5f);
    host.StartRoutine(WaitsSeconds(host, 1.0));
    struct RealHost {
        // What a static function is given as parameters is kept in the coroutine's frame. The
        // captures of a lambda would stay in the lambda object and could be gone by the time the
        // routine resumes.
        static Routine Run(Host& h) {
            co_await Wait::RealSeconds(1.0);
            h.Note("real");
        }
    };
    host.StartRoutine(RealHost::Run(host));
    tw.Step(60);
    EXPECT_EQ(host.log, (std::vector<std::string>{"real@60"}));
    tw.Step(60);
    EXPECT_EQ(host.log.back(), "after@120");
}

TEST_F(RoutineTest, EndOfFrameResumesAfterRenderOfTheSameFrame) {
    std::vector<std::string> order;
    tw.world().SetRenderCallback([&](World&) { order.push_back("render"); });
    struct Starter : Component {
        Host* h = nullptr;
        Starter() : Component(kUpdate) {}
        void Update() override {
            // Starts the routine from inside the update of frame 1, so its wait must be met at the
            // end of that same frame. The pointer is cleared so that frame 2 does not start a
            // second one.
            if (h) h->StartRoutine(WaitsEndOfFrame(*h));
            h = nullptr;
        }
    };
    tw.world().CreateObject("s").AddComponent<Starter>().h = &host;
    tw.Step();
    EXPECT_EQ(host.log, (std::vector<std::string>{"eof@1"}));
    tw.Step();
    EXPECT_EQ(host.log, (std::vector<std::string>{"eof@1", "eof2@2"}));
}

TEST_F(RoutineTest, ConditionWaitResumesInTheFirstFrameItHolds) {
    bool flag = false;
    struct R {
        static Routine Run(Host& h, bool& f) {
            // The condition reads the flag by reference each time it is tested, so the flag has to
            // outlive the routine.
            co_await Wait::Until([&f] { return f; });
            h.Note("cond");
        }
    };
    host.StartRoutine(R::Run(host, flag));
    tw.Step(5);
    EXPECT_TRUE(host.log.empty());
    flag = true;
    tw.Step();
    EXPECT_EQ(host.log, (std::vector<std::string>{"cond@6"}));
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndParentGoesOnWhenItEnds) {
    host.StartRoutine(Parent(host));
    EXPECT_EQ(host.log, (std::vector<std::string>{"parent-begin@0", "child-begin@0"}));
    tw.Step();
    EXPECT_EQ(host.log, (std::vector<std::string>{"parent-begin@0", "child-begin@0", "child-end@1", "parent-end@1"}));
}

TEST_F(RoutineTest, AwaitingAnInstantRoutineDoesNotSuspend) {
    auto h = host.StartRoutine(ParentOfInstant(host));
    // Both notes carry frame 0 before any step: a child that ends without waiting hands control
    // straight back to its parent.
    EXPECT_EQ(host.log, (std::vector<std::string>{"instant@0", "parent-continues@0"}));
    EXPECT_TRUE(h.IsDone());
}

TEST_F(RoutineTest, AwaitingAHandleWaitsForThatRoutine) {
    RoutineHandle child = host.StartRoutine(Child(host));
    struct R {
        static Routine Run(Host& h, RoutineHandle c) {
            co_await c;
            h.Note("joined");
        }
    };
    host.StartRoutine(R::Run(host, child));
    tw.Step();
    // The child ends in frame 1 and the routine waiting on its handle resumes in that same frame,
    // not one later.
    EXPECT_EQ(host.log.back(), "joined@1");
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    auto h = host.StartRoutine(WaitsNextFrame(host));
    host.gameObject().SetActive(false);
    EXPECT_TRUE(h.IsDone());
    host.gameObject().SetActive(true);
    tw.Step(3);
    // Deactivation ended the routine for good; activating the object again does not bring it back.
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin@0"}));
}

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsRoutinesRunning) {
    host.StartRoutine(WaitsNextFrame(host));
    host.SetEnabled(false);
    tw.Step(2);
    // All three notes are there: routines depend on the object being active, not on the component
    // being enabled.
    EXPECT_EQ(host.log.size(), 3u);
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    auto a = host.StartRoutine(WaitsNextFrame(host));
    auto b = host.StartRoutine(WaitsSeconds(host, 1));
    host.StopRoutine(a);
    EXPECT_TRUE(a.IsDone());
    EXPECT_FALSE(b.IsDone());
    host.StopAllRoutines();
    EXPECT_TRUE(b.IsDone());
    // 70 frames go past the 60 that the one-second wait needed, so a routine that had survived
    // would have left its note.
    tw.Step(70);
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin@0"}));
    EXPECT_EQ(tw.world().routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsCleanly) {
    struct R {
        static Routine Run(Host& h) {
            co_await Wait::NextFrame();
            // This stops the routine that is running right now. Its frame cannot be freed under
            // it, so the body carries on as far as its next wait and ends there.
            h.gameObject().SetActive(false);
            h.Note("still-runs-to-next-wait");
            co_await Wait::NextFrame();
            h.Note("never");
        }
    };
    auto handle = host.StartRoutine(R::Run(host));
    tw.Step(3);
    EXPECT_EQ(host.log, (std::vector<std::string>{"still-runs-to-next-wait@1"}));
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEndedWhileTheLoopGoesOn) {
    testing_support::LogCapture logs;
    auto h = host.StartRoutine(Throws(host));
    auto other = host.StartRoutine(WaitsNextFrame(host));
    tw.Step(3);
    EXPECT_TRUE(h.IsDone());
    EXPECT_TRUE(logs.Contains("boom"));
    // The throw happens in frame 1, yet the routine started after it still reaches its end in
    // frame 2, so the error did not break the pass over the others.
    EXPECT_EQ(host.log.back(), "end@2");
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsRoutines) {
    auto h = host.StartRoutine(WaitsSeconds(host, 1));
    tw.world().Destroy(host.gameObject());
    tw.Step();
    EXPECT_TRUE(h.IsDone());
}

namespace {

// Never ends by itself, so a copy that outlives a stop gives itself away with a note in every
// frame. The tag is taken by value because the caller's string may be gone after the first wait.
Routine Ticks(Host& h, std::string tag) {
    for (;;) {
        h.Note(tag);
        co_await Wait::NextFrame();
    }
}

Routine AwaitsTicks(Host& h) {
    co_await Ticks(h, "grandchild");
}

Routine AwaitsChainOfTwo(Host& h) {
    // Together with AwaitsTicks this makes a chain of three, in which only the innermost is
    // waiting on a frame; a stop at the top has to reach all the way down.
    co_await AwaitsTicks(h);
    h.Note("parent-end");
}

Routine Joins(Host& h, RoutineHandle other, std::string tag) {
    co_await other;
    h.Note(tag);
}

}  // namespace

TEST_F(RoutineTest, StoppingARoutineStopsTheChildrenItStartedByAwaiting) {
    struct Case {
        const char* name;
        std::function<void(RoutineHandle&)> stop;
    };
    const Case cases[] = {
        {"by handle", [this](RoutineHandle& h) { host.StopRoutine(h); }},
        {"all of the owner", [this](RoutineHandle&) { host.StopAllRoutines(); }},
        {"object deactivated", [this](RoutineHandle&) { host.gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case leaves the object inactive, and an active one is needed for routines to
        // run, so each round switches it on first.
        host.gameObject().SetActive(true);
        host.log.clear();
        RoutineHandle parent = host.StartRoutine(AwaitsChainOfTwo(host));
        tw.Step(2);
        c.stop(parent);
        EXPECT_TRUE(parent.IsDone());
        EXPECT_EQ(tw.world().routines().ActiveCount(), 0u);
        // The endless grandchild would add a note in each of the five frames that follow, so an
        // unchanged length proves that it was stopped too.
        const std::size_t seen = host.log.size();
        tw.Step(5);
        EXPECT_EQ(host.log.size(), seen) << "a child ran on after its parent stopped";
    }
}

TEST_F(RoutineTest, StoppingARoutineLeavesAnIndependentRoutineItAwaitsRunning) {
    RoutineHandle independent = host.StartRoutine(Ticks(host, "tick"));
    // Awaiting a handle only joins a routine that was started on its own; it does not make that
    // routine a child, so stopping the joiner must leave it alone.
    RoutineHandle joiner = host.StartRoutine(Joins(host, independent, "joined"));
    tw.Step();
    host.StopRoutine(joiner);
    tw.Step(3);
    EXPECT_FALSE(independent.IsDone());
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "tick@4"), 1);
    host.StopRoutine(independent);
    // Ending the awaited routine is the moment at which a joiner would go on. The current frame is
    // 4, so a note from the stopped one would read "joined@4".
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "joined@4"), 0);
}

TEST_F(RoutineTest, JoinersOfOneRoutineGoOnInStartOrderWhenItEndsAndStoppedOnesDoNot) {
    RoutineHandle child = host.StartRoutine(Child(host));
    host.StartRoutine(Joins(host, child, "a"));
    RoutineHandle b = host.StartRoutine(Joins(host, child, "b"));
    host.StartRoutine(Joins(host, child, "c"));
    host.StopRoutine(b);
    tw.Step();
    // The joiners go on in the frame in which the child ends, in the order they were started, and
    // the stopped b leaves no gap for the others.
    EXPECT_EQ(host.log, (std::vector<std::string>{"child-begin@0", "child-end@1", "a@1", "c@1"}));
}

TEST_F(RoutineTest, ChildThatStopsItsParentRunsOnToItsNextWaitWithTheParentsFrameIntact) {
    enum class How { ParentByHandle, AllOfTheOwner, HideTheObject };
    struct R {
        // Uses a local of its parent's frame after the stop, as children given references do.
        static Routine StopsParent(Host& h, RoutineHandle& p, How how, std::string& parentLocal) {
            co_await Wait::NextFrame();
            if (how == How::ParentByHandle) h.StopRoutine(p);
            if (how == How::AllOfTheOwner) h.StopAllRoutines();
            if (how == How::HideTheObject) h.gameObject().SetActive(false);
            // The string lives in the parent's coroutine frame. Freeing that frame as soon as the
            // parent is stopped would make this a write to dead memory, so it must be kept until
            // the child has ended.
            parentLocal += " still here";
            h.Note(parentLocal);
            co_await Wait::NextFrame();
            h.Note("child-never");
        }
        static Routine Parent(Host& h, RoutineHandle& p, How how) {
            std::string local = "parent's local";
            co_await StopsParent(h, p, how, local);
            h.Note("parent-never");
        }
    };
    for (How how : {How::ParentByHandle, How::AllOfTheOwner, How::HideTheObject}) {
        SCOPED_TRACE(static_cast<int>(how));
        host.gameObject().SetActive(true);
        host.log.clear();
        RoutineHandle parent;
        // The routine gets a reference to the very handle that this assignment fills. That works
        // because the child reads it only after its first wait, when StartRoutine has long
        // returned.
        parent = host.StartRoutine(R::Parent(host, parent, how));
        tw.Step(4);
        // The stop comes in the first of the four steps, so the note is three frames behind the
        // count: frame 1 in the first round, when the count is 4, and frame 5 in the second, when
        // it is 8.
        EXPECT_EQ(host.log, (std::vector<std::string>{"parent's local still here@" + std::to_string(tw.world().frameCount() - 3)}));
        EXPECT_TRUE(parent.IsDone());
        EXPECT_EQ(tw.world().routines().ActiveCount(), 0u);
    }
}

TEST_F(RoutineTest, GrandchildThatStopsItsGrandparentKeepsBothOuterFramesUntilItEnds) {
    struct R {
        // Reads locals of both outer frames after the stop; `returns` ends it without a wait.
        static Routine Inner(Host& h, RoutineHandle& top, bool returns, std::string& topLocal,
                             std::string& middleLocal) {
            co_await Wait::NextFrame();
            h.StopRoutine(top);
            h.Note(topLocal + "+" + middleLocal);
            // Returning normally would usually resume the awaiting Middle. As the chain has been
            // stopped, it must only release the outer frames and not run them on.
            if (returns) co_return;
            co_await Wait::NextFrame();
            h.Note("inner-never");
        }
        static Routine Middle(Host& h, RoutineHandle& top, bool returns, std::string& topLocal) {
            std::string local = "middle";
            co_await Inner(h, top, returns, topLocal, local);
            h.Note("middle-never");
        }
        static Routine Top(Host& h, RoutineHandle& top, bool returns) {
            std::string local = "top";
            co_await Middle(h, top, returns, local);
            h.Note("top-never");
        }
    };
    for (bool returns : {false, true}) {
        SCOPED_TRACE(returns ? "returns after the stop" : "ends at its next wait");
        host.log.clear();
        // The world is shared by both rounds, so the expected frame is worked out from the current
        // count: Inner waits one frame and then stops the chain.
        const std::string stopFrame = std::to_string(tw.world().frameCount() + 1);
        RoutineHandle top;
        top = host.StartRoutine(R::Top(host, top, returns));
        host.StartRoutine(Joins(host, top, "joined"));
        tw.Step(3);
        // The joiner goes on once the frames are gone, in the same frame as the stop.
        EXPECT_EQ(host.log, (std::vector<std::string>{"top+middle@" + stopFrame, "joined@" + stopFrame}));
        EXPECT_TRUE(top.IsDone());
        EXPECT_EQ(tw.world().routines().ActiveCount(), 0u);
    }
}

TEST_F(RoutineTest, DeactivatingOneOwnerLeavesTheRoutinesOfOthers) {
    Host& other = tw.world().CreateObject("other").AddComponent<Host>();
    RoutineHandle mine = host.StartRoutine(Ticks(host, "mine"));
    RoutineHandle theirs = other.StartRoutine(Ticks(other, "theirs"));
    // Adds a routine that is itself waiting for a child, so that the stop by owner has to handle a
    // nested pair as well as a single one.
    RoutineHandle mineToo = host.StartRoutine(Parent(host));
    host.gameObject().SetActive(false);
    EXPECT_TRUE(mine.IsDone());
    EXPECT_TRUE(mineToo.IsDone());
    EXPECT_FALSE(theirs.IsDone());
    tw.Step(2);
    // The other host's routine sits between the two stopped ones in start order and must not miss
    // a frame.
    EXPECT_EQ(other.log, (std::vector<std::string>{"theirs@0", "theirs@1", "theirs@2"}));
}
