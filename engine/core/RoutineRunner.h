#pragma once
// Keeps every running routine of one world and resumes them in the frame phases that World
// calls, in the order they were started; ended routines are compacted out after each phase.
// Each owner also lists its own routines, so stopping one owner's routines (an object hidden
// among thousands) touches those alone. What a routine may await and when it stops is written
// down in Routine.h.
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <memory>
#include <vector>

namespace engine {

class RoutineRunner {
public:
    explicit RoutineRunner(const FrameTime& time) : time_(time) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineHandle Start(Routine routine, Component& owner);
    void Stop(RoutineState& state);
    void StopAllOf(Component& owner);
    // Ends every routine without resuming anything (world teardown).
    void Clear();

    // Routines waiting for the next frame, a time or a condition.
    void RunTimedPhase();
    // Routines waiting for the end of the frame.
    void RunEndOfFramePhase();

    std::size_t ActiveCount() const;
    const FrameTime& time() const { return time_; }

    // Used by the awaiters of Routine.h.
    void BeginWait(RoutineState& state, WaitKind kind);
    // Starts a child awaited by its parent; false when it ended at once.
    bool StartAwaited(Routine::Handle child, RoutineState& parent);
    // Makes waiter go on when awaited ends.
    void AwaitEnd(RoutineState& waiter, const std::shared_ptr<RoutineState>& awaited);

private:
    std::shared_ptr<RoutineState> Launch(Routine::Handle coroutine, Component& owner, const RoutineState* parent);
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    // Destroys the frame (its child's first) and lets the routines waiting for it go on.
    void Close(RoutineState& state);
    bool IsDue(const RoutineState& state) const;
    void Compact();

    const FrameTime& time_;
    RoutineList routines_;
    bool inEndOfFrame_ = false;
};

}  // namespace engine
