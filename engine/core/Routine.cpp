/*
 * Implements how a coroutine hands its waits to the runner. Each await_suspend reaches the
 * awaiting routine's RoutineState through its promise and records there what it waits for; the
 * runner reads that record in later phases. The promise's state pointer must be set before the
 * body first runs.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"

#include <exception>

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Errorf("A routine threw and was ended: {}", e.what());
    } catch (...) {
        Log::Error("A routine threw and was ended");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Release gives up the frame first, so this object's destructor cannot destroy what the runner now
// holds. False resumes the parent at once.
bool Routine::await_suspend(Handle awaiting) {
    RoutineState& parent = *awaiting.promise().state;
    return parent.runner->StartAwaited(Release(), parent);
}

void RoutineHandle::await_suspend(Routine::Handle awaiting) const {
    RoutineState& waiter = *awaiting.promise().state;
    waiter.runner->AwaitEnd(waiter, state_);
}

namespace Wait {

void Timed::await_suspend(Routine::Handle h) const {
    RoutineState& s = *h.promise().state;
    s.runner->BeginWait(s, kind);
    const FrameTime& t = s.runner->time();
    // An absolute target: at time 12.0, waiting 1.5 gives 13.5.
    s.until = seconds + (kind == WaitKind::RealTime ? t.realtimeSinceStartup : t.time);
}

void Frame::await_suspend(Routine::Handle h) const {
    RoutineState& s = *h.promise().state;
    s.runner->BeginWait(s, kind);
}

void Condition::await_suspend(Routine::Handle h) {
    RoutineState& s = *h.promise().state;
    s.runner->BeginWait(s, WaitKind::Condition);
    s.condition = std::move(predicate);
}

}  // namespace Wait
}  // namespace engine
